// greyfen-pilot: the game without a window, driven one command a line from standard input.
#include "app/game.h"
#include "pilot/pilot.h"
#include "server/local_server.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Reads a size strictly and throws on anything but two positive whole numbers joined by an x.
glm::ivec2 ParseSize(const std::string& text) {
    const auto x = text.find('x');
    try {
        std::size_t widthEnd = 0, heightEnd = 0;
        // stoi stops quietly at the first character that is no digit, so the count of characters
        // it consumed is kept and compared below.
        const int width = std::stoi(text.substr(0, x), &widthEnd);
        const int height = x == std::string::npos ? 0 : std::stoi(text.substr(x + 1), &heightEnd);
        // For "1920x1080" the x is at 4, the width used 4 characters and the height 4 of 9 - 4 -
        // 1. "19a0x1080" fails because the width stops at 2, and a text without an x fails because
        // no count equals npos.
        if (widthEnd == x && heightEnd == text.size() - x - 1 && width > 0 && height > 0) return {width, height};
    } catch (const std::exception&) {
    }
    // A number that stoi rejects and one that fails the check both end here, so the caller sees a
    // single message.
    throw std::invalid_argument("--size: not WxH: " + text);
}

// Returns the exit code instead of exiting, so the Pilot inside is destroyed before main goes on
// to stop the servers.
int Run(int argc, char** argv) {
    CLI::App cli{
        "The game without a window, on a settable clock and seed, driven one command a line from "
        "standard input (type help)."};
    pilot::PilotOptions options;
    std::string contentDir = "content", extraContentDir, dataDir, size = "1920x1080", shots;
    bool strict = false;
    cli.add_option("--content-dir", contentDir, "Folder of the built content");
    cli.add_option("--extra-content", extraContentDir, "A second content folder, searched after the first");
    cli.add_option("--data-dir", dataDir, "Folder for saves and settings (default: a fresh temporary one)");
    cli.add_option("--seed", options.seed, "Seed of chance")->capture_default_str();
    double frameMs = 1000.0 / 60.0;
    cli.add_option("--frame-ms", frameMs, "Milliseconds of game time a frame")->capture_default_str();
    cli.add_option("--draw-every", options.drawEvery, "Of the frames the game runs, draw every this many (1: all)")
        ->capture_default_str();
    cli.add_option("--pace", options.pace, "At most so many game seconds a real second (0: as fast as it runs)")
        ->capture_default_str();
    cli.add_option("--size", size, "Screen size as WxH")->capture_default_str();
    cli.add_option("--scene", options.scene, "The first scene (default: the game's)");
    cli.add_option("--shots", shots, "Write a PNG of every scene and screen into this folder, then end");
    std::vector<std::string> shotsOnly;
    cli.add_option("--shots-only", shotsOnly, "With --shots: only the pictures whose path in the folder starts so")
        ->delimiter(',');
    cli.add_flag("--strict", strict, "Stop at the first failing command");
    cli.add_flag("--first-run-tour", options.firstRunTour,
                 "A first character made in the menu meets the controls tour, as on a player's device");
    bool developer = false;
    cli.add_flag("--dev", developer, "Start the game with its developer tools (the game's own --dev)");
    bool ready = false;
    cli.add_flag("--ready", ready,
                 "Answer once the first scene is live (ok) or has failed (error:), before the first command");
    cli.footer("Arguments after -- are the game's own options, handed to it as they stand.");
    // Everything after "--" belongs to the game, which knows options that the pilot does not.
    const int ownCount = static_cast<int>(std::find(argv, argv + argc, std::string_view("--")) - argv);
    // For "pilot --strict -- --foo" ownCount is 2 and the game gets what starts at index 3.
    // Without a "--" ownCount equals argc, and the min keeps the start of the range from passing
    // its end.
    options.gameArguments.assign(argv + std::min(ownCount + 1, argc), argv + argc);
    // On a parse error or a request for help this macro returns from Run with the parser's own
    // exit code.
    CLI11_PARSE(cli, ownCount, argv);
    // Has to follow both the assign, which would replace it, and the parse, which sets the flag.
    if (developer) options.gameArguments.emplace_back("--dev");
    // Standard output carries the answers alone: the log goes to standard error.
    spdlog::set_default_logger(spdlog::stderr_color_mt("greyfen"));

    try {
        options.contentDir = contentDir;
        options.extraContentDir = extraContentDir;
        options.dataDir = dataDir;
        options.size = ParseSize(size);
        options.frameSeconds = frameMs / 1000.0;
        // The first scene is loaded by the explicit LoadScene below, where a PilotError can be
        // reported as an answer.
        options.startScene = false;
        pilot::Pilot pilot(options);
        // Writing pictures is a run of its own: it ends before the first scene is loaded here and
        // before any command is read.
        if (!shots.empty()) return pilot.WriteShots(shots, std::cout, shotsOnly) ? 0 : 1;

        bool failed = false;
        try {
            pilot.LoadScene(pilot.GetGame().Options().firstScene);
            // Flushed at once, because a script at the other end of a pipe may wait for this line
            // before it sends a command.
            if (ready) std::cout << "ok\n" << std::flush;
        } catch (const pilot::PilotError& error) {
            std::cout << "error: " << pilot::OneLine(error.what()) << "\n" << std::flush;
            if (strict) return 1;
            // Without --strict the commands still run after a failed first scene, but the exit
            // code remembers it.
            failed = true;
        }
        std::string line;
        while (std::getline(std::cin, line)) {
            const bool keepGoing = pilot.Execute(line, std::cout);
            // Checked before keepGoing, so a failing command gives 1 even if it is also the one
            // that ends the loop.
            if (strict && pilot.LastFailed()) return 1;
            if (!keepGoing) break;
        }
        return failed || pilot.Failed() ? 1 : 0;
    } catch (const std::exception& error) {
        std::cerr << "greyfen-pilot: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace

// The servers are stopped on every way out of Run, after its Pilot is gone.
int main(int argc, char** argv) {
    const int code = Run(argc, argv);
    server::StopLocalServers();
    return code;
}
