#pragma once

namespace pilot {

class CommandLine;
class Pilot;

/// Test tooling: taps the interaction button with the chance of the scan that it starts prepared, so that a
/// playthrough knows whether the artifact is found or lost; nothing else of the tap's frames draws from it.
void PreparedScan(Pilot& pilot, bool lose);
/// "scan find|lose": the same for a game driven over the line protocol.
void PreparedScan(Pilot& pilot, const CommandLine& command);

}  // namespace pilot
