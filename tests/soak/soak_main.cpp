// The soak run as a program: one run, alone or in a room, its figures one "name value unit" a line; exit 1 when it
// found errors.
#include "soak/soak.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>

namespace {

// At namespace scope because the signal handlers below are lambdas without captures, which cannot
// reach a local of `main`.
std::atomic<bool> stopping{false};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("A long run of seeded random play through the real controls; counts every error found.");
    soak::SoakOptions options;
    // Defaults go in before parsing: CLI11 holds references to these fields and writes one only
    // when its option is given.
    options.pilotProgram = GREYFEN_PILOT_EXECUTABLE;
    options.contentDir = GREYFEN_CONTENT_DIR;
    options.serverProgram = GREYFEN_SERVER_EXECUTABLE;
    double minutes = 10;
    double realMinutes = 0;
    bool quiet = false;
    app.add_option("--pilot", options.pilotProgram, "The pilot program that runs the game (the sanitizer build's)");
    app.add_option("--content-dir", options.contentDir, "The game's content");
    app.add_option("--seed", options.seed, "Seed of the random player and of the game");
    app.add_option("--minutes", minutes, "Minutes of game time to play")->check(CLI::PositiveNumber);
    app.add_option("--real-minutes", realMinutes, "End after so many minutes of real time as well (0: no limit)");
    // Both ends count, so 0 or 9 is refused while parsing, before any program is started.
    app.add_option("--players", options.players, "1: alone; more: that many in a room of the run's own server")
        ->check(CLI::Range(1, 8));
    app.add_option("--server", options.serverProgram, "The room server program (the sanitizer build's)");
    app.add_option("--event-chance", options.eventChance,
                   "In a room: a player's chance of a join, leave or kill "
                   "at each gesture");
    app.add_option("--sector-changes", options.mostSectorChanges, "End after so many sector changes (0: no limit)");
    app.add_option("--draw-every", options.drawEvery, "Of the frames the game runs, draw every this many")
        ->check(CLI::PositiveNumber);
    app.add_option("--travel-weight", options.travelWeight, "Weight of a walk to a warp point among the gestures");
    app.add_option("--hunt-weight", options.huntWeight,
                   "Weight of a walk to a spawn zone, fighting on the way, among the gestures");
    app.add_option("--log-dir", options.logFolder, "Keep the game's standard error here (game.log)");
    app.add_flag("--quiet", quiet, "No progress lines on standard error");
    app.add_flag("--trace", options.trace, "Every command and the start of its answer on standard error");
    // On a bad option or `--help` this macro returns from `main` with CLI11's own exit code, so
    // nothing below runs.
    CLI11_PARSE(app, argc, argv);
    // Must follow the parse, which fills the minutes: `--minutes 2.5` gives 150 seconds here. A
    // real time of 0 stays 0 and so still means no limit.
    options.gameSeconds = minutes * 60;
    options.realSeconds = realMinutes * 60;
    options.verbose = !quiet;

    // An interrupt ends the run at its next gesture, with its report and without leaving its programs behind.
    options.stop = &stopping;
    // The handler does no more than store to an atomic, as little else is allowed inside a signal
    // handler; the run has to look at the flag itself.
    std::signal(SIGINT, [](int) { stopping = true; });
    std::signal(SIGTERM, [](int) { stopping = true; });
    const soak::SoakReport report = soak::RunSoak(options);
    // The sum of the four figures that follow, so adding it to them would count every error twice:
    // 1 sanitizer report and 2 logged errors print 3 here.
    fmt::print("soak_errors {} count\n", report.Errors());
    fmt::print("soak_sanitizer_reports {} count\n", report.sanitizerReports);
    fmt::print("soak_logged_errors {} count\n", report.loggedErrors);
    fmt::print("soak_failed_invariants {} count\n", report.failedInvariants);
    fmt::print("soak_crashes {} count\n", report.crashes);
    fmt::print("soak_game_minutes {:.1f} min\n", report.gameSeconds / 60);
    fmt::print("soak_gestures {} count\n", report.gestures);
    fmt::print("soak_sector_changes {} count\n", report.sectorChanges);
    fmt::print("soak_real_minutes {:.1f} min\n", report.realSeconds / 60);
    fmt::print("soak_recoveries {} count\n", report.recoveries);
    fmt::print("soak_creature_kills {} count\n", report.creatureKills);
    // Goes by the players asked for, so a run alone leaves these three lines out rather than
    // printing zeros.
    if (options.players > 1) {
        fmt::print("soak_joins {} count\n", report.joins);
        fmt::print("soak_leaves {} count\n", report.leaves);
        fmt::print("soak_kills {} count\n", report.kills);
    }
    // Standard error keeps these out of the figures on standard output; `--quiet` does not silence
    // them.
    for (const std::string& error : report.firstErrors) fmt::print(stderr, "soak error: {}\n", error);
    // The count itself would be a poor exit status: a POSIX parent usually sees only its low 8
    // bits, so 256 errors would pass for 0.
    return report.Errors() == 0 ? 0 : 1;
}
