/*
 * Uses items on a live test character and checks what reaches the stats, the inventory, the
 * animation flags, the UI and the save file. A test writes an item as JSON, takes a copy or puts
 * it into a slot, calls Use with the controller, and then moves the clock with Advance so that
 * buffs expire and reading steps come due. Buffs and reading run as routines of the local
 * character, so hiding, replacing or clearing that character changes what a use can do. The log
 * event is static and shared between tests, which is why the fixture subscribes on construction
 * and clears it on destruction.
 */
#include "model/items/usable_item.h"
#include "core/events/global_events.h"
#include "crafting/toolset/toolset_panel.h"
#include "engine/ui/button.h"
#include "model/items/book.h"
#include "model/items/stats_character_fixture.h"
#include "model/items/stuff.h"
#include "model/items/toolset.h"
#include "ui/switchboard/ui_global_controller.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

// A file-level counter, because the button's click is bound to a free function that has no object
// to count in. It keeps its value between tests, so a test that reads it must set it to 0 first.
int closes = 0;
void CountClose() { ++closes; }

// Adds two sample items to the character fixture and records each character log line with its
// colour, at the same index in both vectors.
class UsableItemTest : public testing_support::StatsCharacterTest {
public:
    void OnLog(const std::string& text, engine::Color color) {
        logged.push_back(text);
        colours.push_back(color);
    }

protected:
    UsableItemTest() {
        GlobalEvents::OnCharacterLog.Add(static_cast<UsableItemTest*>(this), &UsableItemTest::OnLog);
        // Water has two effects, 20 health and 15 thirst, and a stack of up to 5, so one use can
        // show the order of effects as well as the loss of one piece.
        content.Write("items/water.json", R"({"type": "UsableItem", "id": "water", "IsConsumable": true,
            "maximumStacks": 5, "Effects": [
                {"modifier": {"statType": "MaxHealth", "modifier": {"BaseValue": 20}}},
                {"modifier": {"statType": "Thirst", "modifier": {"BaseValue": 15}}}]})");
        // The tonic is not marked consumable, so the same item can be used again while its first
        // 30 s buff still runs.
        content.Write("items/tonic.json", R"({"type": "UsableItem", "id": "tonic", "Buffs": [{"Duration": 30,
            "modifiers": [{"statType": "MoveSpeed", "modifier": {"BaseValue": 5, "CurrentValue": 5}}]}]})");
    }
    // Clear drops the whole listener list of the static event. Without it a log line sent in a
    // later test could reach a fixture that no longer exists.
    ~UsableItemTest() override { GlobalEvents::OnCharacterLog.Clear(); }

    std::vector<std::string> logged;
    std::vector<engine::Color> colours;
};

TEST_F(UsableItemTest, AConsumableAppliesItsEffectsInOrderAndIsUsedUp) {
    // Both needs start low to leave room below their maximum; a clamped rise would not show the
    // full 20 and 15.
    stats->Health()->SetCurrentValue(10);
    stats->thirst->SetCurrentValue(10);
    const float health = stats->Health()->CurrentValue();
    const float thirst = stats->thirst->CurrentValue();
    const int medicineExp = stats->medicineExp->Exp();
    auto water = std::dynamic_pointer_cast<UsableItem>(Put(0, "items/water.json", 2));
    water->Use(*controller);
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), health + 20);
    EXPECT_FLOAT_EQ(stats->thirst->CurrentValue(), thirst + 15);
    EXPECT_EQ(stats->medicineExp->Exp(), medicineExp + 10);  // medicine experience 20, of which the skill takes half
    // Two effects ran but one line is expected: the healing is logged, the thirst is not.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "20 HP");
    EXPECT_EQ(colours[0], (engine::Color{0, 1, 0, 1}));
    EXPECT_TRUE(controller->IsUsing);
    EXPECT_TRUE(animation->IsConsuming);
    // The stack began at 2, so one use leaves 1.
    EXPECT_EQ(inventory->GetInventoryAndUsableItemSlots()[0]->Amount(), 1);
}

// The same kit is used twice, first while the animation flag forbids it and then with the flag
// cleared. The refused use must leave health at 1 and must not spoil the item for the second try.
TEST_F(UsableItemTest, MedicineSkillAddsToHealingAndAnUninterruptibleAnimationBlocksUse) {
    stats->medicine->SetBaseValue(25);
    stats->Health()->SetCurrentValue(1);
    content.Write("items/kit.json", R"({"type": "UsableItem", "id": "kit", "Effects": [
        {"modifier": {"statType": "MaxHealth", "modifier": {"BaseValue": 40}}}]})");
    auto kit = std::dynamic_pointer_cast<UsableItem>(Put(1, "items/kit.json"));
    animation->IsUninterrubtableAnimationPlaying = true;
    kit->Use(*controller);
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), 1);
    animation->IsUninterrubtableAnimationPlaying = false;
    kit->Use(*controller);
    // Starting from 1, a healing of 40 plus a quarter of 40 for medicine 25 gives 1 + 50 = 51.
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), 51);                    // 40 + 40 / 100 x 25
    EXPECT_EQ(inventory->GetInventoryAndUsableItemSlots()[1]->Amount(), 1);  // not consumable
}

// On the test's clock the first use falls at 0 s and the second at 10 s, so the two buffs end at
// 30 s and 40 s. Each has its own expiry, and a second use does not prolong the first.
TEST_F(UsableItemTest, BuffsStackPerUseAndEachExpiryRemovesOneWithItsCallback) {
    auto tonic = std::dynamic_pointer_cast<UsableItem>(Put(0, "items/tonic.json"));
    int ended = 0;
    // The callback is set on the item that sits in the slot, since that is the object whose Use
    // runs below.
    tonic->Buffs[0].OnEffectEnded = [&ended] { ++ended; };
    const float speed = stats->MoveSpeed()->Value();
    // Set by hand so that the expiry of the first buff can be seen to clear it.
    character->IsNearCampfire = true;
    tonic->Use(*controller);
    Advance(10);
    GlobalEvents::SendOnCanShoot();  // the use's wait is over: its animation ends
    tonic->Use(*controller);
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), speed + 10);
    // Now at 31 s: the first buff has ended and the second has 9 s left, so 5 of the added 10
    // remain.
    Advance(21);
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), speed + 5);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(character->IsNearCampfire);
    // At 41 s the second buff is gone as well, and the callback has run once for each.
    Advance(10);
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), speed);
    EXPECT_EQ(ended, 2);
}

// ExecuteUniqueEffect is the repeatable way to apply a buff: while its modifier is on the stat, a
// further call adds neither a second modifier nor a new expiry. ExecuteEffect, which the uses
// above show, stacks instead.
TEST_F(UsableItemTest, AnAuraKeepsOneCopyOfItsModifierAndOneExpiry) {
    auto tonic = std::dynamic_pointer_cast<UsableItem>(content.Load("items/tonic.json")->GetCopy());
    // A reference into the copy's own Buffs, so it holds as long as the tonic lives and the vector
    // is not resized.
    StatBuffItemEffect& aura = tonic->Buffs[0];
    const float speed = stats->MoveSpeed()->Value();
    // Pulses fall at 0, 1, 2, 3 and 4 s. Stacking would give +25 here instead of +5.
    for (int pulse = 0; pulse < 5; ++pulse) {
        aura.ExecuteUniqueEffect();
        Advance(1);
    }
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), speed + 5);
    // The clock goes from 5 s to 31 s. Had the last pulse restarted the duration, the modifier
    // would stay until 34 s and the next check would fail.
    Advance(26);  // 30 s after the first pulse
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), speed);
    // Once expired, the effect counts as absent again, so a new pulse puts the modifier back.
    aura.ExecuteUniqueEffect();
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), speed + 5);
}

// The removal of a buff depends on a routine of the local character. If that routine cannot start,
// the modifier must not be added either, or nothing would take it off again. Both ways of applying
// a buff are tried, with no local character and with an inactive one.
TEST_F(UsableItemTest, ABuffThatCannotRunOnTheLocalCharacterLeavesNoModifierBehind) {
    auto tonic = std::dynamic_pointer_cast<UsableItem>(content.Load("items/tonic.json")->GetCopy());
    StatBuffItemEffect& buff = tonic->Buffs[0];
    for (const bool hidden : {false, true}) {
        if (hidden) {
            character->Owner().SetActive(false);  // its routines cannot start
        } else {
            PlayerFactory::SetLocalCharacter(nullptr);
        }
        const float speed = stats->MoveSpeed()->Value();
        buff.ExecuteEffect();
        buff.ExecuteUniqueEffect();
        EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), speed) << (hidden ? "hidden" : "no character");
        // The list is checked besides the value, because a leftover modifier worth 0 would not
        // show in the sum.
        EXPECT_TRUE(stats->MoveSpeed()->statModifiers().empty());
        // Put back after each pass, so that in the second pass the inactive owner is the sole
        // obstacle.
        PlayerFactory::SetLocalCharacter(character);
    }
}

TEST_F(UsableItemTest, ABuffEndsWithItsCharacterAndTakesItsModifiersAlong) {
    auto tonic = std::dynamic_pointer_cast<UsableItem>(Put(0, "items/tonic.json"));
    const float speed = stats->MoveSpeed()->Value();
    tonic->Use(*controller);
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), speed + 5);
    // The character is replaced in the same scene (a room is joined): its routines end.
    character->Owner().Destroy();
    // A single frame passes, far less than the 30 s duration, so the loss of the modifier must
    // come from the character's end and not from the expiry.
    Frame();
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), speed);
}

// Durability counts the reading steps left. With 2 of them and an ExpValue of 1500 the book gives
// 1500 / 100 = 15 twice, at 0 s and at 3 s, and the step that brings durability to 0 also ends the
// animation.
TEST_F(UsableItemTest, ABookIsReadWhileTheAnimationLastsAndCannotBeStartedOnceRead) {
    content.Write("items/book.json", R"({"type": "Book", "id": "book", "buff": "Pistol", "ExpValue": 1500,
        "Durability": 2, "MaxDurability": 2})");
    auto book = std::dynamic_pointer_cast<Book>(Put(0, "items/book.json"));
    const int before = stats->pistolExp->Exp();
    book->Use(*controller);  // starts the consuming animation; the first step comes at once
    EXPECT_TRUE(animation->IsConsuming);
    EXPECT_EQ(stats->pistolExp->Exp(), before + 15);  // a hundredth of the book every 3 s
    EXPECT_FLOAT_EQ(book->Durability, 1);
    Advance(2.9);
    EXPECT_EQ(stats->pistolExp->Exp(), before + 15);
    // Crosses the 3 s mark (2.9 + 0.2 = 3.1), which brings the second and last step.
    Advance(0.2);
    EXPECT_EQ(stats->pistolExp->Exp(), before + 30);
    EXPECT_FLOAT_EQ(book->Durability, 0);
    EXPECT_FALSE(animation->IsConsuming);
    Advance(3);
    EXPECT_FALSE(character->IsReading());
    book->Use(*controller);
    // Longer than one reading interval, so neither an immediate step nor a delayed one can go
    // unnoticed.
    Advance(4);
    EXPECT_EQ(stats->pistolExp->Exp(), before + 30);
}

TEST_F(UsableItemTest, ReadingABookClosesTheInventoryAndLeavesOnlyTheStopButtonShown) {
    auto& hud = scene_->CreateObject("HUD");
    // The HUD stays inactive while it is built, so the controller first becomes active with its
    // button and canvas references already filled.
    hud.SetActive(false);
    auto& board = hud.AddComponent<UIGlobalController>();
    auto& stop = hud.CreateChild("StopReading");
    // Starts hidden while the controls start shown, so both checks at the end see a real change.
    stop.SetActive(false);
    auto& controls = hud.CreateChild("Controls");
    auto& close = hud.CreateChild("Close").AddComponent<engine::Button>();
    closes = 0;
    close.OnClick.Add(&CountClose);
    board.stopReadingButton = &stop;
    board.ControlCanvas = &controls;
    board.closeInventoryButton = &close;
    hud.SetActive(true);
    Frame();

    content.Write("items/book.json", R"({"type": "Book", "id": "book", "buff": "Pistol", "ExpValue": 1500,
        "Durability": 5, "MaxDurability": 5})");
    std::dynamic_pointer_cast<Book>(Put(0, "items/book.json"))->Use(*controller);
    EXPECT_TRUE(stop.ActiveSelf());
    EXPECT_FALSE(controls.ActiveSelf());
    // The inventory is closed through the close button's own click event, and exactly once.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(animation->IsConsuming);
}

TEST_F(UsableItemTest, AMagazineRaisesEachStatOnceAndTheFileHoldsTheRise) {
    content.Write("items/mag.json", R"({"type": "Stuff", "id": "mag", "Category": "Magazine", "additiveMods": [
        {"statType": "MaxSniper", "modifier": {"BaseValue": 10}}, {"statType": "Vitality", "modifier": {"BaseValue": 3}},
        {"statType": "Stealth", "modifier": {"BaseValue": 3}}]})");
    content.Write("items/mag2.json", R"({"type": "Stuff", "id": "mag2", "Category": "Magazine", "additiveMods": [
        {"statType": "Vitality", "modifier": {"BaseValue": 1}}]})");
    const float maximum = stats->sniperRifle->maxValue.BaseValue();
    const float vitality = stats->vitality->BaseValue();
    auto magazine = std::dynamic_pointer_cast<Stuff>(content.Load("items/mag.json")->GetCopy());
    EXPECT_FALSE(magazine->CheckIfAlreadyUsedMagazine());
    // Writes a file first, so that the write made by OpenMagazine has an earlier state to keep as
    // its backup.
    stats->SaveAllData();
    magazine->OpenMagazine();
    // One write for the attribute and the skill maximum: the newest backup is the file from before it.
    const auto backup = SaveLoad::LoadBackup("Tester", 0);
    ASSERT_TRUE(backup);
    EXPECT_TRUE(backup->Magazines.empty());
    // The save data holds whole numbers, hence the cast of the float stat.
    EXPECT_EQ(backup->stats.vitality, static_cast<int>(vitality));
    magazine->OpenMagazine();
    std::dynamic_pointer_cast<Stuff>(content.Load("items/mag2.json")->GetCopy())->OpenMagazine();
    // Asked on the same copy that answered false before the first opening: the answer comes from
    // the record, not from a new item.
    EXPECT_TRUE(magazine->CheckIfAlreadyUsedMagazine());
    // The magazine was opened twice, yet the maximum rose by 10 and not by 20.
    EXPECT_FLOAT_EQ(stats->sniperRifle->maxValue.BaseValue(), maximum + 10);
    EXPECT_FLOAT_EQ(stats->vitality->BaseValue(), vitality + 1);
    ASSERT_EQ(record->Magazines.size(), 2u);

    // A modifier on the maximum no longer wipes the rise, and the file holds it with the list.
    auto worn = std::make_shared<StatsSystem::StatModifier>(2.0f, StatsSystem::StatModType::Flat);
    worn->CurrentValue = 2;
    stats->sniperRifle->maxValue.AddModifier(worn);
    EXPECT_FLOAT_EQ(stats->sniperRifle->maxValue.Value(), maximum + 12);
    const SessionData saved = Saved();
    EXPECT_EQ(saved.Magazines.size(), 2u);
    // The stored maximum is the base with its lasting rise of 10. The worn modifier's 2 counts in
    // Value but must not get into the file, or it would become permanent.
    EXPECT_EQ(saved.stats.sniperRifle.MaxValue, static_cast<int>(maximum) + 10);
    EXPECT_EQ(saved.stats.vitality, static_cast<int>(vitality) + 1);
}

TEST_F(UsableItemTest, AMagazineReadWithoutTheStatBlockRecordsNothing) {
    content.Write("items/mag.json", R"({"type": "Stuff", "id": "mag", "Category": "Magazine", "additiveMods": [
        {"statType": "MaxSniper", "modifier": {"BaseValue": 10}}, {"statType": "Luck", "modifier": {"BaseValue": 1}}]})");
    auto magazine = std::dynamic_pointer_cast<Stuff>(content.Load("items/mag.json")->GetCopy());
    // The copy is made before the stats go away, so loading is unaffected and just the opening
    // meets the missing instance. A record made at this point would use up the magazine without
    // any rise.
    PlayerStats::ResetInstance();
    magazine->OpenMagazine();
    EXPECT_TRUE(record->Magazines.empty());
    EXPECT_FALSE(magazine->CheckIfAlreadyUsedMagazine());  // still offered once the stats are there
}

// The panel object is still inactive when the toolset is used, so Use itself has to show it and
// fill the slot.
TEST_F(UsableItemTest, AToolsetLandsInTheToolsPanelWithItsAmount) {
    auto& panelObject = scene_->CreateObject("Tools panel");
    panelObject.SetActive(false);  // never shown yet
    auto& panel = panelObject.AddComponent<ToolsetPanel>();
    panel.toolSlot = panelObject.CreateChild("Tools").AddComponent<ItemSlot>();
    content.Write("items/tools.json", R"({"type": "Toolset", "id": "tools", "Efficiency": 40})");
    auto tools = std::dynamic_pointer_cast<Toolset>(content.Load("items/tools.json")->GetCopy());
    EXPECT_TRUE(tools->Use(*controller, 1));
    EXPECT_TRUE(panelObject.ActiveSelf());
    // The slot holds the very object that was used, not another copy of it.
    EXPECT_EQ(panel.toolSlot->GetItem(), tools);
    EXPECT_EQ(panel.toolSlot->Amount(), 1);
}

}  // namespace
}  // namespace greyfen
