// The first walk in the sector, as a player makes it: a character of a chosen class, look and name is created in
// the menu, arrives behind the loading panel in the camp wearing its kit, walks and runs the sector with steps
// sounding, sorts in front of and behind the props, zooms, meets the camera's border, grows hungry and thirsty,
// and is the same character on its card and in the camp after the game has been closed and started again.
// The names that creation refuses and the shifting of the cards are the menu playthrough's.
#include "playthrough_start.h"

#include "app/game.h"
#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "inventory/character_equipment.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/chest.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "model/items/pants.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "player/appearance/character_customize.h"
#include "player/appearance/simple_customize.h"
#include "player/character/character.h"
#include "player/movement/character_run_button.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/menu/creation/character_create.h"
#include "ui/menu/creation/sprite_swaper.h"
#include "ui/menu/session_info_card.h"
#include "world/camera/camera_view_changer.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/location.h"
#include "world/locations/scene_transaction.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using greyfen::PlayerFactory;
using greyfen::PlayerStats;

constexpr const char* kName = "Walker";
constexpr glm::vec2 kSaveZone{120, -80};
/// A rusty barrel of the camp, east of the save zone, with open ground north and south of it.
constexpr glm::vec2 kBarrel{127, -80.8f};

class FirstWalk : public playthrough::FreshStart {
protected:
    FirstWalk() : FreshStart("first-walk") {}

    static glm::vec2 Where() { return Local().Owner().Position(); }
    static int SortingOrderOf(engine::SceneObject& object) {
        const auto* group = object.GetComponent<engine::SortingGroup>();
        if (!group) throw pilot::PilotError(object.Path() + " has no sorting group");
        return group->SortingOrder();
    }
    static int DollOrder() { return SortingOrderOf(Local().doll.Get() ? *Local().doll : Local().Owner()); }

    /// The prop of the sector nearest to a point, by its name.
    static engine::SceneObject& PropNear(std::string_view name, glm::vec2 near) {
        engine::SceneObject* best = nullptr;
        engine::Scene* sector = Scenes().Find("Sector13");
        for (std::size_t i = 0; sector && i < sector->RootCount(); ++i) {
            engine::SceneObject& object = sector->Root(i);
            if (object.Name() != name) continue;
            if (!best || glm::distance(object.Position(), near) < glm::distance(best->Position(), near)) best = &object;
        }
        if (!best || glm::distance(best->Position(), near) > 1) throw pilot::PilotError("no prop " + std::string(name));
        return *best;
    }

    static int StepsHeard(pilot::Pilot& pilot) {
        int steps = 0;
        const nlohmann::json started = pilot.State("sounds");
        for (const auto& [clip, count] : started.items())
            if (clip.find("steps/Steps") != std::string::npos) steps += count.get<int>();
        return steps;
    }

    static float BarFill(pilot::Pilot& pilot, std::string_view need) {
        const auto* fill =
            pilot.FindObject("ControlCanvas/Bars/" + std::string(need) + "/Fill").GetComponent<engine::UiImage>();
        if (!fill) throw pilot::PilotError("the bar of " + std::string(need) + " has no fill");
        return fill->FillAmount();
    }

    static engine::Camera& GameCamera() {
        greyfen::CameraViewChanger* changer = greyfen::CameraViewChanger::Instance();
        if (!changer || !changer->camera) throw pilot::PilotError("no camera view changer");
        return *changer->camera;
    }

    /// What a doll's item renderers show.
    static std::set<const engine::Sprite*> Shown(const greyfen::SimpleCustomize& doll) {
        std::set<const engine::Sprite*> shown;
        for (auto kind : {greyfen::EquipmentType::Helmet, greyfen::EquipmentType::Chest, greyfen::EquipmentType::Pants,
                          greyfen::EquipmentType::Backpack, greyfen::EquipmentType::MainWeapon,
                          greyfen::EquipmentType::AdditiveWeapon})
            for (const engine::SpriteRenderer* renderer : doll.GetRenderersByItemType(kind))
                if (renderer && renderer->GetSprite()) shown.insert(renderer->GetSprite().get());
        if (doll.activeWeapon && doll.activeWeapon->GetSprite()) shown.insert(doll.activeWeapon->GetSprite().get());
        return shown;
    }

    /// The sprite by which the doll shows a worn item: a chest's and a pair of trousers' own piece, the worn
    /// sprite of everything else.
    static const engine::Sprite* WornPiece(const greyfen::Item& item) {
        if (const auto* chest = dynamic_cast<const greyfen::Chest*>(&item)) return chest->ChestSprite.get();
        if (const auto* pants = dynamic_cast<const greyfen::Pants*>(&item)) return pants->pelvis.get();
        if (const auto* wearable = dynamic_cast<const greyfen::WearableItem*>(&item))
            return wearable->GetWornSprite().get();
        return item.Icon().get();
    }

    /// The ids of the items that a record wears.
    static std::vector<std::string> Kit(const greyfen::SessionData& record) {
        std::vector<std::string> kit;
        if (record.equipment)
            for (const auto& entry : *record.equipment)
                if (entry) kit.push_back(entry->Id);
        return kit;
    }

    /// Every worn item of the kit shows on the doll by its worn piece, and a helmet or backpack never by its bag
    /// icon; a weapon may be in the hands, which show its icon.
    static void ExpectWearsKit(const greyfen::SimpleCustomize& doll, const std::vector<std::string>& kit) {
        const auto shown = Shown(doll);
        for (const std::string& id : kit) {
            const auto item = greyfen::ItemDatabase::GetItemReference(id);
            ASSERT_TRUE(item) << id;
            const bool weapon = dynamic_cast<const greyfen::Weapon*>(item.get()) != nullptr;
            const bool worn = shown.count(WornPiece(*item)) || (weapon && shown.count(item->Icon().get()));
            EXPECT_TRUE(worn) << id << " is not worn on " << doll.Owner().Path();
            if (!weapon && WornPiece(*item) != item->Icon().get()) {
                EXPECT_FALSE(shown.count(item->Icon().get())) << id << " shows its bag icon on " << doll.Owner().Path();
            }
        }
    }

    /// Pushes the stick one way for a while: the character must have gone that way.
    static void ExpectStickWalks(pilot::Pilot& pilot, glm::vec2 direction) {
        const glm::vec2 from = Where();
        pilot.Stick(direction.x, direction.y, 0.3);
        pilot.Frames(2);
        const glm::vec2 moved = Where() - from;
        EXPECT_GT(glm::length(moved), 0.5f) << "stick " << direction.x << "," << direction.y;
        if (glm::length(moved) > 0) {
            EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(direction)), 0.9f)
                << "stick " << direction.x << "," << direction.y << " moved " << moved.x << "," << moved.y;
        }
    }

    /// Holds a key for a while: the character must have gone that way.
    static void ExpectKeyWalks(pilot::Pilot& pilot, const char* key, glm::vec2 direction) {
        const glm::vec2 from = Where();
        pilot.Key(key, pilot::KeyAction::down);
        pilot.Wait(0.3);
        pilot.Key(key, pilot::KeyAction::up);
        pilot.Frames(2);
        const glm::vec2 moved = Where() - from;
        EXPECT_GT(glm::dot(moved, direction), 0.5f) << "key " << key << " moved " << moved.x << "," << moved.y;
    }

    /// Waits for the sector under the loading panel, then for the panel to have faded out.
    static void ExpectArrival(pilot::Pilot& pilot) {
        const auto* transaction = Scenes().FindComponent<greyfen::SceneTransaction>(true);
        ASSERT_NE(transaction, nullptr);
        ASSERT_TRUE(WaitFor(
            pilot, [] { return Live("Sector13") && PlayerFactory::LocalCharacter(); }, 60));
        EXPECT_GT(transaction->PanelAlpha(), 0.9f);  // the load happens behind the panel
        EXPECT_TRUE(WaitFor(
            pilot, [&] { return transaction->PanelAlpha() == 0; }, 5));
    }

    static void ExpectInTheCamp(pilot::Pilot& pilot) {
        EXPECT_LT(glm::distance(Where(), kSaveZone), 1.0f) << Where().x << "," << Where().y;
        const auto* locations = greyfen::CurrentLocationManager::Instance();
        ASSERT_TRUE(locations && locations->CurrentLocation);
        EXPECT_EQ(locations->CurrentLocation->namekey, "Sector_13");
        // The sector's name fades in a while after the sector has started.
        const auto nameShown = [&pilot] {
            const auto texts = pilot.Texts();
            return std::any_of(texts.begin(), texts.end(),
                               [](const pilot::TextInfo& text) { return text.text == "Sector 13: the Reed Flats"; });
        };
        EXPECT_TRUE(WaitFor(pilot, nameShown, 3));
    }
};

TEST_F(FirstWalk, ANewCharacterArrivesInTheCampWalksTheSectorAndIsTheSameAfterTheGameIsStartedAgain) {
    std::vector<std::string> kit;
    greyfen::SessionData::DefaultSkin skin;
    float hungerLeft = 0, thirstLeft = 0;
    {
        pilot::Pilot pilot(Options());
        // A soldier with the next head, the body after the next and the next legs, and a typed name.
        pilot.Tap("Card0");
        const auto* creation = Scenes().FindComponent<greyfen::CharacterCreate>();
        ASSERT_TRUE(creation && creation->head && creation->body && creation->hands && creation->legs);
        const int headShown = creation->head->SkinId(), bodyShown = creation->body->SkinId();
        const int legsShown = creation->legs->SkinId();
        pilot.Tap("Class");
        pilot.Tap("Option 2");
        pilot.Tap("Head/Next");
        pilot.Tap("Body/Next");
        pilot.Tap("Body/Next");
        pilot.Tap("Legs/Next");
        pilot.Tap("NameField");
        pilot.Type(kName);
        pilot.Tap("Create");
        const auto record = greyfen::LoadResources::CurrentSessionData();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->CharacterName, kName);
        EXPECT_EQ(record->stats.Class.value_or(""), "Soldier");
        skin = record->defaultSkin;
        EXPECT_EQ((std::vector<int>{skin.HeadId, skin.BodyId, skin.HandsId, skin.LegsId}),
                  (std::vector<int>{creation->head->SkinId(), creation->body->SkinId(), creation->hands->SkinId(),
                                    creation->legs->SkinId()}));
        EXPECT_NE(skin.HeadId, headShown);
        EXPECT_NE(skin.BodyId, bodyShown);
        EXPECT_NE(skin.LegsId, legsShown);
        kit = Kit(*record);
        EXPECT_EQ(kit.size(), 6u);  // helmet, chest, trousers, rifle, pistol, backpack

        ExpectArrival(pilot);
        ExpectInTheCamp(pilot);
        ASSERT_TRUE(Local().characterCustomize);
        ExpectWearsKit(*Local().characterCustomize, kit);

        // Walking: the stick in eight directions and the four keys, with steps sounding.
        const int stepsBefore = StepsHeard(pilot);
        for (const glm::vec2 direction : {glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(1, -1),
                                          glm::vec2(0, -1), glm::vec2(-1, -1), glm::vec2(-1, 0), glm::vec2(-1, 1)})
            ExpectStickWalks(pilot, direction);
        ExpectKeyWalks(pilot, "W", {0, 1});
        ExpectKeyWalks(pilot, "D", {1, 0});
        ExpectKeyWalks(pilot, "S", {0, -1});
        ExpectKeyWalks(pilot, "A", {-1, 0});
        EXPECT_GT(StepsHeard(pilot), stepsBefore + 4);

        // In front of a barrel when south of it, behind it when north of it.
        engine::SceneObject& barrel = PropNear("barrel_rusty", kBarrel);
        pilot.WalkTo("127,-82.3", 10, 0.3f);
        pilot.Frames(2);
        EXPECT_GT(DollOrder(), SortingOrderOf(barrel));
        pilot.WalkTo("128.6,-82.3", 10, 0.3f);
        pilot.WalkTo("128.6,-79.3", 10, 0.3f);
        pilot.WalkTo("127,-79.3", 10, 0.3f);
        pilot.Frames(2);
        EXPECT_LT(DollOrder(), SortingOrderOf(barrel));
        pilot.WalkTo("128.6,-79.3", 10, 0.3f);
        pilot.WalkTo("128.6,-83.5", 10, 0.3f);
        pilot.WalkTo("120.5,-83.5", 10, 0.3f);

        // The far view, then a run south until tired, then on to the sector's southern border.
        engine::Camera& camera = GameCamera();
        const float nearSize = camera.OrthographicSize();
        pilot.Tap("CameraViewButton");
        pilot.Wait(greyfen::CameraViewChanger::kZoomSeconds + 0.1);
        const float farSize = camera.OrthographicSize();
        EXPECT_GT(farSize, nearSize + 5);

        auto* run = Scenes().FindComponent<greyfen::CharacterRunButton>();
        ASSERT_NE(run, nullptr);
        PlayerStats* stats = PlayerStats::Instance();
        ASSERT_TRUE(stats && stats->stamina);
        const float rested = stats->stamina->CurrentValue();
        pilot.Stick(0, -1, 0);  // the run button takes only a character on the move
        pilot.Wait(0.2);
        pilot.Hold("RunButton");
        pilot.Wait(0.5);
        EXPECT_TRUE(run->IsRunning());
        EXPECT_LT(stats->stamina->CurrentValue(), rested);
        EXPECT_TRUE(WaitFor(
            pilot, [&] { return !run->IsRunning(); }, 20));
        EXPECT_LE(stats->stamina->CurrentValue(), 1);
        pilot.Release("RunButton");

        const auto& border = camera.Confiner();
        ASSERT_FALSE(border.empty());
        float bottom = border.front().y;
        for (const glm::vec2 point : border) bottom = std::min(bottom, point.y);
        EXPECT_TRUE(WaitFor(
            pilot, [&] { return camera.ViewRect().min.y <= bottom + 0.05f; }, 30))
            << "the view's bottom stays at " << camera.ViewRect().min.y;
        const float stoppedAt = camera.Owner().Position().y;
        pilot.Wait(1.5);
        pilot.ReleaseStick();
        EXPECT_NEAR(camera.Owner().Position().y, stoppedAt, 0.05f);  // the camera stays at the border...
        EXPECT_GE(camera.ViewRect().min.y, bottom - 0.05f);
        EXPECT_LT(Where().y, stoppedAt - 5);  // ...while the character walks on below its middle
        pilot.Tap("CameraViewButton");
        pilot.Wait(greyfen::CameraViewChanger::kZoomSeconds + 0.1);
        EXPECT_FLOAT_EQ(camera.OrthographicSize(), nearSize);

        // Away from the campfire, hunger and thirst sink on their bars.
        EXPECT_TRUE(WaitFor(
            pilot, [&] { return BarFill(pilot, "Hunger") < 1 && BarFill(pilot, "Thirst") < 1; }, 10));
        ASSERT_TRUE(stats->hunger && stats->thirst);
        hungerLeft = stats->hunger->CurrentValue();
        thirstLeft = stats->thirst->CurrentValue();
        EXPECT_LT(hungerLeft, stats->hunger->maxValue().Value());
        EXPECT_LT(thirstLeft, stats->thirst->maxValue().Value());

        // The window closes.
        pilot.GetGame().Input().InjectWindow(engine::WindowChange::close);
        pilot.Frames(1);
        ASSERT_TRUE(pilot.GetGame().GetEngine().QuitRequested());
    }

    pilot::Pilot pilot(Options());
    auto cards = Scenes().FindComponents<greyfen::SessionInfoCard>();
    ASSERT_FALSE(cards.empty());
    ASSERT_TRUE(cards.front()->sessionData());
    EXPECT_EQ(cards.front()->sessionData()->CharacterName, kName);
    pilot.Wait(1);  // the card dresses its doll, one carried weapon every 100 ms
    ASSERT_TRUE(cards.front()->doll);
    const auto* cardDoll = cards.front()->doll->GetComponentInChildren<greyfen::SimpleCustomize>(true);
    ASSERT_NE(cardDoll, nullptr);
    // The clothes: a kit's carried weapons show once their records hold their pictures, which the items' save
    // writes and a window's closing does not.
    std::vector<std::string> clothes;
    for (const std::string& id : kit)
        if (!dynamic_cast<const greyfen::Weapon*>(greyfen::ItemDatabase::GetItemReference(id).get()))
            clothes.push_back(id);
    EXPECT_EQ(clothes.size(), 4u);
    ExpectWearsKit(*cardDoll, clothes);

    pilot.Tap("Card0");
    ExpectArrival(pilot);
    ExpectInTheCamp(pilot);
    const auto record = greyfen::LoadResources::CurrentSessionData();
    ASSERT_TRUE(record);
    EXPECT_EQ(Kit(*record), kit);
    EXPECT_EQ((std::vector<int>{record->defaultSkin.HeadId, record->defaultSkin.BodyId, record->defaultSkin.HandsId,
                                record->defaultSkin.LegsId}),
              (std::vector<int>{skin.HeadId, skin.BodyId, skin.HandsId, skin.LegsId}));
    ExpectWearsKit(*Local().characterCustomize, kit);
    PlayerStats* stats = PlayerStats::Instance();
    ASSERT_TRUE(stats && stats->hunger && stats->thirst);
    // The record keeps whole numbers; since the arrival the needs have ticked once or twice at most.
    for (const auto& [need, left] :
         {std::pair{stats->hunger.get(), hungerLeft}, std::pair{stats->thirst.get(), thirstLeft}}) {
        EXPECT_LE(need->CurrentValue(), std::trunc(left)) << need->Name;
        EXPECT_GE(need->CurrentValue(), std::trunc(left) - 0.4f) << need->Name;
    }
    EXPECT_NEAR(BarFill(pilot, "Hunger"), stats->hunger->CurrentValue() / stats->hunger->maxValue().Value(), 0.002f);
    EXPECT_NEAR(BarFill(pilot, "Thirst"), stats->thirst->CurrentValue() / stats->thirst->maxValue().Value(), 0.002f);
}

}  // namespace
