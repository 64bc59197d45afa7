/*
 * Pins down the exact text of descriptions for usable items, books, loose items, talismans,
 * toolsets and parts. ComposeDescription with a slot writes the tooltip, without one the card, and
 * both fill a column of labels and a column of values that are compared as whole strings. No text
 * table is bound, so labels read as their keys. Some rows also depend on static state, the
 * player's stat block or the session record, which a test sets before it composes.
 */
#include "model/items/book.h"
#include "model/items/craft_parts.h"
#include "model/items/descriptions/description_fixture.h"
#include "model/items/spare_part.h"
#include "model/items/stuff.h"
#include "model/items/talisman.h"
#include "model/items/toolset.h"
#include "model/items/usable_item.h"

namespace greyfen {
namespace {

class UsableDescriptionTest : public DescriptionTest {
protected:
    // The text is used by the effect list of GetDescription; the rows of the two columns come from
    // the modifier alone.
    static UsableItemEffect Effect(StatType statType, float value, std::string description = {}) {
        UsableItemEffect effect;
        effect.modifier = Mod(statType, value);
        effect.description = std::move(description);
        return effect;
    }
};

TEST_F(UsableDescriptionTest, EffectRowsFollowTheTableAndRadiationOnlyInTheTooltip) {
    struct Case {
        float radiation;
        const char* shown;
    };
    // Radiation is coloured the other way round from the other effects: a loss is green and a gain
    // red, and zero counts as green and has no sign.
    for (const Case& c : {Case{-10, "<color=green>-10</color>\n"}, Case{0, "<color=green>0</color>\n"},
                          Case{5, "<color=red>+5</color>\n"}}) {
        auto drink = std::make_shared<UsableItem>();
        // The effects are deliberately out of order. Rows come out as energy, thirst, radiation
        // whatever the order here, the second thirst of 99 is ignored in favour of the first, and
        // stealth has no row.
        drink->Effects = {Effect(StatType::Radiation, c.radiation), Effect(StatType::Thirst, 15),
                          Effect(StatType::Stealth, 3), Effect(StatType::Thirst, 99), Effect(StatType::Energy, -2)};
        drink->ComposeDescription(Holding(drink));
        EXPECT_EQ(Of(*drink).labels, "DescWords.Stamina: \nDescWords.Thirst: \nDescWords.Roentgen: \n");
        EXPECT_EQ(Of(*drink).values, "<color=red>-2</color>\n<color=green>+15</color>\n" + std::string(c.shown));

        // The card leaves out radiation in all three cases, even when it is not zero.
        drink->ComposeDescription();
        EXPECT_EQ(Of(*drink).labels, "DescWords.Stamina: \nDescWords.Thirst: \n");
    }
}

TEST_F(UsableDescriptionTest, AUsableItemWithoutEffectsHasNothingToSay) {
    auto food = std::make_shared<UsableItem>();
    food->MaxDurability = 10;  // no durability block for usable items
    food->ComposeDescription(Holding(food, 3));
    EXPECT_EQ(Of(*food).labels, "");
    EXPECT_EQ(Of(*food).values, "");
}

TEST_F(UsableDescriptionTest, TheTooltipCountsTheMedicineSkillIntoHealing) {
    struct Case {
        int medicine;
        const char* shown;
    };
    // Medicine adds its percentage of the healing: 30 percent of 50 is 15, so 65 is shown with the
    // 15 in brackets. At skill 1 the share is only 0.5, which changes neither the total nor adds a
    // bracket.
    for (const Case& c :
         {Case{30, "<color=green>+65</color><color=#FFA500>(+15)</color>\n"}, Case{1, "<color=green>+50</color>\n"}}) {
        // The stat block is a single shared instance, so the one from the previous pass is dropped
        // before a new player is made.
        PlayerStats::ResetInstance();
        Player([&](SessionData& record) { record.stats.medicine = {c.medicine, 100}; });
        auto medkit = std::make_shared<UsableItem>();
        medkit->Effects = {Effect(StatType::MaxHealth, 50)};
        medkit->ComposeDescription(Holding(medkit));
        EXPECT_EQ(Of(*medkit).labels, "DescWords.Heal: \n");
        EXPECT_EQ(Of(*medkit).values, c.shown) << c.medicine;
    }
}

TEST_F(UsableDescriptionTest, HealingOfZeroOrLessIsRedAndTheCardIgnoresTheSkill) {
    Player([](SessionData& record) { record.stats.medicine = {30, 100}; });
    auto bandage = std::make_shared<UsableItem>();
    // Zero healing is red, unlike zero radiation, and since 30 percent of nothing is nothing there
    // is no bracket either.
    bandage->Effects = {Effect(StatType::MaxHealth, 0)};
    bandage->ComposeDescription(Holding(bandage));
    EXPECT_EQ(Of(*bandage).labels, "DescWords.Heal: \n");
    EXPECT_EQ(Of(*bandage).values, "<color=red>0</color>\n");

    bandage->Effects = {Effect(StatType::MaxHealth, 50)};
    // The player still has medicine 30, yet the card shows the plain 50 and not 65.
    bandage->ComposeDescription();
    EXPECT_EQ(Of(*bandage).values, "<color=green>+50</color>\n");
}

TEST_F(UsableDescriptionTest, TheEffectListJoinsEffectTextsAndBuffs) {
    auto stew = std::make_shared<UsableItem>();
    // Effect texts come first, a line each in the order given here, then a line for the buff. The
    // numbers of the effects, 30 and -5, do not appear in this list.
    stew->Effects = {Effect(StatType::MaxHunger, 30, "Fills you up"), Effect(StatType::Thirst, -5, "Salty")};
    StatBuffItemEffect buff;
    buff.Duration = 30;
    buff.modifiers() = {Mod(StatType::MaxHealth, 5), Mod(StatType::Stealth, 1.5f)};
    stew->Buffs = {buff};
    // Without a player the kinds name the stats; with one, the stats' own names.
    EXPECT_EQ(stew->GetDescription(), "Fills you up\nSalty\nGrants MaxHealth + 5,Stealth + 1.5, for 30 seconds.\n");
    // Names are looked up when the text is made, so the same stew reads differently once a player
    // exists. The expected names are taken from the player's stats, so renaming a stat does not
    // break the test.
    auto& player = Player([](SessionData&) {});
    const std::string health = EquipableModifier::Resolve(StatType::MaxHealth, player)->name;
    const std::string stealth = EquipableModifier::Resolve(StatType::Stealth, player)->name;
    EXPECT_EQ(stew->GetDescription(),
              "Fills you up\nSalty\nGrants " + health + " + 5," + stealth + " + 1.5, for 30 seconds.\n");
}

TEST_F(UsableDescriptionTest, ABookShowsItsExperienceAndTheReadingLeft) {
    auto book = std::make_shared<Book>();
    book->buff = BookBuff::Shotgun;
    book->MaxDurability = 100;
    // 40 of 100 gives both the 40% in the label column and the 40/100 in the value column. The
    // experience comes from the book itself, as nothing here sets it.
    book->Durability = 40;

    book->ComposeDescription(Holding(book));
    EXPECT_EQ(
        Of(*book).labels,
        "DescWords.Shotgun DescWords.ReadingExp: \nDescWords.BookProgress<color=yellow>              40%</color> \n");
    EXPECT_EQ(Of(*book).values, "<color=green>+1500</color>\n<color=yellow>40/100</color>\n");

    // With nothing left to read, a third value row says that the book is used up, and it has no
    // label beside it. This text is also the card, while the one above is the tooltip.
    book->Durability = 0;
    book->ComposeDescription();
    EXPECT_EQ(
        Of(*book).labels,
        "DescWords.Shotgun DescWords.ReadingExp: \nDescWords.Durability<color=yellow>              0%</color> \n");
    EXPECT_EQ(
        Of(*book).values,
        "<color=green>+1500</color>\n<color=yellow>0/100</color>\n<color=red>DescWords.BookAlreadyUsed</color> \n");
}

TEST_F(UsableDescriptionTest, LooseItemsShowTheirCategoryAndMagazinesWhatTheyRaise) {
    auto battery = std::make_shared<Stuff>();
    battery->Category = Category::Details;
    // The modifier is there to show that it gets no row: outside the magazine category only the
    // category is written.
    battery->additiveMods = {Mod(StatType::Luck, 1)};
    battery->ComposeDescription(Holding(battery));
    EXPECT_EQ(Of(*battery).labels, "DescWords.Category: \n");
    EXPECT_EQ(Of(*battery).values, "<color=green>DescWords.CategoryDetails\n");

    auto magazine = std::make_shared<Stuff>();
    magazine->Category = Category::Magazine;
    // Strength comes before sniper although it is given second, because rows follow a fixed order,
    // and melee gets no row.
    magazine->additiveMods = {Mod(StatType::MaxSniper, 10), Mod(StatType::Strength, -1), Mod(StatType::MaxMelee, 5)};
    magazine->ComposeDescription(Holding(magazine));
    EXPECT_EQ(Of(*magazine).labels, "DescWords.Category: \nDescWords.Strength: \nDescWords.Sniper: \n");
    EXPECT_EQ(Of(*magazine).values,
              "<color=green>DescWords.CategoryMagazine\n<color=green>+-1</color>\n<color=green>+10</color>\n");
    // The card keeps strength but drops the sniper row that the tooltip has.
    magazine->ComposeDescription();
    EXPECT_EQ(Of(*magazine).labels, "DescWords.Category: \nDescWords.Strength: \n");
}

TEST_F(UsableDescriptionTest, TalismansToolsetsAndPartsWeighTheWholeStackInTheTooltip) {
    auto talisman = std::make_shared<Talisman>();
    talisman->Weight = 0.5f;
    talisman->Category = Category::Talisman;
    // Vitality is written before luck despite the order here, and the armour modifier has no row.
    talisman->additiveMods = {Mod(StatType::Luck, 2), Mod(StatType::Vitality, -1), Mod(StatType::PhysArmor, 4)};
    // Three talismans of 0.5 kg weigh 1.5 kg in the tooltip; the card below has no slot to count
    // and shows the 0.5 of one.
    talisman->ComposeDescription(Holding(talisman, 3));
    EXPECT_EQ(Of(*talisman).labels,
              "DescWords.TotalWeight: \nDescWords.Category: \nDescWords.Vitality: \nDescWords.Luck: \n");
    EXPECT_EQ(Of(*talisman).values,
              "<color=yellow>1.5 kg</color>\n<color=green>DescWords.CategoryTalisman\n<color=red>-1</color>\n"
              "<color=green>+2</color>\n");
    talisman->ComposeDescription();
    EXPECT_TRUE(Of(*talisman).values.starts_with("<color=yellow>0.5 kg</color>\n"));
    // Without weight the row goes away entirely instead of reading 0 kg, so the category moves up
    // to the first line.
    talisman->Weight = 0;
    talisman->ComposeDescription();
    EXPECT_TRUE(Of(*talisman).labels.starts_with("DescWords.Category: \n"));

    auto part = std::make_shared<SparePart>();
    part->Weight = 0.25f;
    // Only the first of the two items is named. The tooltip puts the part's item type before it,
    // Head.helmet_tin, and the card gives the bare name.
    part->used = {"helmet_tin", "helmet_steel"};
    part->SparePartItemType = "Head";
    // Four parts of 0.25 kg make 1 kg, printed without decimals. The card has no weight row for a
    // part.
    part->ComposeDescription(Holding(part, 4));
    EXPECT_EQ(Of(*part).labels, "DescWords.TotalWeight: \nDescWords.Usedin: \n");
    EXPECT_EQ(Of(*part).values, "<color=yellow>1 kg</color>\n<color=yellow>Head.helmet_tin</color>\n");
    part->ComposeDescription();
    EXPECT_EQ(Of(*part).labels, "DescWords.Usedin: \n");
    EXPECT_EQ(Of(*part).values, "<color=yellow>helmet_tin</color>\n");
    part->used.clear();  // a loot box's part, made from no item
    part->ComposeDescription(Holding(part, 4));
    EXPECT_EQ(Of(*part).labels, "DescWords.TotalWeight: \n");
    EXPECT_EQ(Of(*part).values, "<color=yellow>1 kg</color>\n");
    // The card of a part consists of the used-in row alone, so with an empty list both columns are
    // empty.
    part->ComposeDescription();
    EXPECT_EQ(Of(*part).labels + Of(*part).values, "");

    auto scrap = std::make_shared<CraftParts>();
    // Five pieces still say nothing while the weight is unset; with 2 kg a piece the tooltip gives
    // both the single weight and 10 kg for the stack.
    scrap->ComposeDescription(Holding(scrap, 5));
    EXPECT_EQ(Of(*scrap).labels + Of(*scrap).values, "");
    scrap->Weight = 2;
    scrap->ComposeDescription(Holding(scrap, 5));
    EXPECT_EQ(Of(*scrap).labels, "DescWords.Weight: \nDescWords.TotalWeight: \n");
    EXPECT_EQ(Of(*scrap).values, "<color=yellow>2 kg</color>\n<color=yellow>10 kg</color>\n");
    scrap->ComposeDescription();
    EXPECT_EQ(Of(*scrap).values, "<color=yellow>2 kg</color>\n");
}

TEST_F(UsableDescriptionTest, AMagazineAlreadyReadSaysSoOnEveryRow) {
    auto record = std::make_shared<SessionData>();
    // One recorded stat is enough to mark the whole magazine as read: luck is not in the record,
    // yet its row says so too. The record alone decides this, as no player is created here.
    record->Magazines = {SessionData::MagazineData("MaxSniper")};
    LoadResources::SetCurrentSessionData(record);
    auto magazine = std::make_shared<Stuff>();
    magazine->Category = Category::Magazine;
    magazine->additiveMods = {Mod(StatType::MaxSniper, 10), Mod(StatType::Luck, 1)};
    magazine->ComposeDescription(Holding(magazine));
    EXPECT_EQ(Of(*magazine).values,
              "<color=green>DescWords.CategoryMagazine\n<color=red>DescWords.AlreadyUsed</color>\n"
              "<color=red>DescWords.AlreadyUsed</color>\n");
}

TEST_F(UsableDescriptionTest, AToolsetNamesTheCraftSkillOnlyWhileTheCharacterLacksIt) {
    struct Case {
        int craft;
        bool required;
    };
    // The skill is compared with the toolset's efficiency of 37.9: 30 falls short and the
    // requirement is named, 38 reaches it and the row disappears.
    for (const Case& c : {Case{30, true}, Case{38, false}}) {
        PlayerStats::ResetInstance();
        Player([&](SessionData& record) { record.stats.craft = {c.craft, 100}; });
        auto toolset = std::make_shared<Toolset>();
        toolset->Efficiency = 37.9f;
        toolset->ComposeDescription();
        EXPECT_EQ(Of(*toolset).labels.find("DescWords.RequiredSkill") != std::string::npos, c.required) << c.craft;
    }
}

TEST_F(UsableDescriptionTest, AToolsetShowsItsShareAndWhatSkillItNeeds) {
    auto toolset = std::make_shared<Toolset>();
    toolset->Efficiency = 37.9f;
    toolset->Weight = 1.5f;
    // No player is set up here, and the requirement is written as it is for one whose skill is too
    // low. It adds lines to the label column only, so the values have just two rows. The weight is
    // 1.5 kg times 2.
    toolset->ComposeDescription(Holding(toolset, 2));
    EXPECT_EQ(Of(*toolset).labels,
              "DescWords.TotalWeight: \nDescWords.Efficiency:\nDescWords.RequiredSkill\n<color=red>DescWords.Craft >= "
              "37.9</color>");
    EXPECT_EQ(Of(*toolset).values, "<color=yellow>3 kg</color>\n<color=yellow>+14.8%</color>\n");
    // Unlike a talisman's card, this one has no weight row, although the toolset weighs 1.5 kg.
    toolset->ComposeDescription();
    EXPECT_EQ(Of(*toolset).values, "<color=yellow>+14.8%</color>\n");
}

}  // namespace
}  // namespace greyfen
