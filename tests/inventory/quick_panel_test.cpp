/*
 * Plays taps on the two quick rows of the HUD and checks what reaches the character's hands. A tap
 * on a weapon element frames it and starts a cooldown, at whose end the equipment's active slot
 * changes and the tool and reticle follow. A tap on the weapon already in the hands puts it away
 * at once, while a tap on a usable element uses the item and leaves the hands alone. The tests
 * fill cells from JSON templates, tap through the real buttons and move time on with Frame and
 * Advance, checking on both sides of a cooldown's end.
 */
#include "inventory/quick_panel.h"

#include "core/events/global_events.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/cooldown_handler.h"
#include "inventory/quick_panel/quick_list_element.h"
#include "model/items/stats_character_fixture.h"
#include "model/items/usable_item.h"
#include "model/items/weapon.h"
#include "player/combat/accuracy_handler.h"
#include "player/combat/reticle.h"
#include "ui/hud/cooldown_visual.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace greyfen {
namespace {

/// The two quick rows of the HUD over the local character's equipment and quick-use cells: each element with
/// its button, frame, texts, durability bar and its own quick-slot cooldown overlay.
class QuickPanelTest : public testing_support::StatsCharacterTest {
protected:
    QuickPanelTest() {
        // Stands on an object of its own, outside the HUD, so it stays active when a test hides
        // the rows in the middle of a change.
        scene_->CreateObject("Cooldowns").AddComponent<CooldownHandler>();
        auto& hud = scene_->CreateObject("QuickPanels");
        // Hidden while the elements and their cells are wired; it is shown only when they are
        // complete, and both rows are initialised after that.
        hud.SetActive(false);
        weapons = &hud.CreateChild("Weapons").AddComponent<QuickPanel>();
        // Set for the weapon row alone. The tests expect no frame on a usable element, even right
        // after its tap.
        weapons->useSelectionVisual = true;
        usables = &hud.CreateChild("Usable").AddComponent<QuickPanel>();
        // Two more main weapon cells, bound by hand, beside the equipment's own weapon and detector cells.
        auto& spare = scene_->CreateObject("Spare cells");
        for (int i = 0; i < 2; ++i) {
            auto& cell = spare.CreateChild("Main" + std::to_string(i)).AddComponent<EquipmentSlot>();
            cell.equipmentType = EquipmentType::MainWeapon;
            extraMain.push_back(&cell);
        }
        for (int i = 0; i < 5; ++i) weaponElements.push_back(&AddElement(*weapons, "W" + std::to_string(i)));
        // Elements 3 and 4 are bound before Init, which has to leave them as they are and bind
        // only elements 0 to 2 to the equipment's own cells.
        weaponElements[3]->connectedSlot = extraMain[0];
        weaponElements[4]->connectedSlot = extraMain[1];
        for (int i = 0; i < 2; ++i) usableElements.push_back(&AddElement(*usables, "U" + std::to_string(i)));
        hud.SetActive(true);
        usables->characterInventory = inventory;
        controller->weaponQuickPanel = weapons;
        weapons->Init(*equipment, nullptr);
        usables->Init(*equipment, nullptr);
        // Each announced wait ends up in waits, which lets a test check the length of a cooldown
        // without measuring it.
        GlobalEvents::OnCantShoot.Add(this, &QuickPanelTest::CantShoot);
        // The hands: the active tool follows the equipment's active slot; its reticle has two halves.
        tool->Init(equipment, nullptr, inventory, nullptr);
        auto& aim = scene_->CreateObject("Reticle");
        reticle = &aim.AddComponent<Reticle>();
        reticle->upperRenderer = &aim.CreateChild("Upper").AddComponent<engine::SpriteRenderer>();
        reticle->lowerRenderer = &aim.CreateChild("Lower").AddComponent<engine::SpriteRenderer>();
        // Starts hidden, so that a reticle seen later proves that a weapon in the hands switched
        // it on.
        reticle->DisableRetice();
        accuracy = &tool->Owner().AddComponent<AccuracyHandler>();
        accuracy->activeTool = tool;
        accuracy->reticle = reticle;
        tool->AccuracyHandler = accuracy;

        // Ammo holds the two numbers of the element's text: [30, 30] is shown as "30/30", and
        // taking one from the first number of [8, 8] gives "7/8". Templates that leave out a key
        // rely on its default.
        content.Write("items/rifle.json", R"({"type": "MainWeapon", "id": "rifle", "WeaponType": "Automatic",
            "Ammo": [30, 30], "Durability": 80, "MaxDurability": 100, "rarityType": "Rare"})");
        content.Write("items/shotgun.json", R"({"type": "MainWeapon", "id": "shotgun", "Ammo": [2, 6]})");
        content.Write("items/sawnoff.json", R"({"type": "MainWeapon", "id": "sawnoff", "Ammo": [1, 2]})");
        content.Write("items/pm.json", R"({"type": "AdditiveWeapon", "id": "pm", "Ammo": [8, 8]})");
        content.Write("items/knife.json", R"({"type": "AdditiveWeapon", "id": "knife", "WeaponType": "Melee"})");
        content.Write("items/detector.json", R"({"type": "Detector", "id": "detector"})");
        content.Write("items/water.json", R"({"type": "UsableItem", "id": "water", "IsConsumable": true,
            "maximumStacks": 5, "Effects": [{"modifier": {"statType": "Thirst", "modifier": {"BaseValue": 15}}}]})");
    }
    // The event is global and outlives the fixture, so a listener left behind would be called on a
    // destroyed object.
    ~QuickPanelTest() override { GlobalEvents::OnCantShoot.Remove(this, &QuickPanelTest::CantShoot); }

    // Seconds to wait, and whether a used item caused it: a rifle gives (2, false), water gives
    // (4, true).
    void CantShoot(int seconds, bool isUsing) { waits.emplace_back(seconds, isUsing); }

    static engine::UiImage& Image(engine::SceneObject& parent, const std::string& name) {
        return parent.CreateChild(name).AddComponent<engine::UiImage>();
    }

    QuickListElement& AddElement(QuickPanel& panel, const std::string& name) {
        auto& object = panel.Owner().CreateChild(name);
        auto& element = object.AddComponent<QuickListElement>();
        element.border = &Image(object, "Border");
        auto& icon = object.CreateChild("Button");
        icon.AddComponent<engine::UiImage>();
        element.button = &icon.AddComponent<engine::Button>();
        element.SelectionFrame = &Image(object, "Frame");
        // Off from the start, so that Framed() is empty until the first tap.
        element.SelectionFrame->SetEnabled(false);
        element.DurabilityImage = &Image(object, "Durability");
        element.buttonText = &object.CreateChild("Text").AddComponent<engine::UiText>();
        element.DurabilitySlider = &object.CreateChild("Bar").AddComponent<engine::Slider>();
        auto& overlay = object.CreateChild("Cooldown");
        auto& visual = overlay.AddComponent<CooldownVisual>();
        visual.IsQuickCooldown = true;
        visual.ConnectedSlot = &element;
        visual.text = &overlay.AddComponent<engine::UiText>();
        // The order of creation is the order of the elements in the row, and Init hands out the
        // cells in that order.
        panel.quickListElements.emplace_back(&element);
        return element;
    }

    /// Puts a copy of a file's template into the cell of a weapon element.
    std::shared_ptr<Weapon> Arm(int element, const std::string& path) {
        // A fresh copy on each call, so rounds taken from one weapon do not show up in the next.
        // Arming the cell whose weapon is in the hands also takes that weapon out of them.
        auto weapon = content.Copy<Weapon>(path);
        weaponElements[element]->connectedSlot->SetItem(weapon);
        weaponElements[element]->connectedSlot->SetAmount(1);
        return weapon;
    }

    // Null while the hands are empty.
    EquipmentSlot* InHands() const { return equipment->activeWeaponSlot(); }
    ItemSlot* CellOf(int element) const { return weaponElements[element]->connectedSlot.Get(); }
    void Tap(QuickListElement* element) { element->button->Click(); }
    // Lists each framed element in rising order instead of stopping at the first, so a frame left
    // behind shows up: after taps on 0, 3 and 4 the result must be {4}, not {0, 3, 4}.
    std::vector<int> Framed() const {
        std::vector<int> framed;
        for (std::size_t i = 0; i < weaponElements.size(); ++i)
            if (weaponElements[i]->FrameShown()) framed.push_back(static_cast<int>(i));
        return framed;
    }

    QuickPanel* weapons = nullptr;
    QuickPanel* usables = nullptr;
    std::vector<QuickListElement*> weaponElements;
    std::vector<QuickListElement*> usableElements;
    std::vector<EquipmentSlot*> extraMain;
    std::vector<std::pair<int, bool>> waits;
    Reticle* reticle = nullptr;
    AccuracyHandler* accuracy = nullptr;
};

TEST_F(QuickPanelTest, TheElementsShowTheWeaponCellsOfTheEquipmentAndTheQuickUseCellsInOrder) {
    std::vector<EquipmentType> kinds;
    for (int i = 0; i < 3; ++i) kinds.push_back(dynamic_cast<EquipmentSlot*>(CellOf(i))->equipmentType);
    EXPECT_EQ(kinds, (std::vector<EquipmentType>{EquipmentType::MainWeapon, EquipmentType::AdditiveWeapon,
                                                 EquipmentType::Detector}));
    EXPECT_EQ(CellOf(3), extraMain[0]);
    const auto cells = inventory->GetInventoryAndUsableItemSlots();
    // The bag's six cells come first in the list, so 6 and 7 are the first two quick-use cells.
    EXPECT_EQ(usableElements[0]->connectedSlot.Get(), cells[6]);
    EXPECT_EQ(usableElements[1]->connectedSlot.Get(), cells[7]);
}

TEST_F(QuickPanelTest, ATappedRifleReachesTheHandsAtTheEndOfItsTwoSecondCooldownAndASecondTapPutsItAway) {
    Arm(0, "items/rifle.json");
    EXPECT_EQ(weaponElements[0]->button->Owner().GetComponent<engine::UiImage>()->GetColor(), engine::Color::White());
    // The wait and the frame come with the tap itself; the hands stay empty until the cooldown
    // ends. The steps of 1.5 and 0.6 seconds add up to 2.1 and so look just before and just after
    // the two seconds.
    Tap(weaponElements[0]);
    EXPECT_EQ(waits, (std::vector<std::pair<int, bool>>{{2, false}}));
    EXPECT_EQ(Framed(), std::vector<int>{0});
    EXPECT_EQ(InHands(), nullptr);
    Advance(1.5);
    EXPECT_EQ(InHands(), nullptr);
    EXPECT_FALSE(reticle->Shown());
    Advance(0.6);
    EXPECT_EQ(InHands(), CellOf(0));
    // The tool works on the very item in the cell, not on a copy, so wear and spent rounds belong
    // to both.
    EXPECT_EQ(tool->tool.get(), CellOf(0)->GetItem().get());
    EXPECT_TRUE(reticle->Shown());
    EXPECT_FLOAT_EQ(accuracy->CurrentAccuracy, tool->tool->Accuracy->Value());
    EXPECT_EQ(weaponElements[0]->button->Owner().LocalScale(), glm::vec2(1, 1));
    EXPECT_EQ(weaponElements[0]->buttonText->Text(), "30/30");
    EXPECT_TRUE(weaponElements[0]->DurabilityImage->Enabled());

    Frame();
    Tap(weaponElements[0]);
    EXPECT_EQ(InHands(), nullptr);  // at once
    EXPECT_EQ(tool->tool, nullptr);
    EXPECT_FALSE(reticle->Shown());
    // Putting the weapon away is immediate but still announces the rifle's two seconds, so a
    // cooldown also runs with empty hands.
    EXPECT_EQ(waits.back(), std::make_pair(2, false));
    EXPECT_TRUE(Framed().empty());
    EXPECT_EQ(weaponElements[0]->button->Owner().LocalScale(), glm::vec2(0.85f, 0.85f));
    Advance(2.1);
    EXPECT_EQ(InHands(), nullptr);  // the put-away's cooldown brings nothing back

    Tap(weaponElements[0]);  // the routines of both changes ended inside their start: a third tap works
    Advance(2.1);
    EXPECT_EQ(InHands(), CellOf(0));
}

TEST_F(QuickPanelTest, TappingOtherWeaponsDuringTheCooldownLeavesOnlyTheLastTappedFramedAndInTheHands) {
    Arm(0, "items/rifle.json");
    Arm(3, "items/shotgun.json");
    Arm(4, "items/sawnoff.json");
    Tap(weaponElements[0]);
    // A frame apart, the three taps all fall within the first cooldown, so each has to take the
    // mark over from the one before.
    Frame();
    Tap(weaponElements[3]);
    Frame();
    Tap(weaponElements[4]);
    EXPECT_EQ(Framed(), std::vector<int>{4});
    Advance(3);
    EXPECT_EQ(InHands(), CellOf(4));
    EXPECT_EQ(Framed(), std::vector<int>{4});
}

TEST_F(QuickPanelTest, TheLastWeaponTappedDuringASwitchIsTheOneInTheHands) {
    // Each row: the rifle in the hands, then taps on other elements a frame apart, within one cooldown.
    const std::vector<std::pair<std::string, std::vector<int>>> cases = {
        {"back to the first", {3, 0}},   // a change of mind: the rifle stays
        {"to and fro", {3, 4, 3}},       // the shotgun, marked a second time
        {"twice the same", {3, 3}},      // the shotgun
        {"three others", {3, 4, 1, 4}},  // the sawn-off
    };
    for (const auto& [name, taps] : cases) {
        // Rows share one scene, so each fills the cells again and then brings the rifle into the
        // hands as its starting point.
        Arm(0, "items/rifle.json");
        Arm(1, "items/pm.json");
        Arm(3, "items/shotgun.json");
        Arm(4, "items/sawnoff.json");
        Tap(weaponElements[0]);
        Advance(2.1);
        ASSERT_EQ(InHands(), CellOf(0)) << name;
        for (int element : taps) {
            Frame();
            Tap(weaponElements[element]);
        }
        // Counted from the last tap, this outlasts a two-second cooldown. For the taps 3, 4, 3 the
        // shotgun must then be in the hands and element 3 alone framed, although element 4 was
        // marked in between.
        Advance(2.5);
        EXPECT_EQ(InHands(), CellOf(taps.back())) << name;
        EXPECT_EQ(Framed(), std::vector<int>{taps.back()}) << name;
        // It can be put away: a tap marks it again at most once before one takes it out of the hands.
        for (int tap = 0; tap < 2 && InHands(); ++tap) {
            Tap(weaponElements[taps.back()]);
            Advance(2.5);
        }
        // The next row depends on this: with the rifle still in the hands, its first tap would put
        // the rifle away instead of taking it up.
        EXPECT_EQ(InHands(), nullptr) << name;
        EXPECT_TRUE(Framed().empty()) << name;
    }
}

TEST_F(QuickPanelTest, AfterAnyTapsTheHandsHoldNothingOrTheLastTappedWeaponAndOnlyItIsFramed) {
    Arm(0, "items/rifle.json");
    Arm(1, "items/pm.json");
    Arm(3, "items/shotgun.json");
    Arm(4, "items/sawnoff.json");
    const int elements[] = {0, 1, 3, 4};
    // One frame, two pauses that end inside a two-second cooldown and one that outlasts it, so
    // taps land before, during and after a change.
    const double pauses[] = {1.0 / 60, 0.5, 1.5, 2.5};
    for (const std::uint64_t seed : {1, 6, 11}) {
        // Fixed seeds repeat the same taps on each run, so a failing seed and round can be
        // replayed. Hands and frames carry over from one seed to the next.
        engine::Random random(seed);
        for (int round = 0; round < 300; ++round) {
            // The upper bound is left out: 0 to 3 fits the four entries.
            const int tapped = elements[random.Range(0, 4)];
            // A change to none waits one frame, in which a tap is not taken.
            while (weapons->currentRoutine.Running()) Frame();
            Tap(weaponElements[tapped]);
            Advance(pauses[random.Range(0, 4)]);
            // About two rounds in three go on without settling, so that unfinished changes pile
            // up; the rest wait and are checked.
            if (random.Range(0, 3) != 0) continue;
            Advance(2.5);  // every cooldown has ended
            // Whether the last tap took the weapon up or put it away depends on the taps before
            // it, so both ends are accepted. The frame must agree with the hands in either case.
            const bool empty = InHands() == nullptr;
            ASSERT_TRUE(empty || InHands() == CellOf(tapped)) << "seed " << seed << ", round " << round;
            ASSERT_EQ(Framed(), empty ? std::vector<int>{} : std::vector<int>{tapped})
                << "seed " << seed << ", round " << round;
        }
    }
}

TEST_F(QuickPanelTest, SwitchingWeaponsTakesTheTimeOfTheNewOne) {
    Arm(0, "items/rifle.json");
    Arm(1, "items/pm.json");
    Tap(weaponElements[0]);
    Advance(2.1);
    Tap(weaponElements[1]);
    // One second is the pistol's time; the rifle would take two. Until it has passed, the rifle
    // stays in the hands.
    EXPECT_EQ(waits.back(), std::make_pair(1, false));
    EXPECT_EQ(InHands(), CellOf(0));
    Advance(1.1);
    EXPECT_EQ(InHands(), CellOf(1));
    EXPECT_EQ(Framed(), std::vector<int>{1});
    EXPECT_EQ(weaponElements[0]->button->Owner().LocalScale(), glm::vec2(0.85f, 0.85f));
}

TEST_F(QuickPanelTest, AnEmptyElementOrACharacterThatMayNotArmChangesNothingInTheHands) {
    Tap(weaponElements[0]);
    EXPECT_TRUE(waits.empty());
    Arm(0, "items/rifle.json");
    // Refused at the tap: no wait is announced and nothing is selected. The 2.1 seconds below also
    // rule out a change that arrives late.
    character->SetCanEquipActiveWeapon(false);
    Tap(weaponElements[0]);
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(weapons->SelectedElement(), nullptr);
    Advance(2.1);
    EXPECT_EQ(InHands(), nullptr);
}

TEST_F(QuickPanelTest, AWeaponReplacedOrTakenFromTheCellInTheHandsLeavesThem) {
    Arm(0, "items/rifle.json");
    Tap(weaponElements[0]);
    Advance(2.1);
    ASSERT_EQ(InHands(), CellOf(0));
    // The shotgun does not inherit the hands from the rifle whose cell it takes; it needs a tap
    // and a cooldown of its own.
    Arm(0, "items/shotgun.json");
    EXPECT_EQ(InHands(), nullptr);
    EXPECT_FALSE(weaponElements[0]->FrameShown());

    // Leaving the hands empty takes the row one frame, during which a tap would be ignored.
    Frame();
    Tap(weaponElements[0]);
    Advance(2.1);
    ASSERT_EQ(InHands(), CellOf(0));
    CellOf(0)->SetItem(nullptr);
    EXPECT_EQ(InHands(), nullptr);
    EXPECT_EQ(weaponElements[0]->border->GetColor(), engine::Color::White());
}

TEST_F(QuickPanelTest, TheRoundsShowForTheWeaponInTheHandsButNotForAMeleeWeaponOrADetector) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"items/pm.json", "8/8"}, {"items/knife.json", ""}, {"items/detector.json", ""}};
    for (const auto& [path, text] : cases) {
        // The detector has its own cell at element 2; the pistol and the knife share element 1.
        const int element = path == "items/detector.json" ? 2 : 1;
        auto weapon = Arm(element, path);
        Tap(weaponElements[element]);
        Advance(1.1);
        ASSERT_EQ(InHands(), CellOf(element)) << path;
        // The field is written directly on the item in the cell, so no cell event announces it and
        // the text has to catch up within the next 0.1 seconds. For the knife and the detector it
        // must stay empty all the same.
        weapon->Ammo.x -= 1;
        Advance(0.1);
        const std::string expected = text.empty() ? "" : "7/8";
        EXPECT_EQ(weaponElements[element]->buttonText->Text(), expected) << path;
        // Put away before the cell is emptied, so the next weapon starts from empty hands and its
        // tap takes it up.
        Tap(weaponElements[element]);
        Advance(1.1);
        CellOf(element)->SetItem(nullptr);
    }
}

TEST_F(QuickPanelTest, ATappedConsumableIsUsedAndItsCooldownBringsNoWeaponBack) {
    auto* cell = usableElements[0]->connectedSlot.Get();
    cell->SetItem(content.Copy<UsableItem>("items/water.json"));
    cell->SetAmount(3);
    EXPECT_EQ(usableElements[0]->buttonText->Text(), "3");
    Arm(0, "items/rifle.json");
    Tap(weaponElements[0]);
    Advance(2.1);
    ASSERT_EQ(InHands(), CellOf(0));
    int handsChanged = 0;
    struct Counter {
        int* count;
        void Count(EquipmentSlot*) { ++*count; }
    } counter{&handsChanged};
    // Added only after the rifle has reached the hands, so the count covers nothing but the use of
    // the water.
    equipment->OnActiveItemChanged.Add(&counter, &Counter::Count);
    // 10 plus the template's 15 gives the 25 expected after the tap.
    stats->thirst->SetCurrentValue(10);

    Tap(usableElements[0]);
    EXPECT_EQ(waits.back(), std::make_pair(4, true));
    EXPECT_FLOAT_EQ(stats->thirst->CurrentValue(), 25);
    EXPECT_EQ(cell->Amount(), 2);
    EXPECT_EQ(usableElements[0]->buttonText->Text(), "2");
    EXPECT_EQ(usables->SelectedElement(), nullptr);
    EXPECT_FALSE(usableElements[0]->FrameShown());
    // Just past the four seconds of the use. A handler that took the end of any cooldown for a
    // weapon change would raise the count here.
    Advance(4.1);
    EXPECT_EQ(handsChanged, 0);  // the use's cooldowns do not take the weapon into the hands again
    EXPECT_EQ(InHands(), CellOf(0));
    // The counter is a local of this test, so it is taken off before it goes out of scope.
    equipment->OnActiveItemChanged.Remove(&counter, &Counter::Count);
}

TEST_F(QuickPanelTest, AChangeStartedBeforeTheRowIsHiddenStillPutsTheWeaponIntoTheHands) {
    Arm(0, "items/rifle.json");
    Tap(weaponElements[0]);
    Advance(0.5);
    // The parent is the HUD object, so both rows and their cooldown overlays go inactive together.
    // With 0.5 seconds gone, the next 1.6 bring the total to 2.1, and the change must finish
    // without the row being active.
    weapons->Owner().Parent()->SetActive(false);  // the inventory opens
    Advance(1.6);
    EXPECT_EQ(InHands(), CellOf(0));
}

}  // namespace
}  // namespace greyfen
