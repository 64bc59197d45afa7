/*
 * Checks how a chosen class becomes a saved character: the record built from its stats and kit,
 * the panel's texts, and the names that creation accepts or refuses. The fixture writes a small
 * class and its items as JSON and loads them, and most tests either call the static builder
 * directly or wire a panel and drive it through its handlers. One test instead runs the shipped
 * classes through the same builder to check their stacks, worn items and weight.
 */
#include "ui/menu/creation/character_create.h"

#include "core/saves/save_folder_fixture.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/engine_types.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_text.h"
#include "model/items/item_fixture.h"
#include "ui/menu/creation/sprite_swaper.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace greyfen {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

/// A class with a helmet, two pistols and a pack of cartridges, and a creation panel over it.
class CharacterCreateTest : public SaveFolderTest {
protected:
    // The values are picked so that wrong choices show: the cap's durability of 12 differs from
    // its maximum of 40, it has two PhysArmor modifiers, and its RadArmor of 3.7 has a fraction.
    // The equipment list opens with a null and names a weapon before the helmet, so list order
    // cannot pass for cell order.
    CharacterCreateTest() {
        content_.Write("items/cap.json", R"({"type": "Helmet", "id": "cap", "Weight": 1, "Durability": 12,
            "MaxDurability": 40, "additiveMods": [
              {"statType": "RadArmor", "modifier": {"BaseValue": 3.7}},
              {"statType": "PhysArmor", "modifier": {"BaseValue": 6}},
              {"statType": "PhysArmor", "modifier": {"BaseValue": 9}}]})");
        content_.Write("items/wren.json", R"({"type": "MainWeapon", "id": "wren", "MaxDurability": 80})");
        content_.Write("items/bolt.json", R"({"type": "MainWeapon", "id": "bolt", "MaxDurability": 90})");
        content_.Write("items/rounds.json",
                       R"({"type": "Ammo", "id": "rounds", "maximumStacks": 60, "CurrentDurabilityToSave": 0})");
        content_.Write("classes/stalker.json", R"({"type": "ClassData", "className": "Stalker",
            "stats": {"vitality": 5, "agility": 4, "strength": 3, "luck": 2, "intelligence": 1, "rubles": 500,
                      "pistol": {"CurrentValue": 10, "MaxValue": 100}, "shotgun": {"CurrentValue": 5, "MaxValue": 99}},
            "inventory": [{"Item": "items/rounds.json", "Count": 20}, {"Item": "items/cap.json"}],
            "equipment": [null, "items/wren.json", "items/cap.json", "items/bolt.json"]})");
        // The class refers to its items by path, so their files are written before it is loaded.
        classData_ = engine::LoadData<ClassData>(content_.store, "classes/stalker.json");
    }

    // Wires a panel by hand, as a scene file would. The object stays inactive until the end, so
    // activation finds the class list and all the text fields already set.
    CharacterCreate& MakePanel() {
        auto& object = scene_->CreateObject("Creation");
        object.SetActive(false);
        auto& panel = object.AddComponent<CharacterCreate>();
        panel.classDatas = {classData_};
        auto& field = object.CreateChild("Name").AddComponent<engine::TextField>();
        panel.characterNameIPF = &field;
        panel.characterNameText = &object.CreateChild("Shown").AddComponent<engine::UiText>();
        panel.nameMessage = &object.CreateChild("Message").AddComponent<engine::UiText>();
        panel.firstColumn = &object.CreateChild("First").AddComponent<engine::UiText>();
        panel.secondColumn = &object.CreateChild("Second").AddComponent<engine::UiText>();
        // Nine skill texts; the tests read index 0 for the pistol and 1 for the shotgun.
        for (int i = 0; i < 9; ++i)
            panel.perksText.emplace_back(
                &object.CreateChild("Skill" + std::to_string(i)).AddComponent<engine::UiText>());
        object.SetActive(true);
        return panel;
    }

    testing_support::ItemContent content_;
    std::shared_ptr<const ClassData> classData_;
};

TEST_F(CharacterCreateTest, TheNewRecordHoldsTheClassFullNeedsAndItsKit) {
    // Confirms that the stats were read from the JSON, so that the later checks do not compare
    // defaults.
    ASSERT_EQ(classData_->stats.rubles, 500);
    const SessionData record = CharacterCreate::BuildRecord(*classData_, "Vera", {2, 1, 3, 0});
    EXPECT_EQ(record.CharacterName, "Vera");
    EXPECT_EQ(record.defaultSkin.HeadId, 2);
    EXPECT_EQ(record.defaultSkin.LegsId, 3);
    EXPECT_EQ(record.stats.Class, "Stalker");
    EXPECT_EQ(record.stats.rubles, 500);
    // The class file gives no needs. The record starts with health, stamina, hunger and thirst at
    // the same figures that the panel lists for this class, and with no radiation.
    EXPECT_EQ(record.stats.CurrentHealth, 100);
    EXPECT_EQ(record.stats.CurrentStamina, 80);
    EXPECT_EQ(record.stats.CurrentHunger, 100);
    EXPECT_EQ(record.stats.CurrentThirst, 100);
    EXPECT_EQ(record.stats.CurrentRadiation, 0);

    // The inventory is optional in a record, so it is asserted before being dereferenced; its
    // entries keep the order of the class's list.
    ASSERT_TRUE(record.inventory);
    ASSERT_EQ(record.inventory->size(), 2u);
    const auto& rounds = *(*record.inventory)[0];
    EXPECT_EQ(rounds.Id, "rounds");
    EXPECT_EQ(rounds.count, 20);
    // The template of the rounds states no maximum durability, which leaves 0.
    EXPECT_EQ(rounds.MaxDurability, 0);
    const auto& cap = *(*record.inventory)[1];
    // The class entry for the cap has no Count, which means one.
    EXPECT_EQ(cap.count, 1);
    EXPECT_EQ(cap.Durability, 40);  // a new item is whole, whatever the template's durability
    EXPECT_EQ(cap.MaxDurability, 40);
    EXPECT_EQ(cap.PhysArmor, 6);  // the first modifier of the kind
    EXPECT_EQ(cap.RadArmor, 3);   // its whole part
    EXPECT_EQ(cap.ChemArmor, 0);
}

// With a limit of 8, 20 shells become 8, 8 and 4. The 60 rounds meet their limit of 60 exactly and
// stay one stack, with no empty stack after it.
TEST_F(CharacterCreateTest, AStartingCountAboveWhatACellHoldsIsStoredAsFullStacksAndTheRest) {
    content_.Write("items/shells.json", R"({"type": "Ammo", "id": "shells", "maximumStacks": 8})");
    content_.Write("classes/bandit.json", R"({"type": "ClassData", "className": "Bandit",
        "inventory": [{"Item": "items/shells.json", "Count": 20}, {"Item": "items/rounds.json", "Count": 60}]})");
    const auto bandit = engine::LoadData<ClassData>(content_.store, "classes/bandit.json");
    const SessionData record = CharacterCreate::BuildRecord(*bandit, "Vera", {});
    ASSERT_TRUE(record.inventory);
    std::vector<std::pair<std::string, int>> stacks;
    for (const auto& entry : *record.inventory) stacks.emplace_back(entry->Id, entry->count);
    EXPECT_EQ(stacks,
              (std::vector<std::pair<std::string, int>>{{"shells", 8}, {"shells", 8}, {"shells", 4}, {"rounds", 60}}));
}

// The cell follows from the item's kind, not its place in the list: the helmet goes to cell 0
// although it is listed third. The first main weapon takes cell 3, and the second moves on to cell
// 4 because 3 is filled. The leading null takes no cell.
TEST_F(CharacterCreateTest, WornItemsTakeACellOfTheirKindAndTheOthersStayEmpty) {
    const SessionData record = CharacterCreate::BuildRecord(*classData_, "Vera", {});
    ASSERT_TRUE(record.equipment);
    const auto& cells = *record.equipment;
    ASSERT_EQ(cells.size(), 18u);
    ASSERT_TRUE(cells[0]);
    EXPECT_EQ(cells[0]->Id, "cap");
    // The stored enumId matches the index of the cell, here and for the weapon in cell 3.
    EXPECT_EQ(cells[0]->enumId, 0);
    EXPECT_EQ(cells[0]->Durability, 40);
    ASSERT_TRUE(cells[3]);
    EXPECT_EQ(cells[3]->Id, "wren");
    EXPECT_EQ(cells[3]->enumId, 3);
    ASSERT_TRUE(cells[4]);
    EXPECT_EQ(cells[4]->Id, "bolt");
    for (std::size_t cell : {1u, 2u, 5u, 6u, 7u, 17u}) EXPECT_FALSE(cells[cell]) << cell;
}

TEST_F(CharacterCreateTest, ThePanelShowsTheClassNumbersAndTheGrantedLevelPoints) {
    // The labels come out as text keys, which keeps the expected strings free of any language.
    // MaxWeight is five times strength: 3 gives 15.
    const auto [first, second] = CharacterCreate::DerivedNumbers(classData_->stats);
    EXPECT_EQ(first, "DescWords.Health: 100\nDescWords.Stamina: 80\nDescWords.Hunger: 100\nDescWords.Thirst: 100\n");
    EXPECT_EQ(second,
              "DescWords.MaxWeight: 15\nDescWords.Stealth: 12\nDescWords.Regeneration: 0.23\nDescWords.LvlPoints: 2\n");
    CharacterCreate& panel = MakePanel();
    // The pistol's 10/100 is coloured while the shotgun's 5/99 carries no colour tag, so both
    // forms of a skill line are covered.
    EXPECT_THAT(panel.perksText[0]->Text(), HasSubstr("<color=green><align=right>10/100</color>"));
    EXPECT_THAT(panel.perksText[1]->Text(), Not(HasSubstr("color")));
    EXPECT_THAT(panel.perksText[1]->Text(), HasSubstr("<align=right>5/99"));
}

TEST_F(CharacterCreateTest, AnEmptyNameTakesTheDefaultShownAndTheRecordIsCurrent) {
    CharacterCreate& panel = MakePanel();
    // Read after activation, since the default name begins with the class's name; the test keeps
    // it to compare with the label, the file and the record.
    const std::string shown = panel.defaultName;
    ASSERT_THAT(shown, testing::StartsWith("Stalker"));
    EXPECT_EQ(panel.characterNameText->Text(), shown);
    panel.characterNameIPF->SetText("Vera");
    // The test calls the change handler itself with the same text that it put in the field.
    panel.OnValueChanged_CharacterNameIPF("Vera");
    EXPECT_EQ(panel.characterNameText->Text(), "Vera");
    panel.characterNameIPF->SetText("");
    panel.OnValueChanged_CharacterNameIPF("");
    EXPECT_EQ(panel.characterNameText->Text(), shown);

    // The field is empty at this point, so the character is saved under the default name.
    ASSERT_TRUE(panel.OnClick_CreateCharacter());
    const auto stored = LoadResources::TryLoadSessionData(SaveLoad::GetSaveFilePath(shown));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->CharacterName, shown);
    EXPECT_EQ(stored->CurrentScene, "Sector13");
    // Creation also makes the new record the current session, besides writing its file.
    ASSERT_TRUE(LoadResources::CurrentSessionData());
    EXPECT_EQ(LoadResources::CurrentSessionData()->CharacterName, shown);
}

TEST_F(CharacterCreateTest, UnsafeReservedTakenAndOverlongNamesAreRefusedWithTheirReason) {
    // A saved character at level 4 makes the name taken, and the level later shows whether that
    // save was overwritten.
    PutRecord("Vera.json", Named("Vera", 4));
    CharacterCreate& panel = MakePanel();
    // One name for each reason. "vERA" differs from the saved "Vera" only in case, so the taken
    // check must ignore case.
    const struct {
        std::string name;
        const char* reason;
    } cases[] = {{"../x", "DescWords.NameBadCharacters"},
                 {"CommonData", "DescWords.NameReserved"},
                 {"vERA", "DescWords.NameTaken"},
                 {std::string(500, 'a'), "DescWords.NameTooLong"}};
    // The file list is taken before the refusals and compared after them: a refused name may
    // neither add nor remove a save.
    const auto before = Files();
    for (const auto& c : cases) {
        // Only the field is set, without the change handler, so the click has to check the name by
        // itself.
        panel.characterNameIPF->SetText(c.name);
        EXPECT_FALSE(panel.OnClick_CreateCharacter()) << c.name;
        EXPECT_EQ(panel.nameMessage->Text(), c.reason) << c.name;
        EXPECT_TRUE(panel.nameMessage->Owner().ActiveSelf());
    }
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(LoadResources::TryLoadSessionData(SaveLoad::GetSaveFilePath("Vera"))->level, 4);

    // A name in Cyrillic letters is accepted. The message is still showing from the last refusal,
    // so this also checks that typing an acceptable name hides it.
    panel.characterNameIPF->SetText("Вера");
    panel.OnValueChanged_CharacterNameIPF("Вера");
    EXPECT_FALSE(panel.nameMessage->Owner().ActiveSelf());
    ASSERT_TRUE(panel.OnClick_CreateCharacter());
    EXPECT_TRUE(LoadResources::TryLoadSessionData(SaveLoad::GetSaveFilePath("Вера")));
}

// Runs on the shipped content, so a change to a class or an item's weight or stack limit can fail
// here.
TEST(ShippedClasses, EachKitFitsItsCellsAndWeighsNoMoreThanTheClassCarries) {
    engine::AssetStore assets(GREYFEN_CONTENT_DIR);
    engine::DataAssetRegistry registry;
    // The data types are registered and their loader installed before the classes are loaded
    // through the store.
    RegisterGameDataAssets(registry);
    engine::RegisterEngineAssets(assets);
    registry.InstallLoader(assets);
    const auto classes = ClassData::LoadAll(assets);
    ASSERT_EQ(classes.size(), 4u);
    for (const auto& classData : classes) {
        const std::string& name = classData->className;
        const SessionData record = CharacterCreate::BuildRecord(*classData, "Vera", {});
        float weight = 0;
        // Weight is summed from the class's own list, item weight times count, so the way stacks
        // are split does not affect it.
        for (const auto& entry : classData->inventory) weight += entry.Item->Weight * static_cast<float>(entry.Count);
        for (const auto& stack : *record.inventory) {
            // Each stored stack is traced back to its class entry by item ID to learn its stack
            // limit.
            const auto item = std::find_if(classData->inventory.begin(), classData->inventory.end(),
                                           [&](const auto& entry) { return entry.Item->ID() == stack->Id; });
            ASSERT_NE(item, classData->inventory.end());
            EXPECT_LE(stack->count, item->Item->maximumStacks) << name << ": " << stack->Id;
        }
        std::size_t worn = 0, stored = 0;
        for (const auto& item : classData->equipment)
            if (item) {
                ++worn;
                weight += item->Weight;
            }
        // Counts the filled cells. A worn item whose kind has no free cell left is missing from
        // the record, which makes this total smaller than the number worn.
        for (const auto& cell : *record.equipment) stored += cell ? 1 : 0;
        EXPECT_EQ(stored, worn) << name << ": a worn item found no cell of its kind";
        // The limit is strength times 5, covering the carried and the worn items together.
        EXPECT_LE(weight, static_cast<float>(classData->stats.strength * 5)) << name;
    }
}

// A step past the end lands on the first entry instead of carrying the excess over: 2 plus 5 in a
// list of 4 gives 0, not 3. Stepping back from 0 gives the last index, 3, and a list of one stays
// at 0.
TEST_F(CharacterCreateTest, ChoosersWrapRoundTheirLists) {
    const struct {
        int counter, step, size, expected;
    } cases[] = {{3, 1, 4, 0}, {0, -1, 4, 3}, {1, 1, 4, 2}, {0, 0, 1, 0}, {2, 5, 4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(WrapCounter(c.counter, c.step, c.size), c.expected) << c.counter << " " << c.step;
}

}  // namespace
}  // namespace greyfen
