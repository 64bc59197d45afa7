#pragma once

#include <string>

namespace bench {

/// Runs the room server executable on loopback under 250 rooms of four clients, each streaming its state 20
/// times a second and calling the others once a second, and prints the server's figures: relay latency,
/// lost reliable calls and peak memory. False, with the reason on standard error, when the load could not
/// be run as planned or the server misbehaved.
bool RoomServerFigures(const std::string& serverExecutable);

}  // namespace bench
