#pragma once

#include <sys/types.h>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace soak {

/// A soak run: the pilot program as a child, played for a long stretch of game time by a seeded random player
/// through the real controls (the stick, taps and drags on what `controls` shows, the fire button, the back key,
/// the window minimised and restored, and walks to the warp points between sectors), while every error is
/// counted.
struct SoakOptions {
    /// The pilot program; its sanitizer build finds memory and undefined-behaviour faults.
    std::filesystem::path pilotProgram;
    std::filesystem::path contentDir;
    std::uint64_t seed = 1;
    /// Game time to play; the run also ends after `mostSectorChanges` changes, when that is above 0.
    double gameSeconds = 600;
    int mostSectorChanges = 0;
    /// Weight of a walk to a warp point among the other gestures (0: the player never travels by choice).
    int travelWeight = 4;
    /// Where the game's standard error goes (game.log) and stays; empty: a temporary folder, removed at the end.
    std::filesystem::path logFolder;
    /// Called after each sector change with its number (from 1) and the game's process id, for memory figures.
    std::function<void(int change, pid_t pid)> onSectorChange;
    /// Progress and every error found, one line each, to standard error.
    bool verbose = false;
    /// Every command and the start of its answer, to standard error.
    bool trace = false;
};

struct SoakReport {
    /// Reports of the address and undefined-behaviour sanitizers and the leak checker in the game's output.
    int sanitizerReports = 0;
    /// Lines that the game logged as errors.
    int loggedErrors = 0;
    /// States that a sound game never shows (health above its maximum, a number that is not finite, an empty
    /// stack in a cell, a sector that stays half loaded).
    int failedInvariants = 0;
    /// The game ended, hung or stopped answering its commands before the run was over.
    int crashes = 0;
    double gameSeconds = 0;
    int gestures = 0;
    int sectorChanges = 0;
    /// Times the player was taken back into a sector from the menu, or revived after a death.
    int recoveries = 0;
    /// The first errors, for a reader: what was found and at which gesture.
    std::vector<std::string> firstErrors;

    int Errors() const { return sanitizerReports + loggedErrors + failedInvariants + crashes; }
};

/// Plays one solo run; never throws for what the game does, only when the program cannot be started.
SoakReport RunSoak(const SoakOptions& options);

}  // namespace soak
