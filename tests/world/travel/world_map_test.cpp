// The world map (its sector buttons by order, the grey covers of unvisited sectors, the marker, the sector
// panel, the centring, the zoom and its limits) and the mini-map's remembered state.
#include "world/travel/world_map.h"
#include "core/popups/popup_fixture.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/services/localization.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/ui_group_alpha.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "online/bar/bar_hub_fixture.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <gtest/gtest.h>

#include <vector>

namespace greyfen {
namespace {

/// A map of 21 buttons, each grey and at (100 i, -10 i), with a picture for the 13th, the marker and the panel.
class WorldMapTest : public BarHubTest {
protected:
    // Builds the map under an inactive root, so that its components start only when a test has set
    // the visited sectors and the current location and then activates the root.
    WorldMapTest() {
        // Sector 12 has a name and a description, sector 14 only a name, and the other sectors
        // have neither, so they need the Unknown and NoDescription texts.
        content_.Write("texts/English/map.json", R"({"Location.Sector12": "Farmland",
            "Location.Sector12.Description": "Fields and barns.", "Location.Unknown": "Unknown",
            "DescWords.NoDescription": "No description", "Location.Sector14": "Depot"})");
        texts_ = std::make_unique<engine::Localization>(content_.store);
        engine_.ProjectContext().Bind(*texts_);

        root_ = &Lasting().CreateObject("Map");
        root_->SetActive(false);
        auto& info = root_->CreateChild("Info");
        info.SetActive(false);
        info_ = &info.AddComponent<SectorInfo>();
        info_->SectorNameText = &info.CreateChild("Name").AddComponent<engine::UiText>();
        info_->SectorInfoText = &info.CreateChild("Text").AddComponent<engine::UiText>();
        auto& content = root_->CreateChild("Content");
        content_rect_ = &content.AddComponent<engine::UiRect>();
        auto& buttons = content.CreateChild("Buttons");
        // The buttons must be the first children, ahead of the picture and the marker: a child's
        // index then equals its sector number, which Button() and the Child(12) lookup below rely
        // on.
        for (int i = 0; i < 21; ++i) {
            auto& entry = buttons.CreateChild("B" + std::to_string(i));
            entry.AddComponent<engine::UiRect>().SetPosition({100.0f * i, -10.0f * i});
            auto& button = entry.AddComponent<SectorButton>();
            button.GrayImage = &entry.CreateChild("Gray");
        }
        auto& picture = buttons.CreateChild("Picture12");
        picture_ = &picture.AddComponent<MapLocationImage>();
        picture_->image = &picture.AddComponent<engine::UiImage>();
        picture_->sectorButton = buttons.Child(12).GetComponent<SectorButton>();
        auto& marker = buttons.CreateChild("Marker");
        // Hidden at first, so that a test can see the map itself bring the marker out when there
        // is a current sector.
        marker.SetActive(false);
        marker.AddComponent<engine::UiRect>();
        marker_ = &marker.AddComponent<PlayerInMap>();
        marker_->textName = &marker.CreateChild("Name").AddComponent<engine::UiText>();
        manager_map_ = &buttons.AddComponent<SectorButtonManager>();
        manager_map_->SectorInfo = info_;
        manager_map_->playerInMap = marker_;
        marker_->SectorButtonManager = manager_map_;
        auto& viewport = root_->CreateChild("Viewport");
        viewport_ = &viewport.AddComponent<engine::UiRect>();
        // Neither coordinate is zero, so a centring that left out the viewport's position would
        // miss the expected target.
        viewport_->SetPosition({-50, 20});
        centring_ = &root_->AddComponent<ScrollCentering>();
        centring_->scrollRectTransform = content_rect_;
        centring_->viewportPosition = viewport_;
        centring_->sectorButtonManager = manager_map_;
    }
    // The body of a destructor runs before the members are destroyed, so the context lets go of
    // texts_ while it still exists.
    ~WorldMapTest() override { engine_.ProjectContext().Clear(); }

    // Finds the button by its place in the hierarchy and not through sectorButtons, so the tests
    // can compare the manager's naming with an independent order.
    SectorButton& Button(int index) const {
        return *manager_map_->Owner().Child(static_cast<std::size_t>(index)).GetComponent<SectorButton>();
    }

    std::unique_ptr<engine::Localization> texts_;
    // Plain pointers to objects and components that belong to the scene; the fixture owns only
    // texts_.
    engine::SceneObject* root_ = nullptr;
    SectorInfo* info_ = nullptr;
    engine::UiRect* content_rect_ = nullptr;
    engine::UiRect* viewport_ = nullptr;
    MapLocationImage* picture_ = nullptr;
    PlayerInMap* marker_ = nullptr;
    SectorButtonManager* manager_map_ = nullptr;
    ScrollCentering* centring_ = nullptr;
};

TEST_F(WorldMapTest, TheButtonsAreNamedByOrderAndVisitedSectorsLoseTheirCover) {
    stats_->VisitedLocations = {"Sector_12", "Sector_13"};
    // Set before the root is activated, so the map finds its current sector when it starts.
    manager_->SetCurrentLocation(manager_->GetLocationByName("Sector_14"));
    root_->SetActive(true);
    Advance(0.3);
    ASSERT_EQ(manager_map_->sectorButtons.size(), 21u);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(Button(i).SectorName, "Sector_" + std::to_string(i));
        // Sector 14 is the current one but is not among the visited, and its cover stays: the
        // covers follow VisitedLocations alone.
        EXPECT_EQ(Button(i).GrayImage->ActiveSelf(), i != 12 && i != 13) << i;
    }
    // The picture belongs to sector 12, whose cover is off.
    EXPECT_TRUE(picture_->image->Enabled());
    EXPECT_EQ(manager_map_->CurrentSector.Get(), &Button(14));
    EXPECT_TRUE(marker_->Owner().ActiveSelf());
    // The position of button 14: 100 * 14 and -10 * 14.
    EXPECT_EQ(marker_->coordinates, glm::vec3(1400, -140, 0));
    EXPECT_EQ(marker_->textName->Text(), "[Vera]");
    // The panel beside the map opens on the sector the player stands in.
    EXPECT_TRUE(info_->Owner().ActiveSelf());
    EXPECT_EQ(info_->SectorNameText->Text(), "Depot");
    // Centred: minus the viewport's and the sector's positions, reached within the steps.
    EXPECT_EQ(centring_->Target(), glm::vec2(-1350, 120));
    // The target worked out: x is 50 - 1400 = -1350 and y is -20 + 140 = 120. The content
    // approaches it over several steps, so its position is compared only after more time.
    Advance(1.5);
    EXPECT_EQ(content_rect_->Position(), glm::vec2(-1350, 120));
}

TEST_F(WorldMapTest, ACoveredSectorHidesItsPictureAndAMapWithoutCurrentSectorDoesNotCentre) {
    // Without a current location no button can be the current sector, so the marker, the panel and
    // the centring have nothing to work from.
    manager_->CurrentLocation = nullptr;
    root_->SetActive(true);
    Advance(0.3);
    EXPECT_FALSE(picture_->image->Enabled());
    EXPECT_EQ(manager_map_->CurrentSector.Get(), nullptr);
    EXPECT_FALSE(info_->Owner().ActiveSelf());
    // An empty optional, not (0, 0), which would be a valid place to scroll to. The content
    // therefore stays where it was authored.
    EXPECT_EQ(centring_->Target(), std::nullopt);
    Advance(1);
    EXPECT_EQ(content_rect_->Position(), glm::vec2(0, 0));
}

TEST_F(WorldMapTest, TheSectorPanelFallsBackForMissingNamesAndDescriptions) {
    root_->SetActive(true);
    Advance(0.3);
    struct Case {
        int index;
        const char* name;
        const char* text;
    };
    for (const Case& c : {Case{12, "Farmland", "Fields and barns."}, Case{14, "Depot", "No description"},
                          Case{3, "Unknown", "No description"}}) {
        // The panel is not closed between the cases, so each call has to replace both texts. After
        // sector 12, a description left in place would show up as "Fields and barns." under Depot.
        Button(c.index).OpenSectorInfo();
        EXPECT_TRUE(info_->Owner().ActiveSelf());
        EXPECT_EQ(info_->SectorNameText->Text(), c.name);
        EXPECT_EQ(info_->SectorInfoText->Text(), c.text);
    }
}

TEST_F(WorldMapTest, PinchZoomFollowsTheFingersWithinTheLimits) {
    auto& object = Lasting().CreateObject("Zoom");
    auto& script = object.AddComponent<MapScript>();
    script.map = root_;
    auto& scaling = object.AddComponent<MapScaling>();
    scaling.map = &script;
    scaling.MinZoom = 0.5f;
    scaling.MaxZoom = 3;
    // The zoom adds to the current scale, so the steps below are counted from 1.
    root_->SetLocalScale({1, 1});
    scaling.Zoom({0, 0}, {-1, 0}, {10, 0}, {11, 0});  // apart by 2: step 0.2
    EXPECT_FLOAT_EQ(root_->LocalScale().x, 1.2f);
    // The fingers close from 10 apart to 8, a step of -0.2, which takes 1.2 back to 1.
    scaling.Zoom({0, 0}, {1, 0}, {10, 0}, {9, 0});
    EXPECT_FLOAT_EQ(root_->LocalScale().y, 1.0f);
    // From 10 apart to 90 is a step of 8. The sum of 9 is cut to MaxZoom, 3.
    scaling.Zoom({0, 0}, {-40, 0}, {10, 0}, {50, 0});
    EXPECT_EQ(root_->LocalScale(), glm::vec2(3, 3));
    // An uneven scale on purpose: y is within the limits, yet both axes come out at 0.5, so
    // clamping also makes the scale even again.
    root_->SetLocalScale({0.2f, 1});
    scaling.Clamp();
    EXPECT_EQ(root_->LocalScale(), glm::vec2(0.5f, 0.5f));
    // The authored defaults (the upper limit below the lower) always end at the lower one.
    scaling.MaxZoom = 1;
    scaling.MinZoom = 2;
    scaling.Clamp();
    EXPECT_EQ(root_->LocalScale(), glm::vec2(2, 2));
}

/// The shipped map, pinched with two fingers in a window.
class ShippedMapZoomTest : public testing_support::ShippedContentTest {
protected:
    ShippedMapZoomTest() : input_(engine_.AddSystem<engine::InputSystem>(engine_)) {}
    engine::InputSystem& input_;
};

TEST_F(ShippedMapZoomTest, APinchGrowsTheMapBySmallStepsAlikeInASmallWindowAndOnALargeScreen) {
    // Both windows have the same proportions. A finger moves 5 pixels a frame in the first and 10
    // in the second, which is the same distance on the canvas, so the same growth is expected.
    for (const glm::ivec2 window : {glm::ivec2(1280, 720), glm::ivec2(2560, 1440)}) {
        SCOPED_TRACE(window.y);
        input_.SetWindowSize(window);
        engine::SceneObject& made = engine::Instantiate("templates/map/world_map.json", *scene_);
        const auto* scaling = made.GetComponentInChildren<MapScaling>(true);
        // The whole chain is checked before it is followed, so a template with a broken link fails
        // here instead of crashing on the next line.
        ASSERT_TRUE(scaling && scaling->map && scaling->map->map);
        engine::SceneObject& map = *scaling->map->map;
        map.SetLocalScale({1, 1});
        // Each finger moves 1/144 of the window's height a frame: 7.5 canvas units, so the two come 15 apart.
        const float height = static_cast<float>(window.y);
        glm::vec2 left{height / 2, height / 2};
        glm::vec2 right{height, height / 2};
        input_.InjectFingerDown(1, left);
        input_.InjectFingerDown(2, right);
        // This frame takes in both touches at their starting places, so the first move below has
        // an earlier position to be measured against.
        Frame();
        std::vector<float> scales;
        for (int frame = 0; frame < 2; ++frame) {
            left.x -= height / 144;
            right.x += height / 144;
            input_.InjectFingerMove(1, left);
            input_.InjectFingerMove(2, right);
            Frame();
            scales.push_back(map.LocalScale().x);
        }
        // Each frame adds 0.03 to the scale. The steps add up and do not multiply: 1.03 * 1.03 is
        // 1.0609, which the tolerance of 0.0001 on the second check would reject.
        EXPECT_NEAR(scales[0], 1.03f, 1e-4f);
        EXPECT_NEAR(scales[1], 1.06f, 1e-4f);
        // The fingers are lifted and this map is hidden before the next window's turn, so that
        // neither an old touch nor the old map takes part in it.
        input_.InjectFingerUp(1);
        input_.InjectFingerUp(2);
        made.SetActive(false);
        Frame();
    }
}

TEST_F(WorldMapTest, TheOpacitySliderFadesTheMarkersOwnImageAndLeavesItsHaloAsAuthored) {
    auto& marker = Lasting().CreateObject("Marker");
    auto& own = marker.AddComponent<engine::UiImage>();
    auto& halo = marker.CreateChild("Radius").AddComponent<engine::UiImage>();
    // An alpha different from both 1 and the 0.5 set below, so any change to the halo would be
    // noticed.
    halo.SetColor({1, 0.6f, 0.2f, 0.33f});
    auto& object = Lasting().CreateObject("Opacity");
    auto& script = object.AddComponent<MapScript>();
    script.playerInMap = &marker;
    auto& content = object.AddComponent<engine::UiGroupAlpha>();
    script.mapContent = &content;
    Advance(0.1);  // the script takes its images when it starts
    // One call reaches two places: the alpha of the marker's own image and the alpha of the group
    // that holds the map's content.
    script.SetMapOpacity(0.5f);
    EXPECT_FLOAT_EQ(own.GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(halo.GetColor().a, 0.33f);
    EXPECT_FLOAT_EQ(content.Alpha(), 0.5f) << "the map's pictures, covers and routes fade with it";
}

TEST_F(WorldMapTest, TheMiniMapIsTintedExactlyWhileTheWorldsNightTintIsShown) {
    auto& world = Lasting().CreateObject("NightFilter");
    auto& worldTint = world.AddComponent<engine::UiImage>();
    auto& mini = Lasting().CreateObject("MiniNight");
    auto& miniTint = mini.AddComponent<engine::UiImage>();
    mini.AddComponent<MiniMapNight>().worldFilter = &worldTint;
    // Runs a frame before reading, because the mini-map's tint is brought into line with the
    // world's filter while frames run, not when the filter changes.
    const auto tinted = [&] {
        Frame();
        return miniTint.Enabled();
    };
    EXPECT_TRUE(tinted());
    worldTint.SetEnabled(false);  // day
    EXPECT_FALSE(tinted());
    worldTint.SetEnabled(true);
    EXPECT_TRUE(tinted());
    // The filter's image is still enabled here and only its object is inactive. The mini-map has
    // to look at both, or it would stay tinted.
    world.SetActive(false);
    EXPECT_FALSE(tinted());
}

TEST_F(WorldMapTest, TheMiniMapKeepsItsStateInTheSettings) {
    engine::SettingsStore settings(Folder());
    engine_.ProjectContext().Bind(settings);
    // The -1 stands for nothing stored, which must give a closed mini-map, the same as a stored 0.
    for (const auto& [stored, open] : {std::pair{-1, false}, std::pair{1, true}, std::pair{0, false}}) {
        if (stored >= 0) settings.SetInt(MiniMapContainer::kKey, stored);
        auto& object = Lasting().CreateObject("MiniMap");
        // Inactive until its view and camera are set, so it reads the stored state with both in
        // place.
        object.SetActive(false);
        auto& container = object.AddComponent<MiniMapContainer>();
        container.miniMap = &object.CreateChild("View");
        container.miniMapCamera = &object.CreateChild("Camera");
        object.SetActive(true);
        Frame();
        EXPECT_EQ(container.miniMap->ActiveSelf(), open) << stored;
        EXPECT_EQ(container.miniMapCamera->ActiveSelf(), open) << stored;
        // Called in every pass, also when the mini-map is open already: the key is 1 afterwards
        // whatever it was before.
        container.OpenMiniMap();
        EXPECT_EQ(settings.GetInt(MiniMapContainer::kKey), 1);
        container.CloseMiniMap();
        EXPECT_FALSE(container.miniMap->ActiveSelf());
        EXPECT_EQ(settings.GetInt(MiniMapContainer::kKey), 0);
        // Closing has just stored a 0. Deleting the key keeps one pass from deciding how the next
        // one starts.
        settings.DeleteKey(MiniMapContainer::kKey);
        object.Destroy();
        Frame();
    }
}

TEST_F(WorldMapTest, TheMiniMapsCameraKeepsOverWhicheverCharacterIsLocal) {
    auto& object = Lasting().CreateObject("MiniMapCamera");
    auto& camera = object.AddComponent<engine::Camera>();
    object.AddComponent<MiniMapCamera>().camera = &camera;
    character_->Owner().SetPosition({30, -12});
    Frame();
    // The camera has taken the local character as its follow target and its object already stands
    // at the same place, after a single frame.
    EXPECT_EQ(camera.FollowTarget().Get(), &character_->Owner());
    EXPECT_EQ(object.Position(), glm::vec2(30, -12));

    auto& next = Lasting().CreateObject("Next");
    next.SetPosition({-4, 8});
    Character& other = next.AddComponent<Character>();
    // Nothing tells the camera about the change; it has to notice the new local character by
    // itself in the next frame.
    PlayerFactory::SetLocalCharacter(&other);
    Frame();
    EXPECT_EQ(camera.FollowTarget().Get(), &next);
    // The local character is set through a static call and so is shared beyond this test. The
    // fixture's own character is put back for whatever runs afterwards.
    PlayerFactory::SetLocalCharacter(character_);
}

}  // namespace
}  // namespace greyfen
