#include "sector_bench.h"

#include "app/game.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "pilot/pilot.h"
#include "pilot_child.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kLoads = 3;
/// Frames at most from the tap on "Create" to the live sector.
constexpr int kMostFrames = 3000;
constexpr glm::ivec2 kScreen{1280, 720};

bool Live(engine::SceneManager& scenes, std::string_view name) {
    const engine::Scene* scene = scenes.Find(name);
    return scene && scene->IsLive() && !scene->Unloading();
}

std::optional<double> OneLoad(const std::filesystem::path& contentDir) {
    pilot::PilotOptions options;
    options.contentDir = contentDir;
    options.size = kScreen;
    pilot::Pilot pilot(options);
    engine::SceneManager& scenes = pilot.GetGame().GetEngine().Scenes();
    pilot.Tap("Card0");
    pilot.Tap("Create");
    double spent = 0;
    bool loading = false;
    for (int frame = 0; frame < kMostFrames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        pilot.Frames(1);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        // The frame that starts the game scene's load counts whole.
        loading = loading || scenes.Find("Game") != nullptr;
        if (loading) spent += took.count();
        if (Live(scenes, "Game") && Live(scenes, "Sector13")) return spent;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> SectorLoadMs(const std::filesystem::path& contentDir) {
    std::vector<double> spans;
    for (int i = 0; i < kLoads; ++i) {
        double span = -1;  // none yet
        try {
            span = OneLoad(contentDir).value_or(-1);
        } catch (const std::exception& error) {
            fmt::print(stderr, "sector_load_ms: {}\n", error.what());
        }
        if (span < 0) return std::nullopt;
        spans.push_back(span);
    }
    std::sort(spans.begin(), spans.end());
    return spans[spans.size() / 2];
}

std::optional<double> SectorResidentMb(const std::filesystem::path& pilotProgram,
                                       const std::filesystem::path& contentDir) {
    PilotChild child(pilotProgram, {"--content-dir", contentDir.string(), "--ready", "--size",
                                    fmt::format("{}x{}", kScreen.x, kScreen.y)});
    std::string line;
    if (!child.ReadLine(line) || line.rfind("ok", 0) != 0) return std::nullopt;
    // A new character of the first class goes to the camp; the panel has faded out after a few seconds.
    for (const char* command : {"tap Card0", "tap Create", "wait 6"})
        if (!child.Ask(command)) return std::nullopt;
    if (!child.Ask("state object Sector/Banner")) return std::nullopt;  // the sector is there
    const auto kb = ResidentKb(child.Pid());
    child.Quit();
    if (!kb) return std::nullopt;
    return static_cast<double>(*kb) / 1024;
}

}  // namespace bench
