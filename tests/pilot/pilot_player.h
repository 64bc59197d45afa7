#pragma once

namespace pilot {

class CommandLine;
class Pilot;

/// The queries of the local player and the piles on the ground: "player" (alive or dead, the needs, NEuro,
/// where it stands, what its bag and worn cells hold) and "piles" (every pile of dropped items that is shown,
/// where it lies and what it holds).
void AddPlayerQueries(Pilot& pilot);

/// Test tooling, never the game's own: "prepare" sets the local player's needs, NEuro and bag as a prepared
/// save would hold them (health=N hunger=N thirst=N neuro=N give=ID[xN]), so that a playthrough can start
/// from a hurt, starving or well-paid player without playing the hours that lead there.
void Prepare(Pilot& pilot, const CommandLine& command);

}  // namespace pilot
