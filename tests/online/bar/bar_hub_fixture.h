#pragma once

#include "core/saves/save_folder_fixture.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_image.h"
#include "model/items/item_fixture.h"
#include "player/stats/player_stats.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/scene_transaction.h"

#include <memory>
#include <string>
#include <vector>

namespace greyfen {

/// A chosen character with its save folder, stats and items, the three locations (two sectors and the bar),
/// the location manager, the stats and the scene switcher in the lasting scene (the test's scene goes with the
/// first load); scenes load empty, a frame each, and
/// their names are kept.
class BarHubTest : public SaveFolderTest {
protected:
    BarHubTest() {
        content_.Write("configs/locations/sector_13.json", R"({"type": "Location", "namekey": "Sector_13",
            "SaveZonePosition": [4, -2], "HasSaveZone": true})");
        content_.Write("configs/locations/sector_14.json", R"({"type": "Location", "namekey": "Sector_14",
            "SaveZonePosition": [40, 12], "HasSaveZone": true})");
        content_.Write("configs/locations/bar.json", R"({"type": "Location", "namekey": "BarScene"})");
        engine_.ProjectContext().Bind(content_.store);
        engine_.Scenes().SetBuilder([this](engine::Scene& scene, engine::SceneLoad&) -> engine::Task<> {
            loaded_.push_back(scene.Name());
            co_await engine::NextFrame();
        });
        record_ = std::make_shared<SessionData>(Named("Vera", 30));
        record_->CurrentSector = "Sector_14";
        LoadResources::SetCurrentSessionData(record_);

        engine::Scene& lasting = engine_.Scenes().LastingScene();
        manager_ = &lasting.CreateObject("Locations").AddComponent<CurrentLocationManager>();
        auto& root = lasting.CreateObject("Loading");
        root.SetActive(false);
        auto& panel = root.CreateChild("Panel");
        auto& image = panel.AddComponent<engine::UiImage>();
        transaction_ = &root.AddComponent<SceneTransaction>();
        transaction_->loadingPanel = &image;
        transaction_->animationDuration = 0.25f;
        transaction_->waitTimeAfterLoad = 0.5f;
        root.SetActive(true);
        SceneTransaction::OnSceneChanged.Add(this, &BarHubTest::Changed);

        auto& object = lasting.CreateObject("Stats");
        object.SetActive(false);
        stats_ = &object.AddComponent<PlayerStats>();
        object.SetActive(true);
        Advance(0.2);
    }
    ~BarHubTest() override {
        SceneTransaction::OnSceneChanged.Remove(this, &BarHubTest::Changed);
        SceneTransaction::ResetForTests();
        if (PlayerStats* stats = PlayerStats::Instance()) stats->Owner().Destroy();
        Frame();
        PlayerStats::ResetInstance();
        engine_.ProjectContext().Clear();
    }

    void Changed() { ++changes_; }
    /// The scene that outlives the loads that the exits start.
    engine::Scene& Lasting() { return engine_.Scenes().LastingScene(); }
    /// The key of the current location, or "".
    std::string CurrentKey() const {
        return manager_ && manager_->CurrentLocation ? manager_->CurrentLocation->namekey : std::string();
    }
    /// The scene a change asked for, as the switcher stores it once its panel has faded in.
    std::string StoredScene() const { return record_->CurrentScene; }

    testing_support::ItemContent content_;
    std::shared_ptr<SessionData> record_;
    CurrentLocationManager* manager_ = nullptr;
    SceneTransaction* transaction_ = nullptr;
    PlayerStats* stats_ = nullptr;
    std::vector<std::string> loaded_;
    int changes_ = 0;
};

}  // namespace greyfen
