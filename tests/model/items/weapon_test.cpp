/*
 * Checks weapons and the detector against JSON content: authored stats, the modifiers of fitted
 * modules, the lock that stops firing during a swap, ammunition counts and battery reloads. The
 * lock and the trigger state follow static global events, so the tests raise those events by hand
 * and watch both the effect and the number of listeners. Weapons read the inventory through the
 * tool that holds them, which is why the counting and reload tests put the item into the tool
 * first. The detector tests build on the weapon fixture and also capture the lines shown in the
 * log.
 */
#include "model/items/weapon.h"
#include "core/events/global_events.h"
#include "core/text/localize.h"
#include "model/items/character_fixture.h"
#include "model/items/detector.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/stats/modifiable_stat.h"
#include "support/shown_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

// Provides two kinds of ammunition, two modules and a pistol with and without them, plus a shot
// counter for the shooting's use event.
class WeaponTest : public testing_support::CharacterTest {
protected:
    WeaponTest() {
        content.Write("items/ammo/b9.json", R"({"type": "Ammo", "id": "b9", "itemName": "9x18", "Category": "Ammo",
            "maximumStacks": 60})");
        // Differs from the pistol's ammunition in id and name, so it can show that foreign stacks
        // are left out of the count.
        content.Write("items/ammo/other.json", R"({"type": "Ammo", "id": "other", "itemName": "5x45",
            "Category": "Ammo", "maximumStacks": 60})");
        content.Write("items/sight.json", R"({"type": "SightModule", "id": "sight", "Weight": 0.3, "SellPrice": 40,
            "BuyPrice": 100, "WeaponHandling": {"BaseValue": 10, "CurrentValue": 10},
            "Accuracy": {"BaseValue": 5, "CurrentValue": 5}, "AdditionalDistance": {"BaseValue": 2, "CurrentValue": 2}})");
        content.Write("items/launcher.json", R"({"type": "LauncherModule", "id": "launcher", "Weight": 1.2,
            "SellPrice": 60, "BuyPrice": 150, "WeaponHandling": {"BaseValue": -5, "CurrentValue": -5},
            "Accuracy": {"BaseValue": 3, "CurrentValue": 3}})");
        content.Write("items/pm.json", R"({"type": "AdditiveWeapon", "id": "pm", "itemName": "PM", "Type": "Pistol",
            "BaseWeight": 1, "BaseSellPrice": 100, "BaseBuyPrice": 300, "hitPercent": 75, "BaseHandling": 50,
            "WeaponRange": 6, "ammoType": "items/ammo/b9.json", "Ammo": [12, 8]})");
        // Inherits the rest from pm.json through "base", so both pistols share the stats 75, 50
        // and 6 that the tests start from.
        content.Write("items/pm_modded.json", R"({"base": "items/pm.json", "id": "pm_modded",
            "Sight": "items/sight.json", "Launcher": "items/launcher.json"})");
    }
    ~WeaponTest() override {
        // The events are static and outlive the test, so the listeners added by weapons and
        // shooting during it are dropped here.
        GlobalEvents::OnCantShoot.Clear();
        GlobalEvents::OnCanShoot.Clear();
    }

public:
    // Public because the tests are derived classes that name it as &WeaponTest::CountShot, which
    // C++ refuses for a protected member.
    void CountShot() { ++shots; }

protected:
    int shots = 0;
};

// The sight and launcher are already fitted in the file, but their modifiers are not on the stats
// until UpdateCurrentModules runs, so a fresh copy shows the bare numbers. The miss chance is the
// rest of the hit chance: 100 - 75 = 25.
TEST_F(WeaponTest, ANewWeaponHasItsAuthoredStatsWithoutModifiers) {
    const auto weapon = content.Copy<Weapon>("items/pm_modded.json");
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->EquipmentType(), EquipmentType::AdditiveWeapon);
    EXPECT_FLOAT_EQ(weapon->Accuracy->Value(), 75);
    EXPECT_FLOAT_EQ(weapon->HandlingStat->Value(), 50);
    EXPECT_FLOAT_EQ(weapon->RangeStat->Value(), 6);
    EXPECT_TRUE(weapon->Accuracy->statModifiers().empty());
    EXPECT_FLOAT_EQ(weapon->missPercent, 25);
    EXPECT_FLOAT_EQ(weapon->currentHitPercent, 75);
    // A copy has stats of its own.
    const auto other = std::dynamic_pointer_cast<Weapon>(weapon->GetCopy());
    // With shared stat objects, a module fitted to one copy would alter the other too.
    EXPECT_NE(other->Accuracy, weapon->Accuracy);
}

TEST_F(WeaponTest, ModulesPutTheirModifiersOnTheWeaponAndAddWeightAndPricesOnce) {
    const auto weapon = content.Copy<Weapon>("items/pm_modded.json");
    // The second pass must give the same numbers as the first: the update starts from the base
    // values again instead of adding to its last result.
    for (int pass = 0; pass < 2; ++pass) {
        weapon->UpdateCurrentModules();
        // Handling is 50 + 10 - 5 = 55, accuracy 75 + 5 + 3 = 83 and range 6 + 2 = 8, as the
        // launcher has no range of its own. Weight is 1 + 0.3 + 1.2, the selling price 100 + 40 +
        // 60 and the buying price 300 + 100 + 150.
        EXPECT_FLOAT_EQ(weapon->HandlingStat->Value(), 55);
        EXPECT_FLOAT_EQ(weapon->Accuracy->Value(), 83);
        EXPECT_FLOAT_EQ(weapon->RangeStat->Value(), 8);
        EXPECT_FLOAT_EQ(weapon->Weight, 2.5f);
        EXPECT_EQ(weapon->SellPrice, 200);
        EXPECT_EQ(weapon->BuyPrice, 550);
    }
    // Removing a module takes effect with the next update, which also lifts its penalty: handling
    // goes back to 50 + 10 = 60.
    weapon->Launcher.reset();
    weapon->UpdateCurrentModules();
    EXPECT_FLOAT_EQ(weapon->HandlingStat->Value(), 60);
    EXPECT_FLOAT_EQ(weapon->Weight, 1.3f);
}

TEST_F(WeaponTest, TheSwapLockHoldsFromCannotShootToCanShootAndUsesAddNoListeners) {
    // The cast gives the object the same type as the class of the member function, since inside a
    // test this points to a derived class.
    shooting->OnUse.Add(static_cast<WeaponTest*>(this), &WeaponTest::CountShot);
    const auto weapon = content.Copy<Weapon>("items/pm.json");
    weapon->Use(*tool);
    EXPECT_EQ(shots, 1);
    // The first use starts the listening (the weapon's and the shooting's); later ones add nothing. The raise
    // drops listeners left by objects that are gone.
    GlobalEvents::SendOnCantShoot(4, true);
    const std::size_t listening = GlobalEvents::OnCantShoot.ListenerCount();
    // Five uses under the lock must neither fire nor subscribe again; one extra listener per use
    // would make the count grow with every shot.
    for (int i = 0; i < 5; ++i) weapon->Use(*tool);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(GlobalEvents::OnCantShoot.ListenerCount(), listening);
    GlobalEvents::SendOnCanShoot();
    weapon->Use(*tool);
    EXPECT_EQ(shots, 2);
}

// The lock belongs to the single object and is not among the things a copy takes over. A copy that
// started locked would refuse its first use, although its source had been the one swapping.
TEST_F(WeaponTest, ACopyMadeDuringTheSwapLockStartsFree) {
    shooting->OnUse.Add(static_cast<WeaponTest*>(this), &WeaponTest::CountShot);
    const auto weapon = content.Copy<Weapon>("items/pm.json");
    weapon->Use(*tool);
    GlobalEvents::SendOnCantShoot(4, true);
    ASSERT_TRUE(weapon->IsSwapping());
    const auto copy = std::dynamic_pointer_cast<Weapon>(weapon->GetCopy());
    EXPECT_FALSE(copy->IsSwapping());
    copy->Use(*tool);
    EXPECT_EQ(shots, 2);
}

TEST_F(WeaponTest, TheFireButtonsReleaseReachesALiveCopyAndAGoneCopyStopsListening) {
    const auto weapon = content.Copy<Weapon>("items/pm.json");
    // Set directly, without a use before it, so the weapon must be listening for the release from
    // the time it was copied.
    weapon->IsShooting = true;
    GlobalEvents::SendOnFireButtonUp();
    EXPECT_FALSE(weapon->IsShooting);
    // Counted again after the second copy's scope has closed, with no raise in between, so the
    // destruction itself has to take the listener away.
    const std::size_t listening = GlobalEvents::OnFireButtonUp.ListenerCount();
    { const auto second = content.Copy<Weapon>("items/pm.json"); }
    EXPECT_EQ(GlobalEvents::OnFireButtonUp.ListenerCount(), listening);
}

TEST_F(WeaponTest, TotalAmmunitionCountsTheLoadedRoundsAndMatchingStacksOnly) {
    const auto weapon = content.Copy<Weapon>("items/pm.json");
    EXPECT_FLOAT_EQ(weapon->GetTotalAmount(), 12);  // the loaded rounds alone
    tool->SetItem(weapon);
    Put(0, "items/ammo/b9.json", 30);
    Put(2, "items/ammo/other.json", 40);
    Put(6, "items/ammo/b9.json", 7);  // a usable-items slot
    EXPECT_EQ(weapon->GetSlotsWithAmmoInInventory().size(), 2u);
    // 12 loaded + 30 + 7 = 49. The 40 rounds of the other kind are left out, and so is the second
    // number of the pistol's Ammo.
    EXPECT_FLOAT_EQ(weapon->GetTotalAmount(), 49);
}

class DetectorTest : public WeaponTest {
protected:
    DetectorTest() {
        // The battery is matched by itemName, "Cell", which is what the detector's BatteryType
        // holds; the id is written in lower case and would not match.
        content.Write("items/cell.json", R"({"type": "Stuff", "id": "cell", "itemName": "Cell", "IsBattery": true,
            "maximumStacks": 5})");
        // Has a full charge but no battery, and these are two separate conditions for a reload.
        content.Write("items/detector.json", R"({"type": "Detector", "id": "det", "BatteryType": "Cell",
            "Charge": 100})");
        detector = content.Copy<Detector>("items/detector.json");
    }

    // Builds the expected line through the same localisation as the game text, so the tests do not
    // depend on its wording.
    static std::string Line(const char* colour, const char* key) { return colour + L::Localize(key); }

    std::shared_ptr<Detector> detector;
    testing_support::ShownLog log{engine_, *scene_};
};

// Three reloads with different outcomes: no battery yet, so one is taken despite the charge of
// 100; battery and full charge, so it is refused; charge down to 40, so the last cell is taken and
// the slot becomes empty.
TEST_F(DetectorTest, AReloadTakesOneBatteryAndThenReportsAFullBattery) {
    tool->SetItem(detector);
    Put(1, "items/cell.json", 2);
    detector->Reload();
    EXPECT_TRUE(detector->Battery());
    EXPECT_EQ(detector->Charge, 100);
    EXPECT_EQ(inventory->GetInventoryAndUsableItemSlots()[1]->Amount(), 1);
    detector->Reload();  // full: nothing taken
    EXPECT_EQ(inventory->GetInventoryAndUsableItemSlots()[1]->Amount(), 1);
    detector->Charge = 40;
    detector->Reload();
    EXPECT_EQ(detector->Charge, 100);
    EXPECT_FALSE(inventory->GetInventoryAndUsableItemSlots()[1]->HasItem());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{Line("<color=green>", "JEvents.DetectorReload"),
                                                     Line("<color=red>", "JEvents.FullBattery"),
                                                     Line("<color=green>", "JEvents.DetectorReload")}));
    // A detector is the weapon in the hands: the inventory's ammunition is not its business.
    EXPECT_TRUE(detector->GetSlotsWithAmmoInInventory().empty());
}

// Covers a battery of the wrong name, a detector that has left the hands, and one that was never
// held. The charge of 40 rules out a refusal for being full, which would otherwise hide the reason
// under test.
TEST_F(DetectorTest, WithoutABatteryOfItsTypeTheChargeStays) {
    tool->SetItem(detector);
    detector->Charge = 40;
    content.Write("items/other_cell.json", R"({"type": "Stuff", "id": "other", "itemName": "Cell2"})");
    Put(0, "items/other_cell.json");
    detector->Reload();
    EXPECT_EQ(detector->Charge, 40);
    EXPECT_FALSE(detector->Battery());
    // Put away for a pistol, it has no battery to take either.
    tool->SetItem(content.Copy<Weapon>("items/pm.json"));
    Put(1, "items/cell.json");
    detector->Reload();
    EXPECT_FALSE(detector->Battery());
    // A detector that no hands ever held does nothing, and says nothing.
    const auto idle = content.Copy<Detector>("items/detector.json");
    idle->Reload();
    EXPECT_FALSE(idle->Battery());
    // Two lines for three failed reloads: the first detector reports both times, the idle one is
    // silent.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{Line("<color=red>", "JEvents.NoBattery"),
                                                     Line("<color=red>", "JEvents.NoBattery")}));
}

}  // namespace
}  // namespace greyfen
