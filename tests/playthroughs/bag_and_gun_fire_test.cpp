// The gun and the perks of the bag_and_gun playthrough, played as a player plays them in the camp: the rifle is
// tapped on the quick panel and reaches the hands once its cooldown has run, fires at the training dummy while the
// character walks, with flash, sound, reticle and the numbers over the dummy, runs dry and reloads, and a worn rifle
// jams; a perk is learned in the perk window and dragged into a slot. After the game is closed and started again
// the magazines, the wear, the perk in its slot and the skill points are as they were left.
#include "bag_and_gun.h"

#include "pilot/showcase/enter_sector.h"

#include "app/game.h"
#include "core/saves/session_data.h"
#include "engine/input/input_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/text_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "inventory/character_equipment.h"
#include "inventory/equipment_slot.h"
#include "model/items/weapon.h"
#include "model/stats/requirement.h"
#include "npc/npc_stats.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/combat/dummy.h"
#include "player/combat/player_weapon_controller.h"
#include "player/combat/reticle.h"
#include "player/combat/test_hit_percent.h"
#include "player/combat/weapon_shoot.h"
#include "player/perks/perk.h"
#include "player/perks/perk_slot.h"
#include "player/perks/perks_tab.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "player/weapon_views/weapon_flame.h"
#include "player/weapon_views/weapon_prefab.h"
#include "ui/hud/flash_image.h"
#include "world/locations/scene_transaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using greyfen::PlayerFactory;

constexpr const char* kName = "Gunner";
/// Equipment cells (docs/saves.md): the first and the second main weapon.
constexpr std::size_t kMainCell0 = 3, kMainCell1 = 4;
/// Where the character stands to shoot: a few steps east of the training dummy, on open ground.
constexpr const char* kFiringPlace = bag_and_gun::kByTheDummy;

class BagAndGunFire : public bag_and_gun::Camp {
protected:
    pilot::PilotOptions Options(std::string scene = {}) const {
        pilot::PilotOptions options = Camp::Options();
        options.scene = std::move(scene);
        return options;
    }

    /// The prepared save: a third-level stalker with seven skill points, its own kit, and a second rifle worn to
    /// one percent in the second main weapon cell, its magazine full.
    static std::shared_ptr<greyfen::SessionData> PreparedRecord(pilot::Pilot& pilot) {
        auto record = pilot::StalkerRecord(pilot, kName, {1, 1, 1, 1});
        record->level = 3;
        record->stats.SkillPoints = 7;
        greyfen::SessionData::EquipmentData worn;
        worn.Id = "reed";
        worn.enumId = 3;
        worn.Durability = 7;
        worn.MaxDurability = 700;
        greyfen::SessionData::WeaponData magazine;
        magazine.Id = "reed";
        magazine.enumId = 3;
        magazine.CurrentAmmo = 30;
        magazine.Durability = 7;
        magazine.MaxDurability = 700;
        worn.WeaponData = magazine;
        record->equipment->at(kMainCell1) = worn;
        return record;
    }

    /// The prepared save played into the camp, from the title as a fresh game.
    void EnterPrepared(pilot::Pilot& pilot) {
        pilot::EnterSector(pilot, PreparedRecord(pilot));
        pilot.Wait(1);
    }

    /// The game closed by its window and started again; the character is chosen on its card.
    static void ExpectArrivalFromTheMenu(pilot::Pilot& pilot) {
        pilot.Tap("Card0");
        ASSERT_TRUE(WaitFor(
            pilot, [] { return Live("Sector13") && PlayerFactory::LocalCharacter(); }, 60));
        const auto* transaction = Scenes().FindComponent<greyfen::SceneTransaction>(true);
        ASSERT_NE(transaction, nullptr);
        EXPECT_TRUE(WaitFor(
            pilot, [&] { return transaction->PanelAlpha() == 0; }, 8));
        pilot.Wait(1);
    }

    static greyfen::ActiveTool& Hands() {
        greyfen::ActiveTool* hands = Local().ActiveTool.Get();
        if (!hands) throw pilot::PilotError("the character has no hands");
        return *hands;
    }
    static greyfen::WeaponShoot& Shooting() {
        greyfen::WeaponShoot* shooting = Hands().WeaponShoot.Get();
        if (!shooting) throw pilot::PilotError("the hands cannot shoot");
        return *shooting;
    }
    static greyfen::CharacterEquipment& Equipment() {
        greyfen::CharacterEquipment* equipment = Local()._equipment.Get();
        if (!equipment) equipment = Scenes().FindComponent<greyfen::CharacterEquipment>(true);
        if (!equipment) throw pilot::PilotError("the character has no equipment");
        return *equipment;
    }
    static std::shared_ptr<greyfen::Weapon> WeaponIn(std::size_t cell) {
        const auto cells = Equipment().EquipmentSlots();
        if (cell >= cells.size()) throw pilot::PilotError("no equipment cell " + std::to_string(cell));
        return std::dynamic_pointer_cast<greyfen::Weapon>(cells[cell]->GetItem());
    }
    static greyfen::Dummy& TheDummy() {
        auto* dummy = Scenes().FindComponent<greyfen::Dummy>();
        if (!dummy) throw pilot::PilotError("the camp has no training dummy");
        return *dummy;
    }
    static float DummyHealth() { return TheDummy().npcStats->Health()->CurrentValue(); }

    /// The rig that the hands show, or nullptr when none is shown.
    static const greyfen::WeaponPrefab* RigInHands() {
        const auto* controller = Local().Owner().GetComponentInChildren<greyfen::PlayerWeaponController>(true);
        const greyfen::WeaponPrefab* rig = controller ? controller->WeaponPrefab.Get() : nullptr;
        return rig && rig->Owner().ActiveInHierarchy() ? rig : nullptr;
    }
    static bool Shown(pilot::Pilot& pilot, const std::string& path) {
        return pilot.FindObject(path).ActiveInHierarchy();
    }
    static bool ReticleShown() {
        const auto* reticle = Local().Owner().GetComponentInChildren<greyfen::Reticle>(true);
        return reticle && reticle->Shown();
    }
    static std::string AccuracyLabel() {
        const auto* label = Scenes().FindComponent<greyfen::TestHitPercent>(true);
        return label && label->text ? label->text->Text() : std::string();
    }

    static bool TextShown(pilot::Pilot& pilot, const std::function<bool(const std::string&)>& wanted) {
        const auto texts = pilot.Texts();
        return std::any_of(texts.begin(), texts.end(), [&](const pilot::TextInfo& text) { return wanted(text.text); });
    }
    static bool TextShown(pilot::Pilot& pilot, std::string_view wanted) {
        return TextShown(pilot, [&](const std::string& text) { return text == wanted; });
    }
    static std::string TextAt(pilot::Pilot& pilot, std::string_view pathEnd) {
        for (const pilot::TextInfo& text : pilot.Texts())
            if (text.path.size() >= pathEnd.size() && text.path.ends_with(pathEnd)) return text.text;
        return "";
    }

    static int Heard(pilot::Pilot& pilot, std::string_view clip) {
        int heard = 0;
        const nlohmann::json started = pilot.State("sounds");
        for (const auto& [name, count] : started.items())
            if (name.find(clip) != std::string::npos) heard += count.get<int>();
        return heard;
    }

    /// The carry limit that the inventory window's weight line shows, "Weight: 12.3/45".
    static std::string CarryLimitShown(pilot::Pilot& pilot) {
        pilot.Tap("Tabs/Inventory");
        pilot.Wait(0.3);
        const std::string line = TextAt(pilot, "Carry/Weight");
        const auto slash = line.rfind('/');
        return slash == std::string::npos ? line : line.substr(slash + 1);
    }

    static const greyfen::PerkSlot& ActiveSlot(std::size_t index) {
        const greyfen::PerksTab* window = greyfen::PerksTab::Singleton();
        if (!window || index >= window->activePerks.size() || !window->activePerks[index])
            throw pilot::PilotError("no active perk slot " + std::to_string(index));
        return *window->activePerks[index];
    }

    static greyfen::PlayerStats& Stats() {
        greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
        if (!stats) throw pilot::PilotError("no player stats");
        return *stats;
    }
};

TEST_F(BagAndGunFire, TheRifleFromTheQuickPanelFiresWhileWalkingRunsDryReloadsAWornOneJamsAndAllIsKept) {
    float rifleRounds = 0, rifleWear = 0, wornRounds = 0, wornWear = 0, roundsInTotal = 0;
    {
        pilot::Pilot pilot(Options("Title"));
        EnterPrepared(pilot);
        const auto rifle = WeaponIn(kMainCell0);
        const auto worn = WeaponIn(kMainCell1);
        ASSERT_TRUE(rifle && worn);
        ASSERT_EQ(rifle->ID(), "rusty_reed");
        EXPECT_FALSE(Hands().tool);
        EXPECT_FALSE(Shown(pilot, "ControlCanvas/FireButton")) << "empty hands, yet the fire button shows";
        EXPECT_FALSE(Shown(pilot, "ControlCanvas/ReloadButton")) << "empty hands, yet the reload button shows";

        // Out of the camp, the rifle's quick element: its cooldown runs first, and the rifle reaches the hands 2 s
        // later.
        LeaveTheCampToward(pilot, kFiringPlace);
        pilot.Tap("Weapons/Main0/Button");
        pilot.Wait(1);
        EXPECT_FALSE(Hands().tool) << "the rifle reached the hands before its cooldown ended";
        EXPECT_EQ(TextAt(pilot, "Main0/Cooldown/Seconds"), "1");  // the element's own countdown
        pilot.Wait(1.2);
        ASSERT_EQ(Hands().tool, rifle);
        ASSERT_NE(RigInHands(), nullptr);
        EXPECT_EQ(RigInHands()->Weapon->itemName, rifle->itemName);
        EXPECT_TRUE(ReticleShown());
        EXPECT_EQ(TextAt(pilot, "Weapons/Main0/Amount"), "20/20");
        EXPECT_EQ(TextAt(pilot, "ReloadButton/Count"), "80");  // the magazine and the bag's 60

        // Walking west toward the dummy with the fire button held: flashes, shots heard, the numbers over it.
        pilot.WalkTo(kFiringPlace, 15, 0.5f);
        auto* flame = Local().Owner().GetComponentInChildren<greyfen::WeaponFlame>();
        ASSERT_NE(flame, nullptr);
        const float dummyBefore = DummyHealth();
        const int shotsBefore = Heard(pilot, "rifle_shot");
        pilot.Stick(-0.3f, 0, 0);
        pilot.Hold("FireButton");
        int flashesSeen = 0;
        bool numbersSeen = false;
        for (int look = 0; look < 14; ++look) {
            pilot.Wait(0.05);
            if (flame->flameSprite->GetColor().a > 0) ++flashesSeen;
            numbersSeen = numbersSeen || TextShown(pilot, "-10");
        }
        const glm::vec2 walkedTo = Local().Owner().Position();
        pilot.Release("FireButton");
        pilot.ReleaseStick();
        EXPECT_GT(flashesSeen, 0) << "the muzzle flash never showed while firing";
        EXPECT_TRUE(numbersSeen) << "no -10 over the dummy";
        EXPECT_LT(walkedTo.x, 113.7f) << "the character did not walk while firing";
        EXPECT_GE(Heard(pilot, "rifle_shot") - shotsBefore, 3);
        EXPECT_LT(DummyHealth(), dummyBefore);
        EXPECT_LT(rifle->Ammo.x, 20);
        EXPECT_TRUE(ReticleShown());
        EXPECT_FALSE(AccuracyLabel().empty());

        // Held on, it runs dry and reloads from the bag's box by itself; nothing is lost on the way.
        const float total = rifle->GetTotalAmount();
        const int shotsBeforeDry = Heard(pilot, "rifle_shot");
        pilot.Wait(0.3);
        pilot.Hold("FireButton");
        EXPECT_TRUE(WaitFor(
            pilot, [&] { return rifle->Ammo.x == 20 && !Shooting().canShoot; }, 5))
            << "rounds left " << rifle->Ammo.x;
        pilot.Release("FireButton");
        EXPECT_GE(Heard(pilot, "reloadGP"), 1);
        pilot.Wait(2.2);
        EXPECT_TRUE(Shooting().canShoot);
        EXPECT_EQ(rifle->GetTotalAmount(), total - static_cast<float>(Heard(pilot, "rifle_shot") - shotsBeforeDry));

        // A few more shots, then the reload button fills the magazine again.
        pilot.Hold("FireButton");
        pilot.Wait(0.4);
        pilot.Release("FireButton");
        pilot.Wait(0.3);
        ASSERT_LT(rifle->Ammo.x, 20);
        pilot.Tap("ReloadButton");
        EXPECT_EQ(rifle->Ammo.x, 20);
        pilot.Wait(2.2);

        // The worn rifle from the second element jams on most pulls; each jam spends its round.
        pilot.Tap("Weapons/Main1/Button");
        pilot.Wait(2.2);
        ASSERT_EQ(Hands().tool, worn);
        EXPECT_EQ(RigInHands()->Weapon->itemName, worn->itemName);
        int jams = 0;
        for (int pull = 0; pull < 10; ++pull) {
            const float before = worn->Ammo.x;
            const int bolts = Heard(pilot, "BoltSound");
            pilot.Tap("FireButton");
            pilot.Wait(0.3);
            if (Heard(pilot, "BoltSound") > bolts) {
                ++jams;
                EXPECT_EQ(worn->Ammo.x, before - 1);
                EXPECT_FALSE(Shooting().IsFiring());
            }
        }
        EXPECT_GT(jams, 3);

        rifleRounds = rifle->Ammo.x;
        rifleWear = rifle->Durability;
        wornRounds = worn->Ammo.x;
        wornWear = worn->Durability;
        roundsInTotal = rifle->GetTotalAmount() - rifle->Ammo.x;
        EXPECT_LT(rifleWear, 350);
        EXPECT_LT(wornWear, 7);
        CloseTheGame(pilot);
    }

    pilot::Pilot pilot(Options());
    ExpectArrivalFromTheMenu(pilot);
    const auto rifle = WeaponIn(kMainCell0);
    const auto worn = WeaponIn(kMainCell1);
    ASSERT_TRUE(rifle && worn);
    EXPECT_EQ(rifle->Ammo.x, rifleRounds);
    EXPECT_EQ(rifle->Durability, rifleWear);
    EXPECT_EQ(worn->Ammo.x, wornRounds);
    EXPECT_EQ(worn->Durability, wornWear);
    EXPECT_EQ(rifle->GetTotalAmount() - rifle->Ammo.x, roundsInTotal);
}

TEST_F(BagAndGunFire, APerkLearnedInItsWindowAndDraggedIntoASlotActsAndStaysAfterARestart) {
    std::string bareLimit, camelLimit;
    {
        pilot::Pilot pilot(Options("Title"));
        EnterPrepared(pilot);
        pilot.Tap("InventoryButton");
        pilot.Wait(0.5);
        bareLimit = CarryLimitShown(pilot);
        pilot.Tap("Tabs/Perks");
        pilot.Wait(1);  // the slots' first refresh
        ASSERT_EQ(Stats().SkillPoints, 7);

        // The camel's card, then its study button: five of the seven points are spent.
        pilot.Tap("Grid/Camel");
        pilot.Wait(0.3);
        pilot.Tap("PerkPopup/Window/Buttons/Main");
        pilot.Wait(0.3);
        EXPECT_EQ(Stats().SkillPoints, 2);
        EXPECT_GE(Heard(pilot, "Educated"), 1);
        // A second card of the learned perk offers no study and charges nothing.
        pilot.Tap("Grid/Camel");
        pilot.Wait(0.3);
        EXPECT_TRUE(TextShown(pilot, "Learned. Drag it into a free slot to put it to work."));
        // The card's frame pulses as the card opens, then stands in its own colour.
        const engine::UiImage* frame = nullptr;
        for (const auto* flash : engine::Engine::Current().Scenes().FindComponents<greyfen::FlashImage>())
            if (flash->Owner().ActiveInHierarchy()) frame = flash->Owner().GetComponent<engine::UiImage>();
        ASSERT_NE(frame, nullptr);
        float dimmest = 1;
        for (int frameCount = 0; frameCount < 30; ++frameCount) {
            pilot.Frames(1);
            dimmest = std::min(dimmest, frame->GetColor().a);
        }
        EXPECT_LT(dimmest, 0.5f);
        pilot.Wait(1.5);
        EXPECT_EQ(frame->GetColor().a, 1);
        EXPECT_THROW(pilot.Tap("PerkPopup/Window/Buttons/Main"), pilot::PilotError);
        EXPECT_EQ(Stats().SkillPoints, 2);
        pilot.Tap("PerkPopup/Window/Buttons/Second");
        pilot.Wait(0.6);  // learned perks may be picked up after the next refresh

        // Learned is not yet active: it acts once it is dragged into an active slot.
        EXPECT_FALSE(Stats().CheckPerk("Camel"));
        pilot.Drag("Grid/Camel", "Base/Slot1");
        pilot.Wait(0.3);
        EXPECT_TRUE(Stats().CheckPerk("Camel"));
        ASSERT_TRUE(ActiveSlot(1).perk);
        EXPECT_EQ(ActiveSlot(1).perk->namekey, "Camel");
        camelLimit = CarryLimitShown(pilot);
        EXPECT_NE(camelLimit, bareLimit) << "the camel carries no more";

        pilot.Tap("Device/Close");
        pilot.Wait(0.3);
        CloseTheGame(pilot);
    }

    pilot::Pilot pilot(Options());
    ExpectArrivalFromTheMenu(pilot);
    EXPECT_EQ(Stats().SkillPoints, 2);
    EXPECT_TRUE(Stats().CheckPerk("Camel"));
    pilot.Tap("InventoryButton");
    pilot.Wait(0.5);
    EXPECT_EQ(CarryLimitShown(pilot), camelLimit);
    pilot.Tap("Tabs/Perks");
    pilot.Wait(1);
    ASSERT_TRUE(ActiveSlot(1).perk);
    EXPECT_EQ(ActiveSlot(1).perk->namekey, "Camel");
    EXPECT_FALSE(ActiveSlot(0).perk);
}

}  // namespace
