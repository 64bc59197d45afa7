#pragma once

#include <filesystem>
#include <optional>

namespace bench {

/// What a guest receives during a fight of 60 NPCs in a room of four, in kilobytes (1,024 bytes) a second:
/// the room server program on loopback, the master client the pilot in the bench's process, which goes
/// online from its PDA and stages the fight, and three guests, pilot programs as children, which join it
/// from theirs. All four are stepped together, slice by slice, at the pace of real time (the server's budgets
/// are by the wall clock). Every datagram counts, the transport's headers included, as the guest's room client
/// counts them; the most of the three guests over 20 s. Nothing when the room or the fight could not be set up.
std::optional<double> CoopClientKbPerSecond(const std::filesystem::path& pilotProgram,
                                            const std::filesystem::path& serverProgram,
                                            const std::filesystem::path& contentDir);

}  // namespace bench
