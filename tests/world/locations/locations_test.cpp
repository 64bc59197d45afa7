/*
 * Covers two parts of moving between places: the manager that keeps the current location in step
 * with the save record, and the scene switcher that fades a panel around a load. The first fixture
 * writes three location records into a store and lets the cases choose a save record before they
 * create a manager. The second replaces scene building with a stub that logs names, so the cases
 * can follow fade, store, load and wait by time alone. Both work with static state that their
 * cases share, so what they put there is undone between tests.
 */
#include "core/saves/save_folder_fixture.h"
#include "engine/animation/tween_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "model/items/item_fixture.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/scene_transaction.h"
#include "world/locations/sector_bootstrap.h"

#include <gmock/gmock.h>

namespace greyfen {
namespace {

using ::testing::ElementsAre;

/// A save folder, the local character, and three location records: the first sector, a second one with a
/// save zone, and the bar hub flagged as visited.
class LocationsTest : public SaveFolderTest {
protected:
    LocationsTest() {
        // The two save zones lie at different places, so a position read later tells which sector
        // it came from.
        content_.Write("configs/locations/sector_13.json", R"({"type": "Location", "namekey": "Sector_13",
            "SaveZonePosition": [4, -2], "HasSaveZone": true})");
        content_.Write("configs/locations/sector_14.json", R"({"type": "Location", "namekey": "Sector_14",
            "SaveZonePosition": [40, 12], "HasSaveZone": true})");
        content_.Write("configs/locations/bar.json",
                       R"({"type": "Location", "namekey": "BarScene", "IsAlreadyVisited": true})");
        // The store is bound before a case creates a manager, because the manager fills its
        // location lists as soon as it is added.
        engine_.ProjectContext().Bind(content_.store);
    }
    ~LocationsTest() override { engine_.ProjectContext().Clear(); }

    CurrentLocationManager& MakeManager(const std::string& name = "Locations") {
        return engine_.Scenes().LastingScene().CreateObject(name).AddComponent<CurrentLocationManager>();
    }

    /// The chosen record, held as the game holds it.
    std::shared_ptr<SessionData> Choose(SessionData record) {
        // The caller and the current session share this one object, so a case sees what the
        // manager writes into the record without loading it again.
        auto held = std::make_shared<SessionData>(std::move(record));
        LoadResources::SetCurrentSessionData(held);
        return held;
    }

    testing_support::ItemContent content_;
};

TEST_F(LocationsTest, SceneNamesAreKeysWithoutUnderscores) {
    EXPECT_EQ(CurrentLocationManager::GetSectorNameForSceneChange("Sector_13"), "Sector13");
    EXPECT_EQ(CurrentLocationManager::GetSectorNameForSceneChange("BarScene"), "BarScene");
    EXPECT_EQ(CurrentLocationManager::GetSectorNameForSceneChange(std::nullopt), std::nullopt);
}

TEST_F(LocationsTest, TheStoredSectorBecomesCurrentAndIsSaved) {
    auto record = Choose(Named("Vera", 3));
    // The sector has to be in the record before the frame below, in which the manager picks its
    // current location.
    record->CurrentSector = "Sector_14";
    CurrentLocationManager& manager = MakeManager();
    // Both lists are read before a frame has run, while the current location is read after one.
    ASSERT_EQ(manager.AllLocations.size(), 3u);
    ASSERT_EQ(manager.VisitedLocations.size(), 1u);
    EXPECT_EQ(manager.VisitedLocations[0]->namekey, "BarScene");
    EXPECT_EQ(manager.GetLocationByName("sector_14"), nullptr);  // keys match exactly
    Frame();
    ASSERT_TRUE(manager.CurrentLocation);
    EXPECT_EQ(manager.CurrentLocation->namekey, "Sector_14");
    EXPECT_EQ(manager.PreviosLocation, nullptr);
    // Reading the save back from its file proves that the change reached the disk and not just the
    // shared record.
    const auto stored = LoadResources::TryLoadSessionData(SaveLoad::GetSaveFilePath("Vera"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->CurrentSector, "Sector_14");

    // A change by hand takes effect at once: the old current location moves to the previous slot
    // and the record follows, with no frame between.
    manager.SetCurrentLocation(manager.GetLocationByName("Sector_13"));
    EXPECT_EQ(manager.PreviosLocation->namekey, "Sector_14");
    EXPECT_EQ(record->CurrentSector, "Sector_13");
}

TEST_F(LocationsTest, ANewOrUnknownSectorStandsInTheFirstLocation) {
    // An absent sector and a key that no record has must both end in the first location, and the
    // record is corrected to match.
    for (std::optional<std::string> sector : {std::optional<std::string>(), std::optional<std::string>("Sector_99")}) {
        auto record = Choose(Named("Ilya"));
        record->CurrentSector = sector;
        CurrentLocationManager& manager = MakeManager();
        Frame();
        ASSERT_TRUE(manager.CurrentLocation) << sector.value_or("none");
        EXPECT_EQ(manager.CurrentLocation->namekey, "Sector_13");
        EXPECT_EQ(record->CurrentSector, "Sector_13");
        // The old manager has to be gone before the next turn, otherwise the new one would count
        // as a second manager and remove itself.
        manager.Owner().Destroy();
        Frame();
    }
}

TEST_F(LocationsTest, ASecondManagerGoesAndTheFirstKeepsItsState) {
    Choose(Named("Vera"));
    CurrentLocationManager& first = MakeManager("First");
    Frame();
    // The flag marks the first manager's state, so finding it still set shows that the second did
    // not replace or reset it.
    first.HasMovedByWarpPoint = true;
    MakeManager("Second");
    Frame();
    EXPECT_EQ(CurrentLocationManager::Instance(), &first);
    EXPECT_TRUE(first.HasMovedByWarpPoint);
    EXPECT_EQ(engine_.Scenes().FindComponents<CurrentLocationManager>().size(), 1u);
}

TEST_F(LocationsTest, ASpawnedCharacterStandsAtTheSaveZoneASecondLater) {
    Choose(Named("Vera"));
    CurrentLocationManager& manager = MakeManager();
    Frame();
    manager.HasMovedByWarpPoint = true;
    // The record names no sector, so the current location is the first one, whose save zone is (4,
    // -2). The local character is moved although the argument is null.
    manager.TeleportPlayerToSpawn(nullptr);
    Advance(0.9);
    EXPECT_EQ(character_->Owner().Position(), glm::vec2(0, 0));
    Advance(0.2);
    EXPECT_EQ(character_->Owner().Position(), glm::vec2(4, -2));
    EXPECT_FALSE(manager.HasMovedByWarpPoint);

    // A character gone meanwhile is not looked for, and the flag stays.
    manager.HasMovedByWarpPoint = true;
    manager.TeleportPlayerToSpawn(nullptr);
    // The character disappears while the one-second delay is running, so the move has to cope with
    // its absence when the time comes.
    PlayerFactory::SetLocalCharacter(nullptr);
    Advance(1.2);
    EXPECT_TRUE(manager.HasMovedByWarpPoint);
}

TEST_F(LocationsTest, ARecordTakesItsPlaceFromTheLocationManager) {
    auto record = Choose(Named("Vera"));
    record->CurrentSector = "Sector_13";
    CurrentLocationManager& manager = MakeManager();
    Frame();
    // The position comes from the manager's current location, so a manager with a location must be
    // up before this call.
    record->SetNewSpawnPositionAsSaveZone();
    EXPECT_EQ(record->CurrentPosition.GetVector(), glm::vec2(4, -2));

    // A bar save resumed while a manager is up makes the sector below the bar its current location too.
    record->CheckForBarScene("BarScene");
    ASSERT_TRUE(manager.CurrentLocation);
    EXPECT_EQ(manager.CurrentLocation->namekey, "Sector_14");
    EXPECT_EQ(manager.PreviosLocation->namekey, "Sector_13");
    const auto stored = LoadResources::TryLoadSessionData(SaveLoad::GetSaveFilePath("Vera"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->CurrentSector, "Sector_14");
    EXPECT_EQ(stored->CurrentPosition.GetVector(), glm::vec2(0, -142));
}

TEST_F(LocationsTest, ASectorWithoutAKeyShowsTheActiveScenesName) {
    auto& object = scene_->CreateObject("Sector");
    auto& text = object.AddComponent<engine::UiText>();
    auto& bootstrap = object.AddComponent<SectorBootstrap>();
    bootstrap.locationNameText = &text;
    // The bootstrap has no key of its own yet, so the name falls back to the active scene, which
    // is called "Test". The text shown is that name behind "Location.".
    engine_.Scenes().SetActiveScene(*scene_);
    EXPECT_EQ(bootstrap.LocationName(), "Test");
    EXPECT_EQ(bootstrap.LocationText(), "Location.Test");
    // After 2.5 s the name is clearly visible, and after 5.5 s in total it has faded out
    // completely.
    Advance(2.5);
    EXPECT_EQ(text.Text(), "Location.Test");
    EXPECT_GT(text.GetColor().a, 0.3f);
    Advance(3);
    EXPECT_FLOAT_EQ(text.GetColor().a, 0);
    bootstrap.locationNamekey = "Sector_13";
    EXPECT_EQ(bootstrap.LocationName(), "Sector_13");
}

/// The scene switcher in the lasting scene with its panel, text and bar; scenes load empty, a frame each.
class SceneTransactionTest : public testing_support::EngineTest {
protected:
    SceneTransactionTest() {
        // The stub records the scene's name and then waits one frame, so a load finishes later
        // than it was requested, as the switcher expects of a real one.
        engine_.Scenes().SetBuilder([this](engine::Scene& scene, engine::SceneLoad&) -> engine::Task<> {
            loaded_.push_back(scene.Name());
            co_await engine::NextFrame();
        });
        auto& root = engine_.Scenes().LastingScene().CreateObject("Loading");
        // The root becomes active after the panel, text, bar and timings are set, so the switcher
        // does not start with empty references.
        root.SetActive(false);
        auto& panel = root.CreateChild("Panel");
        auto& image = panel.AddComponent<engine::UiImage>();
        auto& text = panel.CreateChild("Text");
        auto& bar = panel.CreateChild("Bar").AddComponent<engine::UiImage>();
        transaction_ = &root.AddComponent<SceneTransaction>();
        transaction_->loadingPanel = &image;
        transaction_->loadingText = &text;
        transaction_->loadingProgress = &bar;
        // With these values a fade takes half a second and the panel stays for two seconds after a
        // load. The time steps in the cases below are built on them.
        transaction_->animationDuration = 0.5f;
        transaction_->waitTimeAfterLoad = 2;
        record_ = std::make_shared<SessionData>();
        record_->CharacterName = "Vera";
        LoadResources::SetCurrentSessionData(record_);
        root.SetActive(true);
        SceneTransaction::OnSceneChanged.Add(this, &SceneTransactionTest::Changed);
    }
    ~SceneTransactionTest() override {
        // The switcher's event and loaded flag are static and the session record is shared, so
        // both are reset before the next fixture is built.
        SceneTransaction::ResetForTests();
        LoadResources::Reset();
    }

    void Changed() { ++changes_; }
    bool TextShown() const { return transaction_->loadingText->ActiveSelf(); }

    SceneTransaction* transaction_ = nullptr;
    std::shared_ptr<SessionData> record_;
    std::vector<std::string> loaded_;
    int changes_ = 0;
};

TEST_F(SceneTransactionTest, ASectorIsStoredAfterTheFadeInAndTheGameSceneLoads) {
    EXPECT_FLOAT_EQ(transaction_->PanelAlpha(), 0);
    transaction_->LoadScene("Sector14");
    // Listeners hear of the change as soon as it is requested, before the fade has begun to run.
    EXPECT_EQ(changes_, 1);
    EXPECT_FALSE(SceneTransaction::IsLoaded());
    // 0.3 s is inside the half-second fade, so nothing may be stored or loaded yet. At 0.6 s the
    // fade is complete and the record has changed.
    Advance(0.3);
    EXPECT_EQ(record_->CurrentScene, "Sector13");  // the default, still
    EXPECT_TRUE(loaded_.empty());
    Advance(0.3);
    EXPECT_EQ(record_->CurrentScene, "Sector14");
    EXPECT_FLOAT_EQ(transaction_->PanelAlpha(), 1);
    EXPECT_TRUE(TextShown());
    Advance(0.1);
    // A sector is not loaded under its own name: "Game" is the scene, and the sector's name
    // travels in the record.
    EXPECT_THAT(loaded_, ElementsAre("Game"));
    EXPECT_TRUE(SceneTransaction::IsLoaded());
    // The panel waits two seconds after the load, then fades out.
    Advance(1.8);
    EXPECT_FLOAT_EQ(transaction_->PanelAlpha(), 1);
    EXPECT_TRUE(TextShown());
    // The load ends about 0.6 s after the request, so the wait lasts until about 2.6 s and the
    // fade until about 3.1 s. The checks at 2.5 s and 3.3 s stand on either side.
    Advance(0.8);
    EXPECT_FALSE(TextShown());
    EXPECT_FLOAT_EQ(transaction_->PanelAlpha(), 0);
}

TEST_F(SceneTransactionTest, TheMenuIsLoadedItselfAndNeverStored) {
    transaction_->LoadScene("Menu");
    Advance(1);
    EXPECT_THAT(loaded_, ElementsAre("Menu"));
    // The record keeps its default sector, so a visit to the menu does not overwrite the place to
    // resume from.
    EXPECT_EQ(record_->CurrentScene, "Sector13");
}

TEST_F(SceneTransactionTest, AChangeDuringTheFadeOutFadesOutOnceMoreAfterItsOwnLoad) {
    transaction_->LoadScene("Sector13");
    Advance(3);  // loaded, fading out soon
    transaction_->LoadScene("Sector14");
    EXPECT_FALSE(SceneTransaction::IsLoaded());
    Advance(0.7);
    EXPECT_THAT(loaded_, ElementsAre("Game", "Game"));
    EXPECT_TRUE(SceneTransaction::IsLoaded());
    // This is 2.3 s after the second request. The first change's fade-out would have ended long
    // before, so a full panel shows that it no longer acts.
    Advance(1.6);
    EXPECT_FLOAT_EQ(transaction_->PanelAlpha(), 1);
    // At 3.4 s the second change has had its own wait and fade-out, and the two requests have
    // raised the event twice.
    Advance(1.1);
    EXPECT_FLOAT_EQ(transaction_->PanelAlpha(), 0);
    EXPECT_EQ(changes_, 2);
}

TEST_F(SceneTransactionTest, ASoloShowingStaysUntilItIsHidden) {
    transaction_->ActivateSoloAnimation();
    // Five seconds exceed any fade and wait set above, so no timer hides a panel that was shown
    // without a load.
    Advance(5);
    EXPECT_FLOAT_EQ(transaction_->PanelAlpha(), 1);
    EXPECT_TRUE(TextShown());
    EXPECT_TRUE(loaded_.empty());
    EXPECT_EQ(changes_, 0);
    transaction_->DeactivateAnimation();
    // Three seconds are longer than the two-second wait and the half-second fade together.
    Advance(3);
    EXPECT_FLOAT_EQ(transaction_->PanelAlpha(), 0);
}

}  // namespace
}  // namespace greyfen
