/*
 * Tests how much one player's item heals another: an effect on MaxHealth sets the amount and the
 * medicine skill raises it by that many percent, while an item without such an effect heals 10.
 */
#include "player/coop/player_coop_interaction.h"

#include "model/items/item_fixture.h"
#include "model/items/usable_item.h"

#include <gtest/gtest.h>

#include <string>

namespace greyfen {
namespace {

TEST(CoopHeal, TheLastEffectOnTheHealthMaximumSetsTheHealWithTheMedicineSkill) {
    testing_support::ItemContent content;
    const auto effect = [](const std::string& stat, int value) {
        return R"({"modifier": {"statType": ")" + stat + R"(", "modifier": {"BaseValue": )" + std::to_string(value) +
               R"(, "Type": "Flat"}}})";
    };
    struct Case {
        std::string effects;
        float medicine;
        int heal;
    };
    // The plain 10 isn't raised by the skill, even at 50. With two effects the later one wins, 40
    // over 20. 15 at a skill of 10 is 16.5, expected as 16, and 40 at 25 is 50.
    for (const Case& test : {Case{"", 0, 10}, Case{effect("MaxHunger", 30), 50, 10},
                             Case{effect("MaxHealth", 20) + "," + effect("MaxHealth", 40), 0, 40},
                             Case{effect("MaxHealth", 15), 10, 16}, Case{effect("MaxHealth", 40), 25, 50}}) {
        content.Write("items/heal.json", R"({"type": "UsableItem", "id": "heal", "Effects": [)" + test.effects + "]}");
        // Every case writes to the same path, so an item kept from the case before would otherwise
        // be loaded again.
        content.store.Clear();
        const auto item = content.Load<UsableItem>("items/heal.json");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(PlayerCoopInteraction::HealOf(*item, test.medicine), test.heal) << test.effects;
    }
}

}  // namespace
}  // namespace greyfen
