// The bag in the camp with real content, as a player handles it: drags move, merge, swap, equip and unequip,
// a stack is split with the amount dialog, the tooltip tells what an item is, the armour worn shows on the
// character, on the window's doll and in the statistics, an overloaded character stands still, a sight goes
// onto the rifle and shows on its icon and in the hands, comes off again and the rifle is unloaded, and food,
// drink, medicine, a book and a magazine each do what they say. After the game is closed and started again,
// everything is where it was left.
#include "bag_and_gun.h"

#include "pilot/showcase/enter_sector.h"

#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "inventory/amount_dialog/item_separation_menu.h"
#include "model/items/chest.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"
#include "model/stats/limited_stat.h"
#include "model/stats/requirement.h"
#include "player/appearance/character_customize.h"
#include "player/appearance/simple_customize.h"
#include "player/combat/player_weapon_controller.h"
#include "player/stats/player_stats.h"
#include "player/stats/skill_exp.h"
#include "player/weapon_views/weapon_prefab.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <string>

namespace {

using greyfen::EquipmentType;

constexpr const char* kName = "Brin";

class BagAndGun : public bag_and_gun::Camp {
protected:
    /// A new stalker in the camp with the class's kit, the bag window open.
    void Enter(pilot::Pilot& pilot) {
        pilot::EnterSector(pilot, pilot::StalkerRecord(pilot, kName, {1, 2, 1, 2}));
        // The kit: 60 rifle rounds, 24 pistol rounds, 3 bandages, 2 hardtack, 2 water and a battery.
        ASSERT_EQ(Holds(Cell(0)), "ammo_r56 x60");
        ASSERT_EQ(Holds(Cell(1)), "ammo_p9 x24");
        pilot.Tap("InventoryButton");
        pilot.Wait(0.3);
    }

    /// The game started again: the character's card in the menu, into the camp, the bag window open.
    static void Resume(pilot::Pilot& pilot) {
        PlayTheFirstCard(pilot);
        pilot.Tap("InventoryButton");
        pilot.Wait(0.3);
    }

    /// The text shown at the end of a path, or "" when none is shown there.
    static std::string Shown(pilot::Pilot& pilot, std::string_view pathEnd) {
        for (const auto& text : pilot.Texts())
            if (text.path.ends_with(pathEnd)) return text.text;
        return {};
    }
    static bool ShowsText(pilot::Pilot& pilot, std::string_view part) {
        for (const auto& text : pilot.Texts())
            if (text.text.find(part) != std::string::npos) return true;
        return false;
    }

    static int Heard(pilot::Pilot& pilot, const std::string& clip) {
        const nlohmann::json started = pilot.State("sounds");
        return started.contains(clip) ? started[clip].get<int>() : 0;
    }

    /// Whether a doll shows the worn pieces of the chest and the helmet that the equipment holds (a helmet by
    /// its worn sprite, a chest by its own piece); an empty head shows no helmet.
    static void ExpectDressedAsWorn(const greyfen::SimpleCustomize& doll) {
        const auto shows = [&doll](EquipmentType kind, const engine::Sprite* piece) {
            for (const engine::SpriteRenderer* renderer : doll.GetRenderersByItemType(kind))
                if (renderer && renderer->GetSprite().get() == piece) return true;
            return false;
        };
        const auto* chest = dynamic_cast<const greyfen::Chest*>(Worn(EquipmentType::Chest).GetItem().get());
        ASSERT_NE(chest, nullptr);
        EXPECT_TRUE(shows(EquipmentType::Chest, chest->ChestSprite.get())) << doll.Owner().Path();
        if (const auto* helmet =
                dynamic_cast<const greyfen::WearableItem*>(Worn(EquipmentType::Helmet).GetItem().get())) {
            EXPECT_TRUE(shows(EquipmentType::Helmet, helmet->GetWornSprite().get())) << doll.Owner().Path();
        } else {
            for (const engine::SpriteRenderer* renderer : doll.GetRenderersByItemType(EquipmentType::Helmet))
                EXPECT_FALSE(renderer && renderer->GetSprite() && renderer->Owner().ActiveInHierarchy())
                    << doll.Owner().Path() << " still wears a helmet";
        }
    }
    static greyfen::SimpleCustomize& WindowDoll(pilot::Pilot& pilot) {
        auto* doll = pilot.FindObject("Windows/Inventory").GetComponentInChildren<greyfen::SimpleCustomize>(true);
        if (!doll) throw pilot::PilotError("the inventory window has no doll");
        return *doll;
    }

    /// The first bag cell that holds the item, or -1.
    static int CellHolding(const std::string& id) {
        for (std::size_t i = 0; i < 40; ++i)
            if (Cell(i).HasItem() && Cell(i).GetItem()->ID() == id) return static_cast<int>(i);
        return -1;
    }
    static int RoundsInBag(const std::string& id) {
        int rounds = 0;
        for (std::size_t i = 0; i < 44; ++i)
            if (Cell(i).HasItem() && Cell(i).GetItem()->ID() == id) rounds += Cell(i).Amount();
        return rounds;
    }

    /// Closes the window and pushes the stick east for a second: how far the character went.
    static float WalkedWithTheWindowClosed(pilot::Pilot& pilot) {
        pilot.Tap("Device/Close");
        pilot.Wait(0.3);
        const glm::vec2 from = Local().Owner().Position();
        pilot.Stick(1, 0, 1);
        pilot.Frames(2);
        return glm::distance(Local().Owner().Position(), from);
    }

    static void CloseTooltip(pilot::Pilot& pilot) {
        pilot.Tap("ItemTooltip/Window/Close");
        pilot.Wait(0.2);
    }
    /// Opens a cell's tooltip and presses its use button.
    static void Use(pilot::Pilot& pilot, std::size_t cell) {
        pilot.Tap(CellName(cell));
        pilot.Wait(0.2);
        pilot.Tap("ItemTooltip/Window/Buttons/Use");
        pilot.Wait(0.5);
    }
};

TEST_F(BagAndGun, DragsMoveMergeSwapEquipAndUnequipAStackSplitsAndAllIsKeptAfterARestart) {
    std::vector<std::string> left;
    {
        pilot::Pilot pilot(Options());
        Enter(pilot);
        Put(Cell(6), "flak_vest");
        Put(Cell(7), "gasmask");
        Put(Cell(9), "ammo_r56", 20);
        Put(Cell(10), "ammo_r56", 30);
        Put(Cell(11), "ammo_p9", 50);
        pilot.Frames(1);
        const std::string oldChest = Worn(EquipmentType::Chest).GetItem()->ID();
        const std::string oldHelmet = Worn(EquipmentType::Helmet).GetItem()->ID();

        // Move into an empty cell; merge two stacks; merge past the stack's limit (60), the rest staying.
        pilot.Drag(CellName(3), CellName(20));
        EXPECT_EQ(Holds(Cell(3)), "");
        EXPECT_EQ(Holds(Cell(20)), "hardtack x2");
        pilot.Drag(CellName(9), CellName(10));
        EXPECT_EQ(Holds(Cell(9)), "");
        EXPECT_EQ(Holds(Cell(10)), "ammo_r56 x50");
        pilot.Drag(CellName(11), CellName(1));
        EXPECT_EQ(Holds(Cell(1)), "ammo_p9 x60");
        EXPECT_EQ(Holds(Cell(11)), "ammo_p9 x14");
        EXPECT_EQ(Shown(pilot, "Cell11/Count"), "14");
        // A full stack onto another full one swaps nothing in amount; two different items swap places.
        pilot.Drag(CellName(2), CellName(4));
        EXPECT_EQ(Holds(Cell(2)), "water x2");
        EXPECT_EQ(Holds(Cell(4)), "bandage x3");

        // Equip by dragging onto the worn cell: the vest goes on, the old chest comes into the bag cell.
        pilot.Drag(CellName(6), "Slots/Chest");
        EXPECT_EQ(Holds(Worn(EquipmentType::Chest)), "flak_vest x1");
        EXPECT_EQ(Holds(Cell(6)), oldChest + " x1");
        // Unequip by dragging the helmet into the bag, then wear the gas mask instead.
        pilot.Drag("Slots/Helmet", CellName(21));
        EXPECT_EQ(Holds(Worn(EquipmentType::Helmet)), "");
        EXPECT_EQ(Holds(Cell(21)), oldHelmet + " x1");
        ASSERT_TRUE(Local().characterCustomize);
        pilot.Wait(0.5);  // the window's doll dresses after its carried weapons
        ExpectDressedAsWorn(*Local().characterCustomize);
        ExpectDressedAsWorn(WindowDoll(pilot));
        pilot.Tap("Tabs/Statistics");
        pilot.Wait(0.3);
        EXPECT_EQ(Shown(pilot, "Figure/Head/Value"), "0");
        EXPECT_EQ(Shown(pilot, "Figure/Body/Value"), "14");  // the vest's physical armour
        pilot.Tap("Tabs/Inventory");
        pilot.Wait(0.3);
        pilot.Drag(CellName(7), "Slots/Helmet");
        EXPECT_EQ(Holds(Worn(EquipmentType::Helmet)), "gasmask x1");
        EXPECT_EQ(Holds(Cell(7)), "");
        pilot.Wait(0.5);
        ExpectDressedAsWorn(*Local().characterCustomize);
        ExpectDressedAsWorn(WindowDoll(pilot));
        pilot.Tap("Tabs/Statistics");
        pilot.Wait(0.3);
        EXPECT_EQ(Shown(pilot, "Figure/Head/Value"), "3");   // the gas mask's
        EXPECT_EQ(Shown(pilot, "Figure/Body/Value"), "14");  // the vest's physical armour
        pilot.Tap("Tabs/Inventory");
        pilot.Wait(0.3);

        // The tooltip of the rifle rounds: name, quality, and the stack's weight, price and amount.
        pilot.Tap(CellName(0));
        pilot.Wait(0.2);
        EXPECT_EQ(Shown(pilot, "ItemTooltip/Window/Name"), "5.6 mm rifle rounds");
        EXPECT_TRUE(ShowsText(pilot, "Quality: Common"));
        const std::string values = Shown(pilot, "WeightAndPrice/Values");
        EXPECT_NE(values.find("0.72 kg"), std::string::npos) << values;
        EXPECT_NE(values.find("720"), std::string::npos) << values;
        EXPECT_NE(values.find(">60<"), std::string::npos) << values;
        // Split: the dialog offers 1 to 59; the slider pulled to about a quarter moves that many into the
        // first free cell.
        pilot.Tap("ItemTooltip/Window/Buttons/Split");
        pilot.Wait(0.2);
        EXPECT_EQ(Shown(pilot, "Amount/Count"), "1");
        engine::CanvasRect track;
        for (const auto& control : pilot.Controls())
            if (control.path.ends_with("Amount/Slider")) track = control.rect;
        ASSERT_GT(track.Size().x, 0);
        const glm::vec2 quarter{track.min.x + track.Size().x * 0.25f, track.Center().y};
        pilot.Drag("Amount/Slider", std::to_string(quarter.x) + "," + std::to_string(quarter.y), 0.3);
        const int chosen = std::stoi(Shown(pilot, "Amount/Count"));
        EXPECT_GT(chosen, 5);
        EXPECT_LT(chosen, 25);
        pilot.Tap("Buttons/Confirm");
        pilot.Wait(0.2);
        EXPECT_EQ(Holds(Cell(0)), "ammo_r56 x" + std::to_string(60 - chosen));
        EXPECT_EQ(Holds(Cell(3)), "ammo_r56 x" + std::to_string(chosen));  // the first free cell
        EXPECT_NE(Cell(0).GetItem().get(), Cell(3).GetItem().get());
        CloseTooltip(pilot);

        left = Everything();
        pilot.Tap("Device/Close");
        pilot.Wait(0.5);
        CloseTheGame(pilot);
    }
    pilot::Pilot pilot(Options());
    Resume(pilot);
    EXPECT_EQ(Everything(), left);
    ExpectDressedAsWorn(*Local().characterCustomize);
    ExpectDressedAsWorn(WindowDoll(pilot));
}

TEST_F(BagAndGun, AnOverloadedCharacterCannotWalkUntilItDropsTheLoad) {
    pilot::Pilot pilot(Options());
    Enter(pilot);
    for (std::size_t cell : {6, 7, 8}) Put(Cell(cell), "bulwark_suit");  // 11 kg each
    pilot.Frames(1);
    EXPECT_TRUE(Controller().characterInventory->IsOverweight);
    EXPECT_LT(WalkedWithTheWindowClosed(pilot), 0.05f);

    // Two suits into the bin: the character walks again.
    pilot.Tap("InventoryButton");
    pilot.Wait(0.3);
    for (std::size_t cell : {7, 8}) {
        pilot.Tap(CellName(cell));
        pilot.Wait(0.2);
        pilot.Tap("ItemTooltip/Window/Buttons/Bin");
        pilot.Wait(0.2);
        EXPECT_EQ(Holds(Cell(cell)), "");
    }
    EXPECT_FALSE(Controller().characterInventory->IsOverweight);
    EXPECT_GT(WalkedWithTheWindowClosed(pilot), 0.5f);
}

TEST_F(BagAndGun, ASightShowsOnTheRiflesIconAndInTheHandsComesOffAndTheRifleUnloads) {
    pilot::Pilot pilot(Options());
    Enter(pilot);
    Put(Cell(8), "sight_reflex");
    auto rifle = std::dynamic_pointer_cast<greyfen::Weapon>(Worn(EquipmentType::MainWeapon).GetItem());
    ASSERT_TRUE(rifle);
    rifle->Ammo.x = rifle->Ammo.y;
    const int loaded = static_cast<int>(rifle->Ammo.x);
    ASSERT_GT(loaded, 0);
    const auto bareIcon = rifle->Icon();

    pilot.Drag(CellName(8), "Slots/MainWeapon0");
    pilot.Wait(0.3);
    ASSERT_TRUE(rifle->Sight);
    EXPECT_EQ(rifle->Sight->ID(), "sight_reflex");
    EXPECT_EQ(Holds(Cell(8)), "");
    EXPECT_NE(rifle->Icon(), bareIcon) << "the icon was not drawn again with the sight";
    const auto sightedIcon = rifle->Icon();
    const auto* cellImage = pilot.FindObject("Slots/MainWeapon0/Icon").GetComponent<engine::UiImage>();
    ASSERT_NE(cellImage, nullptr);
    EXPECT_EQ(cellImage->GetSprite(), sightedIcon);
    // Taken into the hands from the quick panel out of the camp, the rifle shows its sight there.
    pilot.Tap("Device/Close");
    pilot.Wait(0.3);
    LeaveTheCampToward(pilot, bag_and_gun::kByTheDummy);
    pilot.Tap("QuickPanels/Weapons/Main0/Button");
    pilot.Wait(2.5);
    auto* hands = Local().Owner().GetComponentInChildren<greyfen::PlayerWeaponController>(true);
    ASSERT_NE(hands, nullptr);
    ASSERT_TRUE(hands->WeaponPrefab && hands->WeaponPrefab->SightSprite);
    EXPECT_EQ(hands->WeaponPrefab->ID, rifle->ID());
    EXPECT_EQ(hands->WeaponPrefab->SightSprite->GetSprite(), rifle->Sight->SpriteOnWeapon);
    pilot.Tap("InventoryButton");
    pilot.Wait(0.3);
    // The fitting sound is one of two, drawn from the game's shared random stream.
    EXPECT_GT(Heard(pilot, "game/items/GunModification_0") + Heard(pilot, "game/items/GunModification_1"), 0);

    // Off again through the rifle's tooltip, its sight button and the sight's detach button.
    pilot.Tap("Slots/MainWeapon0");
    pilot.Wait(0.2);
    EXPECT_TRUE(ShowsText(pilot, "+Reflex"));
    pilot.Tap("WeaponModules/Sight");
    pilot.Wait(0.2);
    pilot.Tap("ItemTooltip/Window/Buttons/Detach");
    pilot.Wait(0.5);
    EXPECT_FALSE(rifle->Sight);
    const int sightCell = CellHolding("sight_reflex");
    EXPECT_GE(sightCell, 0);
    EXPECT_NE(rifle->Icon(), sightedIcon);
    EXPECT_EQ(cellImage->GetSprite(), rifle->Icon());
    // The changed rifle has left the hands, and its quick element is no longer framed.
    const auto* quickFrame = pilot.FindObject("QuickPanels/Weapons/Main0/Frame").GetComponent<engine::UiImage>();
    ASSERT_NE(quickFrame, nullptr);
    EXPECT_EQ(Controller().characterEquipment->activeWeaponSlot(), nullptr);
    EXPECT_FALSE(quickFrame->Enabled());

    // Unload: the loaded rounds go into the bag.
    const int roundsBefore = RoundsInBag("ammo_r56");
    pilot.Tap("ItemTooltip/Window/Buttons/Unload");
    pilot.Wait(0.2);
    EXPECT_EQ(rifle->Ammo.x, 0);
    EXPECT_EQ(RoundsInBag("ammo_r56"), roundsBefore + loaded);
    EXPECT_TRUE(ShowsText(pilot, "0/" + std::to_string(static_cast<int>(rifle->Ammo.y))));
    EXPECT_GT(Heard(pilot, "game/items/BoltSound"), 0);

    // Back in the hands, loaded there and unloaded again: the changed rifle leaves the hands with its frame.
    pilot.Tap("ItemTooltip/Window/Close");
    pilot.Wait(0.2);
    pilot.Tap("Device/Close");
    pilot.Wait(0.3);
    EXPECT_FALSE(quickFrame->Enabled());
    pilot.Tap("QuickPanels/Weapons/Main0/Button");
    pilot.Wait(2.5);
    ASSERT_EQ(Controller().characterEquipment->activeWeaponSlot(), &Worn(EquipmentType::MainWeapon));
    EXPECT_TRUE(quickFrame->Enabled());
    pilot.Tap("ReloadButton");
    pilot.Wait(2.5);
    ASSERT_GT(rifle->Ammo.x, 0);
    pilot.Tap("InventoryButton");
    pilot.Wait(0.3);
    pilot.Tap("Slots/MainWeapon0");
    pilot.Wait(0.2);
    pilot.Tap("ItemTooltip/Window/Buttons/Unload");
    pilot.Wait(0.2);
    EXPECT_EQ(rifle->Ammo.x, 0);
    EXPECT_EQ(Controller().characterEquipment->activeWeaponSlot(), nullptr);
    EXPECT_FALSE(quickFrame->Enabled());
    pilot.Tap("ItemTooltip/Window/Close");
    pilot.Wait(0.2);
    pilot.Tap("Device/Close");
    pilot.Wait(2.5);
    EXPECT_FALSE(quickFrame->Enabled());
    EXPECT_EQ(Controller().characterEquipment->activeWeaponSlot(), nullptr);
}

TEST_F(BagAndGun, FoodDrinkMedicineABookAndAMagazineDoWhatTheySayAndAreKeptAfterARestart) {
    float medicineMaximum = 0;
    int medicineExp = 0;
    {
        pilot::Pilot pilot(Options());
        Enter(pilot);
        Put(Cell(10), "book_triage");
        Put(Cell(11), "mag_medicine");
        Put(Cell(12), "tea", 2);
        Put(Cell(13), "first_aid_kit");
        greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
        ASSERT_NE(stats, nullptr);
        stats->hunger->SetCurrentValue(40);
        stats->thirst->SetCurrentValue(40);
        stats->Health()->SetCurrentValue(20);
        pilot.Frames(1);

        // Hardtack: hunger +15, thirst -3, one fewer, the eating sound.
        Use(pilot, 3);
        EXPECT_NEAR(stats->hunger->CurrentValue(), 55, 0.5f);
        EXPECT_NEAR(stats->thirst->CurrentValue(), 37, 0.5f);
        EXPECT_EQ(Holds(Cell(3)), "hardtack x1");
        EXPECT_GT(Heard(pilot, "items/eat"), 0);
        pilot.Wait(4);  // one use every 4 s
        const float thirstBefore = stats->thirst->CurrentValue();
        Use(pilot, 4);
        EXPECT_GT(stats->thirst->CurrentValue(), thirstBefore + 5);
        EXPECT_EQ(Holds(Cell(4)), "water x1");
        EXPECT_GT(Heard(pilot, "items/drink"), 0);
        pilot.Wait(4);
        Use(pilot, 13);
        EXPECT_GE(stats->Health()->CurrentValue(), 80);  // +60, and a little regeneration since
        EXPECT_EQ(Holds(Cell(13)), "");
        EXPECT_GT(Heard(pilot, "items/bandage"), 0);
        pilot.Wait(4);

        // The magazine raises the medicine skill's maximum for good and tells so.
        const float maximumBefore = stats->medicine->maxValue.Value();
        Use(pilot, 11);
        EXPECT_FLOAT_EQ(stats->medicine->maxValue.Value(), maximumBefore + 10);
        EXPECT_EQ(Holds(Cell(11)), "");
        EXPECT_FALSE(greyfen::LoadResources::CurrentSessionData()->Magazines.empty());
        EXPECT_GT(Heard(pilot, "game/interface/ExpBooster"), 0);
        pilot.Tap("InfoPopup/Window/Buttons/Main");
        pilot.Wait(0.2);

        // The book is read over time: medicine experience grows while the reading lasts.
        const int expBefore = stats->medicineExp->Exp();
        Use(pilot, 10);
        EXPECT_FALSE(pilot.FindObject("Windows/Inventory").ActiveInHierarchy());
        EXPECT_FALSE(pilot.FindObject("ControlCanvas").ActiveInHierarchy());
        pilot.Wait(3);
        EXPECT_GT(stats->medicineExp->Exp(), expBefore);
        pilot.Tap("StopReading");
        EXPECT_TRUE(pilot.FindObject("ControlCanvas").ActiveInHierarchy());
        pilot.Wait(0.5);
        medicineMaximum = stats->medicine->maxValue.Value();
        medicineExp = stats->medicineExp->Exp();
        CloseTheGame(pilot);
    }
    pilot::Pilot pilot(Options());
    Resume(pilot);
    greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
    ASSERT_NE(stats, nullptr);
    EXPECT_FLOAT_EQ(stats->medicine->maxValue.Value(), medicineMaximum);
    EXPECT_EQ(stats->medicineExp->Exp(), medicineExp);
    EXPECT_EQ(Holds(Cell(3)), "hardtack x1");
    EXPECT_EQ(Holds(Cell(13)), "");
    EXPECT_EQ(CellHolding("mag_medicine"), -1);
}

}  // namespace
