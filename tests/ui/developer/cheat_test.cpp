/*
 * Drives the developer's key shortcuts through the input system: each test sets up the stat block,
 * the bag or the worn gear, presses keys and reads what changed. A press holds the keys for one
 * frame and is followed by a frame with them up, so the exact amounts also show that one press
 * acts once. The fixture turns the developer switch on before the cheat component is made and off
 * again at the end.
 */
#include "ui/developer/cheat.h"

#include "app/game.h"
#include "core/events/global_events.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"
#include "npc/npc.h"
#include "player/stats/player_stats.h"
#include "ui/developer/developer_fixture.h"
#include "ui/developer/developer_mode.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class CheatTest : public testing_support::DeveloperTest {
protected:
    CheatTest() {
        cheat = &scene_->CreateObject("Cheats").AddComponent<Cheat>();
        // Hands over the player's controller before the first frame, so the cheat has its target
        // when it starts.
        cheat->Init(controller);
        Frame();
    }

    Cheat* cheat = nullptr;
};

// The two currencies behave differently: 25000 rubles become 10000, a set value, while the other
// goes 5, 10005, 20005, adding 10000 per press. Either Ctrl key will do.
TEST_F(CheatTest, MoneyKeySetsRublesAndAddsThePremiumCurrencyOnlyWithCtrl) {
    stats->Bruble.SetValue(25000);
    stats->NEuro.SetValue(5);
    Press({"C"});  // a key of play alone is no cheat
    EXPECT_EQ(stats->Bruble.Value(), 25000);
    Press({"Left Ctrl", "C"});
    EXPECT_EQ(stats->Bruble.Value(), 10000);
    EXPECT_EQ(stats->NEuro.Value(), 10005);
    Press({"Right Ctrl", "C"});
    EXPECT_EQ(stats->NEuro.Value(), 20005);
}

TEST_F(CheatTest, NothingActsWithTheSwitchOff) {
    DeveloperMode::Set(false);
    stats->Bruble.SetValue(25000);
    // God mode obeys the switch too: the frames run by Press leave health at 10.
    cheat->GodMode = true;
    stats->Health()->SetCurrentValue(10);
    Press({"Left Ctrl", "C"});
    Press({"Left Ctrl", "E"});
    EXPECT_EQ(stats->Bruble.Value(), 25000);
    EXPECT_EQ(stats->Exp(), 0);
    EXPECT_EQ(stats->Health()->CurrentValue(), 10);
}

TEST_F(CheatTest, ModulesKeyAddsCopiesAndNeverTheSharedTemplate) {
    ASSERT_EQ(cheat->modifications.size(), 1u);  // the fixture's one sight
    Press({"Left Ctrl", "M"});
    Press({"Left Ctrl", "M"});
    EXPECT_EQ(InBag("sight"), 2);
    const auto templateSight = ItemDatabase::GetItemReference("sight");
    for (ItemSlot* slot : inventory->GetOnlyInventorySlots()) {
        EXPECT_NE(slot->GetItem().get(), templateSight.get());
        EXPECT_TRUE(slot->GetItem()->IsCopy());
    }
    // Two cells, two items: a change to one is no change to the other.
    auto cells = inventory->GetOnlyInventorySlots();
    // Two presses give two cells with one sight each, not a stack of two, and the indexing below
    // relies on it.
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_NE(cells[0]->GetItem().get(), cells[1]->GetItem().get());
}

TEST_F(CheatTest, TestItemsKeyAddsEachWeaponWithAFullStackOfItsAmmunition) {
    auto rifle = testing_support::MadeItem<MainWeapon>("test_rifle");
    rifle->ammoType = std::dynamic_pointer_cast<const Ammo>(ItemDatabase::GetItemReference("ammo_r56"));
    // The bandage is no weapon and names no ammunition, so it comes as one unit; the rifle brings
    // 30 rounds, one full stack.
    cheat->WeaponsToTest = {rifle, ItemDatabase::GetItemReference("bandage")};
    Press({"Left Ctrl", "R"});
    EXPECT_EQ(InBag("test_rifle"), 1);
    EXPECT_EQ(InBag("ammo_r56"), 30);
    EXPECT_EQ(InBag("bandage"), 1);
    for (ItemSlot* slot : inventory->GetOnlyInventorySlots()) EXPECT_TRUE(slot->GetItem()->IsCopy());
}

TEST_F(CheatTest, ExperienceKeyWithoutAWeaponStillRaisesMedicineTradeAndEveryReputation) {
    stats->playerFractionRelations = {{"Neutrals", 3}, {"Military", 0}};
    // Experience and level together, as a level-up spends what it takes.
    auto progress = [](const SkillExp& skill) { return std::pair(skill.SkillLevel, skill.Exp()); };
    const auto medicine = progress(*stats->medicineExp);
    const auto trade = progress(*stats->tradeExp);
    Press({"Left Ctrl", "W"});
    // Pairs compare by level first and experience second, so (1, 5) counts as more than (0, 90)
    // although the experience fell.
    EXPECT_GT(progress(*stats->medicineExp), medicine);
    EXPECT_GT(progress(*stats->tradeExp), trade);
    EXPECT_EQ(stats->playerFractionRelations[0].FractionReputation, 4);
    EXPECT_EQ(stats->playerFractionRelations[1].FractionReputation, 1);
    Press({"Left Ctrl", "Q"});
    EXPECT_EQ(stats->playerFractionRelations[0].FractionReputation, 0);
}

TEST_F(CheatTest, ClearKeyEmptiesTheBagButNotTheEquipment) {
    Put(Cell(0), "ammo_r56", 12);
    Put(Cell(1), "bandage", 3);
    Put(Worn(0), "helmet");
    Press({"Left Ctrl", "Z"});
    EXPECT_TRUE(inventory->GetOnlyInventorySlots().empty());
    EXPECT_NE(Worn(0).GetItem(), nullptr);
}

// F takes 10 from the vest in the bag and leaves the worn helmet at 100; Q then takes 50 from the
// helmet. The same Q also lowers reputation, as the test of the experience key shows.
TEST_F(CheatTest, WearKeysTakeDurabilityFromTheBagAndTheEquipment) {
    auto carried = std::dynamic_pointer_cast<WearableItem>(Put(Cell(0), "vest"));
    auto worn = std::dynamic_pointer_cast<WearableItem>(Put(Worn(0), "helmet"));
    carried->Durability = worn->Durability = 100;
    Press({"Left Ctrl", "F"});
    EXPECT_EQ(carried->Durability, 90);
    EXPECT_EQ(worn->Durability, 100);
    Press({"Left Ctrl", "Q"});
    EXPECT_EQ(worn->Durability, 50);
}

// Kept outside the fixture, because the handler is a bare function with no test object to write
// to; the list outlives a test, so it is cleared before use.
std::vector<std::string> killed;
void CountKill(NPC* npc) { killed.push_back(npc ? npc->EntityName : "(none)"); }

TEST_F(CheatTest, LocationKeyReportsOneKillOfEachTestCreatureInOrder) {
    RegisterAllComponents();
    testing_support::ContentFolder folder;
    for (const char* name : {"Flesh", "Snork", "FleshSwamp"})
        folder.Write(std::string("templates/") + name + ".json",
                     std::string(R"({"components": [{"type": "NPC", "EntityName": ")") + name + "\"}]}");
    engine::AssetStore store{folder.Root()};
    engine_.ProjectContext().Bind(store);
    cheat->chushka = "templates/Flesh.json";
    cheat->Shnork = "templates/Snork.json";
    cheat->swampChushka = "templates/FleshSwamp.json";  // no zombie: an empty slot is skipped
    const std::size_t objects = scene_->RootCount();
    killed.clear();
    GlobalEvents::onEnemyDead.Add(&CountKill);
    Press({"U"});  // not without Ctrl
    EXPECT_TRUE(killed.empty());
    Press({"Left Ctrl", "U"});
    // The event is global, so the handler is taken off before the checks and hears nothing from
    // later tests.
    GlobalEvents::onEnemyDead.Remove(&CountKill);
    EXPECT_EQ(killed, (std::vector<std::string>{"Flesh", "Snork", "FleshSwamp"}));
    EXPECT_EQ(scene_->RootCount(), objects);  // the stand-ins are gone
}

TEST_F(CheatTest, GodModeKeepsHealthFullAndDamageKeysMoveIt) {
    const float full = stats->Health()->maxValue().Value();
    // Makes sure that 40 is a partial health: the key then takes 10, down to 30, and god mode
    // fills it to the maximum within one frame.
    ASSERT_GT(full, 40);
    stats->Health()->SetCurrentValue(40);
    Press({"Left Ctrl", "D"});
    EXPECT_EQ(stats->Health()->CurrentValue(), 30);
    cheat->GodMode = true;
    Frame();
    EXPECT_EQ(stats->Health()->CurrentValue(), full);
}

}  // namespace
}  // namespace greyfen
