#pragma once

#include <sys/types.h>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ios>
#include <string>
#include <string_view>
#include <vector>

namespace soak {

/// A soak run: the pilot program as a child, played for a long stretch of game time by a seeded random player
/// through the real controls (the stick, taps and drags on what `controls` shows, the fire button, the back key,
/// the window minimised and restored, and walks to the warp points between sectors), while every error is
/// counted. In a room, several such players share one room of a local server, and now and then one of them
/// joins, leaves or is killed and comes back.
struct SoakOptions {
    /// The pilot program; its sanitizer build finds memory and undefined-behaviour faults.
    std::filesystem::path pilotProgram;
    std::filesystem::path contentDir;
    std::uint64_t seed = 1;
    /// Game time to play; the run also ends after `mostSectorChanges` changes, when that is above 0, and
    /// after `realSeconds` of real time, when that is above 0.
    double gameSeconds = 600;
    int mostSectorChanges = 0;
    double realSeconds = 0;
    /// 1: alone, offline. More: that many game processes on a room server of the run's own, on loopback.
    int players = 1;
    /// The room server program, for a run of several players.
    std::filesystem::path serverProgram;
    /// A player's chance, at each gesture, of a room event: a join, a leave, a kill of its process.
    double eventChance = 0.02;
    /// Of the frames that the game runs, every this many is drawn: the sanitizers still see
    /// the drawing, and play goes several times faster than with every frame drawn.
    int drawEvery = 6;
    /// Weight of a walk to a warp point among the other gestures (0: the player never travels by choice).
    int travelWeight = 4;
    /// Weight of a walk to a spawn zone, fighting where an enemy comes in reach (0: creatures are met by chance).
    int huntWeight = 4;
    /// Where the game's standard error goes (game.log) and stays; empty: a temporary folder, removed at the end.
    std::filesystem::path logFolder;
    /// Set (by a signal handler, say) to end the run at its next gesture, as if its time were up.
    const std::atomic<bool>* stop = nullptr;
    /// Called after each sector change with its number (from 1), the game's process id and the sector entered,
    /// for memory figures.
    std::function<void(int change, pid_t pid, const std::string& sector)> onSectorChange;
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
    /// The game ended, hung or stopped answering its commands before the run was over (a killed process that
    /// the run killed itself is no crash).
    int crashes = 0;
    /// The game time covered: the game's own clock alone; in a room, the time that every live player ran.
    double gameSeconds = 0;
    double realSeconds = 0;
    int gestures = 0;
    int sectorChanges = 0;
    /// Times a player was taken back into a sector from the menu.
    int recoveries = 0;
    /// In a room: players that entered it, left it by the online tab, and processes killed and started again.
    int joins = 0;
    int leaves = 0;
    int kills = 0;
    /// Creatures that were alive when a player started a fight near them and lay dead after it.
    int creatureKills = 0;
    /// The first errors, for a reader: what was found and at which gesture.
    std::vector<std::string> firstErrors;

    int Errors() const { return sanitizerReports + loggedErrors + failedInvariants + crashes; }
};

/// Reads the lines that a running program has added to its log file since the last look.
class LogWatch {
public:
    explicit LogWatch(std::filesystem::path file) : file_(std::move(file)) {}
    /// Calls `each` for every whole line written since the last call; a line not yet ended waits for the next.
    void Scan(const std::function<void(const std::string&)>& each);

private:
    std::filesystem::path file_;
    std::streamoff offset_ = 0;
};

/// Whether one line of the game's standard error reports an error, and of which kind.
enum class LogLine { fine, sanitizer, loggedError };
LogLine ClassifyLogLine(std::string_view line);

/// Plays one run; never throws for what the game does, only when the program cannot be started.
SoakReport RunSoak(const SoakOptions& options);

}  // namespace soak
