#pragma once

namespace pilot {

class CommandLine;
class Pilot;

/// Test tooling: "scan find|lose" taps the interaction button with the chance of the scan that it starts
/// prepared, so that a playthrough of several games knows whether the artifact is found or lost.
void PreparedScan(Pilot& pilot, const CommandLine& command);

}  // namespace pilot
