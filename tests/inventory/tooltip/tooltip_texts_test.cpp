/*
 * Checks the wording and the yes-or-no answers that the item tooltip takes from tooltip_texts,
 * without showing a tooltip. Items made in memory are given just the fields a rule reads, and the
 * returned strings are compared exactly, colour tags and line breaks included. Labels and values
 * come back as two separate strings whose lines must pair up. No text table is set up here, so the
 * expected strings contain the text keys themselves.
 */
#include "inventory/tooltip/tooltip_texts.h"

#include "model/items/sight_module.h"
#include "model/items/stuff.h"
#include "model/items/weapon.h"
#include "support/made_item.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

using testing_support::MadeItem;

TEST(TooltipTextsTest, AStackShowsItsTotalsAndASingleItemItsOwnValues) {
    auto stack = MadeItem<Item>("bolts");
    stack->maximumStacks = 10;
    stack->Weight = 0.5f;
    stack->BuyPrice = 10;
    // Four units at 0.5 kg and a price of 10 give 2 kg and 40. The amount line and the
    // "TotalWeight" key appear for the stack and are absent for the single kettle below.
    const auto lines = tooltip_texts::WeightAndPriceLines(*stack, 4);
    EXPECT_EQ(lines.labels, "DescWords.TotalWeight:\nDescWords.Price:\nDescWords.Amount:\n");
    EXPECT_EQ(lines.values, "<color=yellow>2 kg</color>\n<color=yellow>40</color>\n<color=yellow>4</color>");

    auto single = MadeItem<Item>("kettle");
    single->Weight = 1.25f;
    single->BuyPrice = 300;
    const auto own = tooltip_texts::WeightAndPriceLines(*single, 1);
    EXPECT_EQ(own.labels, "DescWords.Weight:\nDescWords.Price:\n");
    EXPECT_EQ(own.values, "<color=yellow>1.25 kg</color>\n<color=yellow>300</color>");
    single->Weight = 4.1f + 0.2f;  // a weapon with its sight
    // The float sum is not exactly 4.3, so the weight has to be rounded for display. The 21
    // characters compared are the 14 of the colour tag and "4.3 kg<", which proves that no further
    // digits follow.
    EXPECT_EQ(tooltip_texts::WeightAndPriceLines(*single, 1).values.substr(0, 21), "<color=yellow>4.3 kg<");
}

TEST(TooltipTextsTest, TheSignatureFollowsTheDescriptionInEachLayout) {
    EXPECT_EQ(tooltip_texts::WithSignature("Old coat", "", true), "Old coat");
    EXPECT_EQ(tooltip_texts::WithSignature("Old coat", "Mara", true),
              "Old coat \n DescWords.MadeBy: \n <color=yellow>[Mara]</color>");
    EXPECT_EQ(tooltip_texts::WithSignature("Rifle", "Mara", false),
              "Rifle DescWords.MadeBy: <color=yellow>[Mara]</color>");
    EXPECT_EQ(tooltip_texts::FlavourText("NoSuchText"), "");
}

TEST(TooltipTextsTest, RareItemsAndWeaponsWithARareSightAreNeverDropped) {
    using Rarity = RarityConfig::RarityType;
    for (const auto& [rarity, mayDrop] : std::vector<std::pair<Rarity, bool>>{{Rarity::Common, true},
                                                                              {Rarity::Rare, true},
                                                                              {Rarity::Legend, true},
                                                                              {Rarity::Mythical, false},
                                                                              {Rarity::Unique, false},
                                                                              {Rarity::Special, false},
                                                                              {Rarity::Modified, false}}) {
        auto item = MadeItem<Item>("thing");
        item->rarityType = rarity;
        EXPECT_EQ(tooltip_texts::MayDrop(*item), mayDrop) << EnumName(rarity);
    }
    auto rifle = MadeItem<MainWeapon>("rifle");
    EXPECT_TRUE(tooltip_texts::MayDrop(*rifle));
    auto sight = MadeItem<SightModule>("sight");
    sight->rarityType = Rarity::Unique;
    // The rifle's own rarity is untouched and allowed the drop just above, so the refusal can come
    // only from the sight mounted on it.
    rifle->Sight = sight;
    EXPECT_FALSE(tooltip_texts::MayDrop(*rifle));
}

TEST(TooltipTextsTest, AMagazineIsReadWhenTheRecordListsOneOfItsStats) {
    auto magazine = MadeItem<Stuff>("magazine");
    EquipableModifier mod;
    mod.statType = StatType::Stealth;
    magazine->additiveMods = {mod};
    SessionData record;
    EXPECT_FALSE(tooltip_texts::MagazineRead(*magazine, &record));
    EXPECT_FALSE(tooltip_texts::MagazineRead(*magazine, nullptr));
    record.Magazines.push_back(SessionData::MagazineData{});
    // The record names the stat as text while the modifier holds an enum value: the two must match
    // by the enum's name. An empty record and a null one both count as unread.
    record.Magazines.back().AttributeName = "Stealth";
    EXPECT_TRUE(tooltip_texts::MagazineRead(*magazine, &record));
}

}  // namespace
}  // namespace greyfen
