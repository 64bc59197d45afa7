#include "sector_bench.h"

#include "app/game.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "pilot/pilot.h"
#include "pilot/showcase/enter_sector.h"
#include "pilot_child.h"
#include "world/locations/scene_transaction.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {
namespace {

/// Frames at most from the tap on "Create" to the live sector.
constexpr int kMostFrames = 3000;
constexpr glm::ivec2 kScreen{1280, 720};

bool Live(engine::SceneManager& scenes, std::string_view name) {
    const engine::Scene* scene = scenes.Find(name);
    return scene && scene->IsLive() && !scene->Unloading();
}

/// Starts the sector's load: the first one as a new character of the first class is created in the menu, another
/// one for a stored character whose record stands in it.
void StartLoad(pilot::Pilot& pilot, const std::string& sector) {
    if (sector == kFirstSector) {
        pilot.Tap("Card0");
        pilot.Tap("Create");
        return;
    }
    auto record = pilot::StalkerRecord(pilot, "Bench", {1, 2, 1, 2});
    record->CurrentScene = sector;
    record->CurrentSector = sector.substr(0, 6) + "_" + sector.substr(6);
    greyfen::SaveLoad::CreateNewSave(*record);
    greyfen::LoadResources::SetCurrentSessionData(record);
    auto* transaction = pilot.GetGame().GetEngine().Scenes().FindComponent<greyfen::SceneTransaction>(true);
    if (!transaction) throw std::runtime_error("the menu has no scene switcher");
    transaction->LoadScene(sector);
}

std::optional<double> OneLoad(const std::filesystem::path& contentDir, const std::string& sector) {
    pilot::PilotOptions options;
    options.contentDir = contentDir;
    options.size = kScreen;
    pilot::Pilot pilot(options);
    engine::SceneManager& scenes = pilot.GetGame().GetEngine().Scenes();
    StartLoad(pilot, sector);
    double spent = 0;
    bool loading = false;
    for (int frame = 0; frame < kMostFrames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        pilot.Frames(1);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        // The frame that starts the game scene's load counts whole.
        loading = loading || scenes.Find("Game") != nullptr;
        if (loading) spent += took.count();
        if (Live(scenes, "Game") && Live(scenes, sector)) return spent;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> SectorLoadMs(const std::filesystem::path& contentDir, const std::string& sector, int loads) {
    std::vector<double> spans;
    for (int i = 0; i < loads; ++i) {
        double span = -1;  // none yet
        try {
            span = OneLoad(contentDir, sector).value_or(-1);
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
                                       const std::filesystem::path& contentDir, const std::string& sector) {
    PilotChild child(pilotProgram, {"--content-dir", contentDir.string(), "--ready", "--size",
                                    fmt::format("{}x{}", kScreen.x, kScreen.y)});
    std::string line;
    if (!child.ReadLine(line) || line.rfind("ok", 0) != 0) return std::nullopt;
    // A new character of the first class goes to the camp, a stored one into another sector; the panel has
    // faded out after a few seconds.
    const std::vector<std::string> commands = sector == kFirstSector
                                                  ? std::vector<std::string>{"tap Card0", "tap Create", "wait 6"}
                                                  : std::vector<std::string>{"enter Bench " + sector, "wait 6"};
    for (const std::string& command : commands)
        if (!child.Ask(command)) return std::nullopt;
    if (!child.Ask("state object Sector/Banner")) return std::nullopt;  // the sector is there
    const auto kb = ResidentKb(child.Pid());
    child.Quit();
    if (!kb) return std::nullopt;
    return static_cast<double>(*kb) / 1024;
}

}  // namespace bench
