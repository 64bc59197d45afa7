/*
 * Checks the description columns of wearable items, a backpack and artifacts, whose rows come from
 * additiveMods and durability. A test fills those fields, calls ComposeDescription() with a
 * Holding() argument for the tooltip or without one for the shop card, and reads the columns
 * through Of(). The last test covers GetDescription(), a separate single text with its own rules
 * for order, zeros and percentages.
 */
#include "model/items/artifact.h"
#include "model/items/backpack.h"
#include "model/items/descriptions/description_fixture.h"

namespace greyfen {
namespace {

using StatsSystem::StatModType;

// Holding a single piece adds no amount row, so both columns stay empty.
TEST_F(DescriptionTest, AWearableWithoutModifiersOrDurabilityHasNothingToSay) {
    auto backpack = std::make_shared<Backpack>();
    backpack->ComposeDescription(Holding(backpack, 1));
    EXPECT_EQ(Of(*backpack).labels, "");
    EXPECT_EQ(Of(*backpack).values, "");
}

// Rows keep the order of a fixed table and not that of additiveMods. Of the two PhysArmor entries
// the first, 3, is shown and the 9 is passed over; Stealth has no row here. The amount row appears
// because three pieces are held, while an amount of 1 gives none.
TEST_F(DescriptionTest, WearableRowsFollowTheTableWithTheFirstModifierOfEachKind) {
    auto artifact = std::make_shared<Artifact>();
    artifact->additiveMods = {Mod(StatType::RoentgenPerTick, -0.5f),
                              Mod(StatType::PhysArmor, 3),
                              Mod(StatType::Stealth, 4),
                              Mod(StatType::GravArmor, 2),
                              Mod(StatType::PhysArmor, 9),
                              Mod(StatType::Weight, 0.1f, StatModType::PercentAdd),
                              Mod(StatType::MaxHealth, 0)};

    artifact->ComposeDescription(Holding(artifact, 3));
    EXPECT_EQ(Of(*artifact).labels,
              "DescWords.ExtraWeight: \nDescWords.PhysArmor: \nDescWords.GravArmor: \nDescWords.MaxHealth: \n"
              "DescWords.Roentgen: \nDescWords.Number: \n\n");
    // A percentage shows as authored; a 0 is red without a sign; less radiation is the green direction.
    EXPECT_EQ(Of(*artifact).values,
              "<color=green>+0.1</color>\n<color=green>+3</color>\n<color=green>+2</color>\n<color=red>0</color>\n"
              "<color=green>-0.5</color>\n<color=yellow>3\n\n");

    artifact->ComposeDescription();  // the shop card: grav before physical, and no amount
    EXPECT_EQ(Of(*artifact).labels,
              "DescWords.ExtraWeight: \nDescWords.GravArmor: \nDescWords.PhysArmor: \nDescWords.MaxHealth: \n"
              "DescWords.Roentgen: \n");
    EXPECT_EQ(Of(*artifact).values,
              "<color=green>+0.1</color>\n<color=green>+2</color>\n<color=green>+3</color>\n<color=red>0</color>\n"
              "<color=green>-0.5</color>\n");
}

// Zero radiation still gets a row, red and with a plus sign, unlike the zero MaxHealth above,
// which has no sign. Only a negative value, such as -0.5 above, turns green.
TEST_F(DescriptionTest, RadiationTakenInShowsRedEvenAtZero) {
    auto artifact = std::make_shared<Artifact>();
    artifact->additiveMods = {Mod(StatType::RoentgenPerTick, 0)};
    artifact->ComposeDescription(Holding(artifact, 1));
    EXPECT_EQ(Of(*artifact).values, "<color=red>+0</color>\n");
}

TEST_F(DescriptionTest, DurabilityStandsLastAsPercentBesideTheWordAndFiguresInTheValues) {
    auto backpack = std::make_shared<Backpack>();
    backpack->additiveMods = {Mod(StatType::Weight, 10)};
    // 37.9 of 50 is 75.8 percent; both displays drop the fraction, giving 75% in the labels and
    // 37/50 in the values.
    backpack->Durability = 37.9f;
    backpack->MaxDurability = 50;

    backpack->ComposeDescription(Holding(backpack, 1));
    EXPECT_EQ(Of(*backpack).labels,
              "DescWords.ExtraWeight: \nDescWords.Durability<color=yellow>              75%</color> \n");
    EXPECT_EQ(Of(*backpack).values, "<color=green>+10</color>\n<color=yellow>37/50</color>\n");
}

// The text must be rebuilt and not appended, otherwise the second call would leave two weight
// rows.
TEST_F(DescriptionTest, ComposingAgainStartsFromEmptyColumns) {
    auto backpack = std::make_shared<Backpack>();
    backpack->additiveMods = {Mod(StatType::Weight, 10)};
    backpack->ComposeDescription();
    backpack->ComposeDescription();
    EXPECT_EQ(Of(*backpack).values, "<color=green>+10</color>\n");
    EXPECT_EQ(backpack->GetComposedDescriptionValues(), "<color=green>+10</color>\n");
}

// This list follows the order of additiveMods and writes no plus signs. PercentAdd 0.1 becomes 10,
// where the columns above show +0.1; the zero Stealth entry is dropped, and the negative one is
// red.
TEST_F(DescriptionTest, TheModifierListShowsPercentagesTimesAHundredAndSkipsZeros) {
    auto artifact = std::make_shared<Artifact>();
    artifact->additiveMods = {Mod(StatType::PhysArmor, 5), Mod(StatType::Stealth, 0),
                              Mod(StatType::Weight, 0.1f, StatModType::PercentAdd), Mod(StatType::RadArmor, -2)};
    // Without a player the stat's kind names it.
    EXPECT_EQ(artifact->GetDescription(),
              "PhysArmor<color=green>5</color>\nWeight<color=green>10</color>\nRadArmor<color=red>-2</color>\n");
    // sb() is static and belongs to no single item, yet it must give the same text as the
    // artifact's own list.
    EXPECT_EQ(Item::sb(), artifact->GetDescription());
}

}  // namespace
}  // namespace greyfen
