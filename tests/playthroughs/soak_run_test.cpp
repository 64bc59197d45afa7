// The soak run's own parts: how it reads the game's log, that a game process that dies mid-run is counted as a
// crash and started again, the run going on to its end, and that its hunts kill creatures.
#include "soak/soak.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// A run of this build's game, server and content, from that seed.
soak::SoakOptions ThisBuild(std::uint64_t seed) {
    soak::SoakOptions options;
    options.pilotProgram = GREYFEN_PILOT_BINARY;
    options.serverProgram = GREYFEN_SERVER_BINARY;
    options.contentDir = GREYFEN_CONTENT_DIR;
    options.seed = seed;
    return options;
}

TEST(SoakRun, TellsSanitizerReportsAndLoggedErrorsFromOtherLines) {
    struct Case {
        const char* line;
        soak::LogLine kind;
    };
    const Case cases[] = {
        {"==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010", soak::LogLine::sanitizer},
        {"==4242==ERROR: LeakSanitizer: detected memory leaks", soak::LogLine::sanitizer},
        {"src/npc/brain.cpp:88:14: runtime error: signed integer overflow", soak::LogLine::sanitizer},
        {"terminate called after throwing an instance of 'std::out_of_range'", soak::LogLine::sanitizer},
        {"[2027-01-01 20:38:07.673] [greyfen] [error] Save file is damaged: saves/Stash.json",
         soak::LogLine::loggedError},
        {"[2027-01-01 20:38:07.673] [greyfen] [warning] Save file not found: saves/CommonData.json",
         soak::LogLine::fine},
        {"[2027-01-01 20:38:07.673] [greyfen] [info] a chat line that says [error] in its text", soak::LogLine::fine},
    };
    for (const Case& c : cases) EXPECT_EQ(soak::ClassifyLogLine(c.line), c.kind) << c.line;
}

TEST(SoakRun, ReadsEachWholeLineOnceAndWaitsForALineStillBeingWritten) {
    const fs::path file = fs::temp_directory_path() / ("greyfen-soak-log-" + std::to_string(std::random_device()()));
    std::ofstream out(file, std::ios::binary);
    soak::LogWatch watch(file);
    std::vector<std::string> seen;
    const auto scan = [&] { watch.Scan([&](const std::string& line) { seen.push_back(line); }); };
    out << "first\nsecond\n==1==ERROR: Addr" << std::flush;
    scan();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    out << "essSanitizer: SEGV\nthird\n" << std::flush;
    scan();
    scan();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "==1==ERROR: AddressSanitizer: SEGV", "third"}));
    out.close();
    fs::remove(file);
}

// The game process is killed at the first sector change: the run counts one crash, starts the game again on its
// saves, plays back in from the menu and goes on to its second change.
TEST(SoakRun, ADeadGameIsACrashAndTheRunGoesOn) {
    soak::SoakOptions options = ThisBuild(4);
    options.gameSeconds = 1200;
    options.mostSectorChanges = 2;
    options.travelWeight = 10000;  // nothing but walks to the warp points
    std::vector<pid_t> pids;
    options.onSectorChange = [&](int, pid_t pid, const std::string&) {
        pids.push_back(pid);
        if (pids.size() == 1) kill(pid, SIGKILL);
    };
    const soak::SoakReport report = soak::RunSoak(options);
    ASSERT_EQ(pids.size(), 2u) << report.gameSeconds << " s of game time";
    EXPECT_NE(pids[0], pids[1]);
    EXPECT_EQ(report.crashes, 1);
    EXPECT_EQ(report.Errors(), 1) << (report.firstErrors.empty() ? "" : report.firstErrors.back());
    EXPECT_EQ(report.recoveries, 0);
}

// Random play with many hunts finds creatures and kills some within a few game minutes: the walks reach a spawn
// zone, a weapon is taken up by its quick slot and the fire button fires at what the game aims at.
TEST(SoakRun, HuntsKillCreatures) {
    soak::SoakOptions options = ThisBuild(5);
    options.gameSeconds = 150;
    options.huntWeight = 60;
    const soak::SoakReport report = soak::RunSoak(options);
    EXPECT_GE(report.creatureKills, 1) << report.gestures << " gestures in " << report.gameSeconds << " s";
    EXPECT_EQ(report.Errors(), 0) << (report.firstErrors.empty() ? "" : report.firstErrors.front());
}

}  // namespace
