/*
 * Checks the label and value columns that weapons, a detector and modules write about themselves.
 * ComposeDescription() called with a Holding() argument builds the tooltip text, and called
 * without arguments it builds the shop card; the two differ in rows, in tags and in the figures
 * they read. For a weapon the tooltip call also takes the bars to fill, or null for none. Of()
 * reads the columns back, so a test composes first and reads afterwards, and a later compose
 * replaces the earlier text. Many strings are compared whole, colour tags and line ends included,
 * so a change of markup shows up here.
 */
#include "engine/ui/ui_image.h"
#include "model/items/descriptions/description_fixture.h"
#include "model/items/detector.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"
#include "model/stats/modifiable_stat.h"
#include "ui/tooltip/modifier_value_image.h"

namespace greyfen {
namespace {

class WeaponDescriptionTest : public DescriptionTest {
protected:
    // Gives the tests a weapon with known figures, which the expected rows repeat. OnLoaded() runs
    // last, once the fields are filled, so a test that changes a field of the returned weapon does
    // so after that step.
    std::shared_ptr<MainWeapon> Weapon(WeaponType type) {
        auto weapon = std::make_shared<MainWeapon>();
        weapon->WeaponType = type;
        weapon->damage = 10;
        weapon->FireRate = 600;
        weapon->WeaponRange = 6;
        weapon->hitPercent = 75;
        weapon->BaseHandling = 50;
        weapon->RequiredSkill = 0;
        weapon->Ammo = {12, 30};
        weapon->OnLoaded();
        return weapon;
    }

    /// The weapon view of a tooltip: five bars on objects of their own.
    ModifierValueImage& Bars() {
        // The scene owns the view and the bar objects; the returned reference points into the
        // scene and must not outlive it.
        auto& view = scene_->CreateObject("WeaponView");
        auto& bars = view.AddComponent<ModifierValueImage>();
        auto bar = [&](const char* name) {
            auto& object = scene_->CreateObject(name);
            return engine::Ref<engine::UiImage>(object.AddComponent<engine::UiImage>());
        };
        bars.DamageFillBar = bar("Damage");
        bars.FireRateFillBar = bar("FireRate");
        bars.RangeFillBar = bar("Range");
        bars.AccuracyFillBar = bar("Accuracy");
        bars.ComfortFillBar = bar("Comfort");
        return bars;
    }
};

// The tooltip writes its rows in a fixed order and, in the same call, sets the fill amounts of the
// bars it was given. The label and value columns have to stay in step, because row n of one
// belongs to row n of the other.
TEST_F(WeaponDescriptionTest, TheTooltipListsBallisticsCategoryAmmunitionAndFillsTheBars) {
    auto pistol = Weapon(WeaponType::Pistol);
    pistol->MaxDurability = 50;
    // A fraction shows that durability is cut and not rounded: 37.9 of 50 is 75.8 percent, which
    // appears as 75% beside the label, and the value row reads 37/50.
    pistol->Durability = 37.9f;
    auto& bars = Bars();

    pistol->ComposeDescription(Holding(pistol), &bars);
    EXPECT_EQ(Of(*pistol).labels,
              "DescWords.Damage: \nDescWords.FireRate: \nDescWords.Range: \nDescWords.Accuracy: \n"
              "DescWords.Handling: \nDescWords.Category: \nDescWords.TypeAmmo: \n"
              "DescWords.Durability<color=yellow>              75%</color> \n");
    // A requirement of 0 is met without any skill, so the category row is green. The rounds come
    // from Ammo = {12, 30}.
    EXPECT_EQ(Of(*pistol).values,
              "<color=yellow>10</color>\n<color=yellow>600</color>\n<color=yellow>6</color>\n"
              "<color=yellow>75</color>\n<color=yellow>50</color>\n"
              "<color=green>DescWords.RequiredSkill(0+) </color>\n<color=yellow>12/30</color>\n"
              "<color=yellow>37/50</color>\n");
    // Fill amounts are fractions of a fixed full scale: 200 for damage, 30 for range, 100 for
    // accuracy and handling. A fire rate of 600 gives 0.6, so its scale is 1000.
    EXPECT_FLOAT_EQ(bars.DamageFillBar->FillAmount(), 10.0f / 200);
    EXPECT_FLOAT_EQ(bars.FireRateFillBar->FillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(bars.RangeFillBar->FillAmount(), 6.0f / 30);
    EXPECT_FLOAT_EQ(bars.AccuracyFillBar->FillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(bars.ComfortFillBar->FillAmount(), 0.5f);
}

// The tooltip spreads a shotgun's damage of 10 into 5 to 15, half below and half above, while the
// card keeps the single figure 10. The null for the bars also shows that the tooltip text can be
// composed without a view to fill.
TEST_F(WeaponDescriptionTest, AShotgunShowsItsDamageSpreadOnlyInTheTooltip) {
    auto shotgun = Weapon(WeaponType::Shotgun);
    shotgun->ComposeDescription(Holding(shotgun), nullptr);
    EXPECT_TRUE(Of(*shotgun).values.starts_with("<color=red>5</color>-<color=green>15</color>\n"));
    shotgun->ComposeDescription();
    EXPECT_TRUE(Of(*shotgun).values.starts_with("<color=yellow>10</color>\n"));
}

// A row with module bonuses shows the total first and the sum of the bonuses in brackets. Range is
// 6 + 2 = 8, accuracy 75 + 5 + 3 = 83 with +8, and handling 50 + 10 - 15 = 45 with -5. Rows that
// no module changes, such as damage, have no brackets.
TEST_F(WeaponDescriptionTest, MountedModulesShowTheirBonusInBrackets) {
    auto rifle = Weapon(WeaponType::Sniper);
    auto sight = std::make_shared<SightModule>();
    sight->AdditionalDistance->BaseValue = sight->AdditionalDistance->CurrentValue = 2;
    sight->Accuracy->BaseValue = sight->Accuracy->CurrentValue = 5;
    sight->WeaponHandling->BaseValue = sight->WeaponHandling->CurrentValue = 10;
    auto launcher = std::make_shared<LauncherModule>();
    launcher->Accuracy->BaseValue = launcher->Accuracy->CurrentValue = 3;
    launcher->WeaponHandling->BaseValue = launcher->WeaponHandling->CurrentValue = -15;
    rifle->Sight = sight;
    rifle->Launcher = launcher;
    // The modules are assigned directly to the fields, so the weapon is told to take them up
    // before the text is composed.
    rifle->UpdateCurrentModulesSilently();
    auto& bars = Bars();

    rifle->ComposeDescription(Holding(rifle), &bars);
    EXPECT_EQ(Of(*rifle).values,
              "<color=yellow>10</color>\n<color=yellow>600</color>\n"
              "<color=yellow>8</color>(<color=green>+2</color>)\n"
              "<color=yellow>83</color>(<color=green>+8</color>)\n"
              "<color=yellow>45</color><color=green>(<color=red>-5</color>)\n"
              "<color=green>DescWords.RequiredSkill(0+) </color>\n<color=yellow>12/30</color>\n");
    // The bars follow the totals with modules and not the weapon's own figures: range fills 8/30
    // where the bare weapon would fill 6/30.
    EXPECT_FLOAT_EQ(bars.RangeFillBar->FillAmount(), 8.0f / 30);
    EXPECT_FLOAT_EQ(bars.ComfortFillBar->FillAmount(), 0.45f);
}

// Accuracy is limited both in the text and in the bar: 120 reads 100 with a full bar, and -5 reads
// 0 with an empty one.
TEST_F(WeaponDescriptionTest, AccuracyIsShownWithinZeroToAHundred) {
    struct Case {
        float hitPercent;
        const char* shown;
        float fill;
    };
    for (const Case& c : {Case{120, "<color=yellow>100</color>\n", 1}, Case{-5, "<color=yellow>0</color>\n", 0}}) {
        auto pistol = Weapon(WeaponType::Pistol);
        // Weapon() has already run OnLoaded(), so the figure goes straight into the accuracy stat
        // and not into hitPercent.
        pistol->Accuracy->SetBaseValue(c.hitPercent);
        auto& bars = Bars();
        pistol->ComposeDescription(Holding(pistol), &bars);
        // The search begins with the range row, which ties the match to the accuracy row right
        // after it; a 0 or 100 elsewhere in the column can't satisfy it.
        EXPECT_NE(Of(*pistol).values.find("\n<color=yellow>6</color>\n" + std::string(c.shown)), std::string::npos)
            << c.hitPercent;
        EXPECT_FLOAT_EQ(bars.AccuracyFillBar->FillAmount(), c.fill);
    }
}

// The category colour compares the player's skill in the weapon's own family with RequiredSkill,
// and reaching the figure is enough. Pistol skill 4 meets 4 but not 4.5, and shotgun skill 3 fails
// 4 although the pistol skill would do. The automatic family gets no skill from this test, yet a
// requirement of 0 is met.
TEST_F(WeaponDescriptionTest, TheCategoryIsGreenOnceTheFamilysSkillReachesTheRequirement) {
    Player([](SessionData& record) {
        record.stats.pistol = {4, 100};
        record.stats.shotgun = {3, 100};
    });
    struct Case {
        WeaponType family;
        float required;
        const char* colour;
    };
    for (const Case& c :
         {Case{WeaponType::Pistol, 4, "<color=green>"}, Case{WeaponType::Pistol, 4.5f, "<color=red>"},
          Case{WeaponType::Shotgun, 4, "<color=red>"}, Case{WeaponType::Automatic, 0, "<color=green>"}}) {
        auto weapon = Weapon(c.family);
        weapon->RequiredSkill = c.required;
        weapon->ComposeDescription(Holding(weapon), nullptr);
        EXPECT_NE(Of(*weapon).values.find(std::string(c.colour) + "DescWords.RequiredSkill("), std::string::npos)
            << EnumName(c.family) << " " << c.required;
        // The card words the category row differently, with the family's name in place of
        // RequiredSkill, but must reach the same colour as the tooltip.
        weapon->ComposeDescription();
        EXPECT_NE(Of(*weapon).values.find(std::string(c.colour) + "DescWords.Weapon."), std::string::npos);
    }
}

// Melee weapons take their own path through the card: accuracy reads 90 although hitPercent is 75,
// and the ammunition row is missing from both columns.
TEST_F(WeaponDescriptionTest, TheShopCardShowsAuthoredValuesAndTheFamily) {
    auto blade = Weapon(WeaponType::Melee);
    blade->RequiredSkill = 3;
    // Set after Weapon() has run OnLoaded() with 50, so the 70 in the handling row shows that the
    // card follows this field as it stands when composing.
    blade->BaseHandling = 70;
    blade->ComposeDescription();
    // A blade shows a fixed accuracy, no rounds, and needs more skill than nobody has.
    EXPECT_EQ(Of(*blade).labels,
              "DescWords.Damage: \nDescWords.FireRate: \nDescWords.Range: \nDescWords.Accuracy: \n"
              "DescWords.Handling: \nDescWords.Category: \n");
    EXPECT_EQ(Of(*blade).values,
              "<color=yellow>10</color>\n<color=yellow>600</color>\n<color=yellow>6</color>\n"
              "<color=yellow>90</color>\n<color=yellow>70</color>\n"
              "<color=red>DescWords.Weapon.Melee (3+) </color>\n");
    // Composing must only read the authored handling, since the weapon goes on being used after
    // its card was shown.
    EXPECT_EQ(blade->BaseHandling, 70);

    // The tooltip is built by the other variant, so the missing ammunition row is checked there as
    // well.
    blade->ComposeDescription(Holding(blade), nullptr);
    EXPECT_EQ(Of(*blade).labels.find("TypeAmmo"), std::string::npos);
}

// The detector's two variants differ in more than tags: the tooltip begins with the amount held,
// which the card leaves out. The Power of 2 appears as x2, and the search sector row takes its
// colour and word from the rarity.
TEST_F(WeaponDescriptionTest, ADetectorLeavesItsTagsOpenInTheTooltipAndClosesThemOnTheCard) {
    auto detector = std::make_shared<Detector>();
    detector->Category = Category::Detector;
    detector->Charge = 40;
    detector->Power = 2;
    detector->SetBatteryType("battery_cell");
    detector->rarityType = RarityConfig::RarityType::Rare;
    detector->OnLoaded();

    detector->ComposeDescription(Holding(detector, 1));
    EXPECT_EQ(Of(*detector).labels,
              "DescWords.Number: \nDescWords.Category: \nDescWords.Charge: \nDescWords.Supply: \n"
              "DescWords.DetectorPower: \nDescWords.SearchSector: \n");
    EXPECT_EQ(Of(*detector).values,
              "<color=yellow>1\n<color=green>DescWords.CategoryDetector\n<color=yellow>40\n"
              "<color=yellow>battery_cell\nx2\n<color=#008ABA>DescWords.QualityRare </color>DescWords.Below\n");

    // Durability is given only now, so the tooltip above has no row for it. On the card 50/100
    // stands between the power and the rarity row.
    detector->MaxDurability = 100;
    detector->Durability = 50;
    detector->ComposeDescription();
    EXPECT_EQ(Of(*detector).values,
              "<color=green>DescWords.CategoryDetector</color>\n<color=yellow>40</color>\n"
              "<color=yellow>battery_cell</color>\nx2\n<color=yellow>50/100</color>\n"
              "<color=#008ABA>DescWords.QualityRare </color>DescWords.Below\n");
}

// Three kinds of module compose different cards. The sight lists its bonuses and then the price,
// the launcher puts the price first, and a plain Module has a price only. UsedByList is a separate
// text, filled from UsedBy.
TEST_F(WeaponDescriptionTest, ModulesListTheWeaponsTheyFit) {
    auto rusty = Weapon(WeaponType::Automatic);
    rusty->itemName = "ak_Rusty";
    rusty->artDescKey = "ak";
    auto sound = Weapon(WeaponType::Automatic);
    sound->itemName = "ak";
    sound->artDescKey = "ak";

    auto sight = std::make_shared<SightModule>();
    sight->SellPrice = 300;
    // Only BaseValue is set here, so the card's bonus rows don't depend on CurrentValue. Fractions
    // are kept, as 2.5 shows, and 0 counts as a gain with a plus sign.
    sight->Accuracy->BaseValue = -4;
    sight->AdditionalDistance->BaseValue = 0;
    sight->WeaponHandling->BaseValue = 2.5f;
    sight->UsedBy = {rusty, sound};
    sight->ComposeDescription();
    EXPECT_EQ(Of(*sight).labels,
              "DescWords.Accuracy: \nDescWords.Distance: \nDescWords.Handling: \nDescWords.Price:\n");
    EXPECT_EQ(Of(*sight).values,
              "<color=red>-4</color>\n<color=green>+0</color>\n<color=green>+2.5</color>\n<color=yellow>300</color>");
    // An itemName with _Rusty puts the Rusty word before the weapon's name, while the name itself
    // comes from artDescKey, which both weapons share.
    EXPECT_EQ(sight->UsedByList, "DescWords.Usedin\n<color=green>DescWords.Rusty Weapon.ak, <color=green>Weapon.ak, ");

    auto launcher = std::make_shared<LauncherModule>();
    launcher->SellPrice = 900;
    launcher->WeaponHandling->BaseValue = -5;
    launcher->Accuracy->BaseValue = 3;
    launcher->UsedBy = {rusty};
    launcher->ComposeDescription();
    EXPECT_EQ(Of(*launcher).labels, "DescWords.Price:\nDescWords.Handling: \nDescWords.Accuracy: \n");
    EXPECT_EQ(Of(*launcher).values, "<color=yellow>900</color>\n<color=green>+-5</color>\n<color=red>3</color>\n");
    // The launcher's list names the weapon by artDescKey alone, without the Rusty word.
    EXPECT_EQ(launcher->UsedByList, "DescWords.Usedin\n\n<color=green>Weapon.ak, ");

    auto silencer = std::make_shared<Module>();
    silencer->SellPrice = 150;
    silencer->ComposeDescription(Holding(silencer));  // the tooltip composes modules with the card's variant
    EXPECT_EQ(Of(*silencer).labels, "");
    silencer->ComposeDescription();
    EXPECT_EQ(Of(*silencer).labels, "DescWords.Price:\n");
    EXPECT_EQ(Of(*silencer).values, "<color=yellow>150</color>");
    // With no weapon in UsedBy the heading is still written, followed by blank lines.
    EXPECT_EQ(silencer->UsedByList, "DescWords.Usedin \n \n");
}

}  // namespace
}  // namespace greyfen
