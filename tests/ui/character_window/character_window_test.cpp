// The panels of the character window, on the stat block and the equipment of a real record.
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/stats_inventory_fixture.h"
#include "model/items/wearable_item.h"
#include "model/stats/attribute.h"
#include "model/stats/limited_stat.h"
#include "model/stats/stat_modifier.h"
#include "player/stats/skill_exp.h"
#include "ui/character_window/armor_stats.h"
#include "ui/character_window/character_parameter_text.h"
#include "ui/character_window/character_parameters_stats.h"
#include "ui/character_window/skill_points_text.h"
#include "ui/character_window/skill_stats.h"
#include "ui/character_window/skill_text.h"
#include "ui/character_window/upper_stat_panel.h"
#include "ui/hud/progression_bar.h"

#include <gtest/gtest.h>

#include <string>

namespace greyfen {
namespace {

/// The window with its panels, built hidden under one object; each test adds the rows it reads.
class CharacterWindowTest : public testing_support::StatsInventoryTest {
protected:
    // Hidden before a row is added, so a test can fill in the fields of its panels and rows first;
    // what they do on activation then happens in Open.
    CharacterWindowTest() {
        window_ = &scene_->CreateObject("CharacterWindow");
        window_->SetActive(false);
    }

    engine::UiText& Label(engine::SceneObject& parent, const std::string& name) {
        return parent.CreateChild(name).AddComponent<engine::UiText>();
    }
    /// Shows the window, and lets it start.
    void Open() {
        window_->SetActive(true);
        Frame();
    }
    // No frame runs between hiding and showing, so what a test reads right afterwards was written
    // by the activation itself, not by an update.
    void Reopen() {
        window_->SetActive(false);
        window_->SetActive(true);
    }

    engine::SceneObject* window_ = nullptr;
};

// Armour pieces and artifacts are summed apart: the first sum is the plain number, the second the
// green one behind it.
TEST_F(CharacterWindowTest, ArmourRowsShowWhatTheWornGearGivesWithTheArtifactsApart) {
    auto& panel = window_->CreateChild("Armour");
    auto& armour = panel.AddComponent<ArmorStats>();
    armour.equipment = equipment;
    struct Row {
        StatType stat;
        ArmorStatText* text;
    };
    // Keeps the rows in the order of the loop below: rows[0] is physical, rows[1] radiation and
    // rows[2] frost armour.
    std::vector<Row> rows;
    for (StatType stat : {StatType::PhysArmor, StatType::RadArmor, StatType::FrostArmor}) {
        auto& object = panel.CreateChild(EnumName(stat));
        auto& row = object.AddComponent<ArmorStatText>();
        row.Stat = stat;
        row.Text = Label(object, "Name");
        row.ValueText = Label(object, "Value");
        rows.push_back({stat, &row});
    }
    auto helmet = Put(Worn(0), "helmet");                                       // 12.7 physical
    auto vest = std::dynamic_pointer_cast<WearableItem>(Put(Worn(1), "vest"));  // 20 physical, 5 radiation
    // Physical armour is read from the modifier's current value: 12.7 of the helmet + 14 of the
    // vest = 26.7, where the vest's full 20 would give 32.7.
    vest->additiveMods[0].modifier->CurrentValue = 14;                          // worn out: what it gives now counts
    Put(Worn(8), "artifact");                                                   // 3 radiation
    Put(Worn(9), "artifact");
    // Each artifact gives 3 radiation, and with this cell closed the green share is +3, not +6.
    Worn(9).Owner().SetActive(false);  // a closed cell: kept, not worn
    Open();
    EXPECT_EQ(rows[0].text->Text->Text(), "<align=left>DescWords.PhysArmor");
    EXPECT_EQ(rows[0].text->ValueText->Text(), "26.7");
    EXPECT_EQ(rows[1].text->ValueText->Text(), "5 <color=green>(+3)</color>");
    EXPECT_EQ(rows[2].text->ValueText->Text(), "0");

    // The helmet takes its 12.7 with it, so the reopened row falls from 26.7 to 14.
    Worn(0).SetItem(nullptr);
    EXPECT_EQ(rows[0].text->ValueText->Text(), "26.7");  // nothing refreshes an open window
    Reopen();
    EXPECT_EQ(rows[0].text->ValueText->Text(), "14");
}

TEST(ArmorStatTextValue, TheArtifactsShareStandsInGreenWheneverItIsNotZero) {
    struct Case {
        WornContribution sums;
        std::string shown;
    };
    // A negative share keeps the fixed plus sign in front of its own minus, hence +-2.5; a share
    // of zero drops the green part.
    const Case cases[] = {
        {{13, 2}, "13 <color=green>(+2)</color>"},
        {{13, 0}, "13"},
        {{0, -2.5f}, "0 <color=green>(+-2.5)</color>"},
    };
    for (const Case& c : cases) EXPECT_EQ(ArmorStatText::FormatValue(c.sums), c.shown);
}

// The learning mark compares the experience at one opening with that at the opening before, which
// the row keeps in previousExpValue.
TEST_F(CharacterWindowTest, SkillRowsShowLevelBarAndALearningMarkUntilTheWindowCloses) {
    auto& panel = window_->CreateChild("Skills");
    panel.AddComponent<SkillStats>();
    auto& object = panel.CreateChild("Sniper");
    auto& row = object.AddComponent<SkillText>();
    row.Stat = StatType::MaxSniper;
    row.skillName = Label(object, "Name");
    row.skillValue = Label(object, "Value");
    auto& bar = object.CreateChild("Bar").AddComponent<ProgressionBar>();
    bar.fillBar = object.CreateChild("Fill").AddComponent<engine::UiImage>();
    row.skillBar = bar;
    auto& marker = object.CreateChild("Learning");
    marker.SetActive(false);
    row.activeLearningIndicator = marker;

    stats->sniperRifle->maxValue.SetBaseValue(10);
    stats->sniperRifle->SetValue(3);
    // Loaded after the level is set, since LoadValues is given the stat: at level 3 the need is 18
    // + 100 = 118, and 59 / 118 = 0.5.
    stats->sniperRifleExp->LoadValues(*stats->sniperRifle, 59);
    Open();
    EXPECT_EQ(row.skillName->Text(), "<align=left>DescWords.Sniper");
    EXPECT_EQ(row.skillValue->Text(), "3/10");
    EXPECT_FLOAT_EQ(bar.fillBar->FillAmount(), 0.5f);  // 59 of the 3 x 3 x 2 + 100 a weapon skill needs
    EXPECT_FALSE(marker.ActiveSelf());
    EXPECT_EQ(row.previousExpValue, 59);

    // 80 is more than the remembered 59, so this opening lights the mark. Closing puts it out, and
    // the next opening finds 80 against 80 and leaves it dark.
    stats->sniperRifleExp->SetExp(80);
    Reopen();
    EXPECT_TRUE(marker.ActiveSelf());
    window_->SetActive(false);
    EXPECT_FALSE(marker.ActiveSelf());
    window_->SetActive(true);
    EXPECT_FALSE(marker.ActiveSelf());  // nothing learnt since
}

TEST(SkillTextName, EveryMaxIsDroppedAndTheBarStopsFull) {
    EXPECT_EQ(SkillText::SkillName(StatType::MaxSniper), "Sniper");
    EXPECT_EQ(SkillText::SkillName(StatType::MaxExplosive), "Explosive");
    EXPECT_EQ(SkillText::SkillName(StatType::PhysArmor), "PhysArmor");
    StatsSystem::LimitedStat trade("Trade");
    trade.maxValue.SetBaseValue(10);
    SkillExp skill(trade, 0, false);
    skill.SkillLevel = 2;  // 2 x 120 + 10 = 250
    skill.LoadValues(trade, 125);
    // Set again after each load, so that the share is worked out at level 2 whatever level the
    // load leaves behind: 125 / 250 = 0.5.
    skill.SkillLevel = 2;
    EXPECT_FLOAT_EQ(SkillText::BarShare(skill), 0.5f);
    // 400 / 250 = 1.6, which is held to a full bar of 1.
    skill.LoadValues(trade, 400);
    skill.SkillLevel = 2;
    EXPECT_FLOAT_EQ(SkillText::BarShare(skill), 1);
}

// The value shown is the attribute's own description, so the row and the stat agree on the format;
// the bonus is read after a Reopen and stands apart in green.
TEST_F(CharacterWindowTest, AttributeRowsShowTheirAttributeAndFollowItWhenReopened) {
    auto& panel = window_->CreateChild("Attributes");
    panel.AddComponent<CharacterParametersStats>();
    auto& object = panel.CreateChild("Strength");
    auto& row = object.AddComponent<CharacterParameterText>();
    row.parameterName = "Strength";
    row.parameterNameText = Label(object, "Name");
    row.parameterValue = Label(object, "Value");
    Open();
    EXPECT_EQ(row.parameterNameText->Text(), "<align=left>DescWords.Strength");
    EXPECT_EQ(row.parameterValue->Text(), stats->strength->GetDescription());
    auto bonus = std::make_shared<StatsSystem::StatModifier>(2.0f, StatsSystem::StatModType::Flat);
    bonus->CurrentValue = 2;
    stats->strength->AddModifier(bonus);
    Reopen();
    EXPECT_EQ(row.parameterValue->Text(), "<color=white>7</color> <color=green>(+2)</color>");
}

// Words of the game appear here as their localization keys, while the character's name is shown as
// it is and marked literal.
TEST_F(CharacterWindowTest, TheHeaderShowsNameClassLevelAndTheExperienceTheLevelNeeds) {
    auto& header = window_->CreateChild("Header");
    auto& panel = header.AddComponent<UpperStatPanel>();
    panel.faction = Label(header, "Faction");
    panel.playerName = Label(header, "Name");
    panel.playerClass = Label(header, "Class");
    panel.level = Label(header, "Level");
    panel.experience = Label(header, "Experience");
    panel.experienceValue = Label(header, "ExperienceValue");
    PlayerFactory::SetLocalCharacter(character);  // its arrival reloads the stats: set them after it
    // Level 4 needs 570 experience, so 100 earned reads 100/570.
    stats->characterLevel = 4;
    stats->SetExp(100);
    Open();
    EXPECT_EQ(panel.faction->Text(), "DescWords.NoFaction");
    EXPECT_EQ(panel.playerName->Text(), "Tester");
    EXPECT_TRUE(panel.playerName->Literal());
    EXPECT_EQ(panel.playerClass->Text(), "ClassHero.Stalker");
    EXPECT_EQ(panel.level->Text(), "DescWords.Lvl4");
    EXPECT_EQ(panel.experience->Text(), "DescWords.Experience");
    EXPECT_EQ(panel.experienceValue->Text(), "100/570");
}

// No Reopen here: unlike the armour rows, this text follows the stat while the window stays open.
// AddSkillPoints without an argument adds 10, so 7 becomes 17.
TEST_F(CharacterWindowTest, SkillPointsAreReadEveryPhysicsStep) {
    auto& object = window_->CreateChild("Points");
    // SkillPointsText is handed no reference to a text, so the UiText sits on the same object and
    // is added first.
    auto& text = object.AddComponent<engine::UiText>();
    object.AddComponent<SkillPointsText>();
    stats->SkillPoints = 7;
    Open();
    Advance(0.05);
    EXPECT_EQ(text.Text(), "DescWords.SkillPoints: 7");
    stats->AddSkillPoints();
    Advance(0.05);
    EXPECT_EQ(text.Text(), "DescWords.SkillPoints: 17");
}

}  // namespace
}  // namespace greyfen
