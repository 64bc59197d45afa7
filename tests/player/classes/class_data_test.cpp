/*
 * Writes small class files into a test content store and loads them through LoadData, checking
 * both that stored values reach the right fields and that an unknown key stops the load.
 */
#include "player/classes/class_data.h"

#include "engine/assets/asset_store.h"
#include "model/items/item_fixture.h"

#include <gmock/gmock.h>

namespace greyfen {
namespace {

using ::testing::HasSubstr;

TEST(ClassDataTest, AClassReadsTheStoredKeysOfItsNumbersAndEmptyWornEntries) {
    testing_support::ItemContent content;
    content.Write("items/cap.json", R"({"type": "Helmet", "id": "cap"})");
    // The null in the equipment list must survive as an empty entry: it keeps index 0, so the cap
    // stays at index 1 and the list has two entries.
    content.Write("classes/a.json", R"({"type": "ClassData", "className": "Soldier", "classDescription": "x",
        "stats": {"strength": 6, "SkillPoints": 2, "melee": {"CurrentValue": 20, "MaxValue": 60}},
        "equipment": [null, "items/cap.json"], "inventory": [{"Item": "items/cap.json", "Count": 2}]})");
    // The misspelling is deliberate and is looked for in the error below, so the two must stay
    // alike.
    content.Write("classes/b.json", R"({"type": "ClassData", "className": "Bad", "stats": {"strenght": 6}})");
    const auto soldier = engine::LoadData<ClassData>(content.store, "classes/a.json");
    EXPECT_EQ(soldier->stats.strength, 6);
    EXPECT_EQ(soldier->stats.SkillPoints, 2);
    EXPECT_EQ(soldier->stats.melee, MinMaxValue(20, 60));
    ASSERT_EQ(soldier->equipment.size(), 2u);
    EXPECT_EQ(soldier->equipment[0], nullptr);
    EXPECT_EQ(soldier->equipment[1]->ID(), "cap");
    ASSERT_EQ(soldier->inventory.size(), 1u);
    EXPECT_EQ(soldier->inventory[0].Count, 2);
    try {
        engine::LoadData<ClassData>(content.store, "classes/b.json");
        // Reached only when the load throws nothing, which would mean the wrong key was ignored.
        ADD_FAILURE() << "a misspelt number loaded";
    } catch (const engine::ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("strenght"));
    }
}

}  // namespace
}  // namespace greyfen
