#pragma once

namespace pilot {

class CommandLine;
class Pilot;

/// Test tooling, never the game's own: "prepare" sets the local player's needs, NEuro and bag as a prepared
/// save would hold them (health=N hunger=N thirst=N neuro=N give=ID[xN]), so that a playthrough can start
/// from a hurt, starving or well-paid player without playing the hours that lead there.
void Prepare(Pilot& pilot, const CommandLine& command);

}  // namespace pilot
