/*
 * Checks small window components one at a time: tab strips, shifted group buttons, a mask with a
 * hole, the skill bar, and the panels that print the character's figures. Most tests build a
 * component on a hidden object, fill its fields and then show it, because showing is what makes
 * these panels read their data. The statistics tests change the character's stats or worn items
 * through their fixture and compare the exact text or sprite that results. Where a panel is hidden
 * and shown again, the test is about what it refreshes or forgets at that moment.
 */
#include "core/text/number_text.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "inventory/stats_inventory_fixture.h"
#include "model/stats/stat_modifier.h"
#include "player/perks/perk_controller.h"
#include "player/stats/skill_exp.h"
#include "ui/windows/btn_group.h"
#include "ui/windows/inventory_character_info.h"
#include "ui/windows/other_parameters_stats.h"
#include "ui/windows/other_parameters_text.h"
#include "ui/windows/player_stats_doll.h"
#include "ui/windows/raycast_mask_hole.h"
#include "ui/windows/statistics_doll.h"
#include "ui/windows/stats_panel.h"
#include "ui/windows/tab_button.h"
#include "ui/windows/tab_group.h"

#include <gtest/gtest.h>

#include <tuple>

namespace greyfen {
namespace {

// The scene owns what Tabbed creates; the struct only carries pointers to it, with tabs and panels
// in matching order.
class WindowsTest : public testing_support::EngineTest {
protected:
    /// A hidden window with a strip of tabs, each with its panel.
    struct TabbedWindow {
        engine::SceneObject* window = nullptr;
        TabGroup* group = nullptr;
        std::vector<TabButton*> tabs;
        std::vector<engine::SceneObject*> panels;
    };

    // The window is returned still hidden, so a test decides when it first opens. The image and
    // the button are added before the TabButton on the same object, and the order of tabButtons is
    // the order of creation, which makes Tab0 the first tab.
    TabbedWindow Tabbed(int count) {
        TabbedWindow made;
        made.window = &scene_->CreateObject("Window");
        made.window->SetActive(false);
        auto& strip = made.window->CreateChild("Tabs");
        made.group = &strip.AddComponent<TabGroup>();
        for (int i = 0; i < count; ++i) {
            auto& button = strip.CreateChild("Tab" + std::to_string(i));
            button.AddComponent<engine::UiImage>();
            button.AddComponent<engine::Button>();
            auto& tab = button.AddComponent<TabButton>();
            made.panels.push_back(&made.window->CreateChild("Panel" + std::to_string(i)));
            tab.connectedPanel = made.panels.back();
            made.group->tabButtons.emplace_back(&tab);
            made.tabs.push_back(&tab);
        }
        return made;
    }
};

TEST_F(WindowsTest, OpeningTheWindowSelectsTheFirstTabAndHidesEveryOtherPanel) {
    const TabbedWindow made = Tabbed(3);
    engine::SceneObject& window = *made.window;
    TabGroup& group = *made.group;
    const std::vector<TabButton*>& tabs = made.tabs;
    const std::vector<engine::SceneObject*>& panels = made.panels;
    window.SetActive(true);
    Frame();
    // The second round starts from a window closed on the third tab and must find the first one
    // selected again. No frame passes after the reopening, so the selection has to be made as the
    // window is activated.
    for (int opening = 0; opening < 2; ++opening) {
        EXPECT_EQ(group.selectedTab.Get(), tabs[0]);
        EXPECT_TRUE(panels[0]->ActiveSelf());
        EXPECT_FALSE(panels[1]->ActiveSelf());
        EXPECT_FALSE(panels[2]->ActiveSelf());
        EXPECT_EQ(tabs[0]->backGround->GetColor(), group.tabSelected);

        tabs[2]->button->Click();
        EXPECT_EQ(group.selectedTab.Get(), tabs[2]);
        EXPECT_TRUE(panels[2]->ActiveSelf());
        EXPECT_FALSE(panels[0]->ActiveSelf());
        EXPECT_EQ(tabs[0]->backGround->GetColor(), group.tabIdle);
        EXPECT_EQ(tabs[2]->backGround->GetColor(), group.tabSelected);
        window.SetActive(false);
        window.SetActive(true);
    }
}

TEST_F(WindowsTest, ATabChosenAsTheWindowFirstOpensStaysChosen) {
    const TabbedWindow made = Tabbed(2);
    made.window->SetActive(true);
    // Chosen after the window opens but before its first frame. The default choice of the first
    // tab must not override it when that frame runs.
    ASSERT_TRUE(made.group->SelectPanel(made.panels[1]));
    Frame();
    EXPECT_TRUE(made.panels[1]->ActiveSelf());
    EXPECT_FALSE(made.panels[0]->ActiveSelf());
}

// The shift is measured from the button's own starting place, not from where it stands now.
TEST_F(WindowsTest, APressedGroupButtonIsShiftedOnceFromItsOwnPlaceHoweverOftenItIsPressed) {
    auto& row = scene_->CreateObject("Row");
    std::vector<BtnGroup*> buttons;
    for (int i = 0; i < 2; ++i) {
        auto& object = row.CreateChild("Button" + std::to_string(i));
        object.SetLocalPosition({0, 100.0f * static_cast<float>(i)});
        object.AddComponent<engine::UiImage>();
        buttons.push_back(&object.AddComponent<BtnGroup>());
    }
    for (BtnGroup* button : buttons) {
        // Both buttons are in the group of each, so a press finds itself among the members as well
        // as the one it has to reset.
        button->posX = 30;
        button->btnsGroup = {buttons[0], buttons[1]};
    }
    // Pressed twice on purpose: the place stays (30, 0), where adding 30 at each press would give
    // (60, 0). Pressing the other button then returns this one to (0, 0) and moves that one from
    // (0, 100) to (30, 100).
    buttons[0]->PressButton();
    buttons[0]->PressButton();
    EXPECT_EQ(buttons[0]->Owner().LocalPosition(), glm::vec2(30, 0));
    EXPECT_FLOAT_EQ(buttons[0]->Owner().GetComponent<engine::UiImage>()->GetColor().a, 1);
    EXPECT_FLOAT_EQ(buttons[1]->Owner().GetComponent<engine::UiImage>()->GetColor().a, 0.5f);

    buttons[1]->PressButton();
    EXPECT_EQ(buttons[0]->Owner().LocalPosition(), glm::vec2(0, 0));
    EXPECT_EQ(buttons[1]->Owner().LocalPosition(), glm::vec2(30, 100));
}

TEST_F(WindowsTest, ATouchOnTheHolesLeftOrBottomEdgePassesAndOnItsRightOrTopEdgeHits) {
    auto& canvas = scene_->CreateObject("Canvas");
    auto& hole = canvas.CreateChild("Hole").AddComponent<engine::UiRect>();
    // The two pairs are opposite corners, so touches pass for x from 100 up to but not including
    // 200, and y from 100 up to but not including 150. The point (150, 125) passes, while (200,
    // 120) and (150, 150) hit the mask.
    hole.SetComputed(engine::CanvasRect{{100, 100}, {200, 150}}, 1);
    auto& mask = canvas.AddComponent<RaycastMaskHole>();
    // Asked before a hole is set: the mask then takes the touch and must not follow the null
    // reference.
    EXPECT_TRUE(mask.IsRaycastLocationValid({10, 10}));
    mask.holeRectTransform = &hole;
    for (const auto& [point, hits] : std::vector<std::pair<glm::vec2, bool>>{{{100, 120}, false},
                                                                             {{150, 100}, false},
                                                                             {{150, 125}, false},
                                                                             {{200, 120}, true},
                                                                             {{150, 150}, true},
                                                                             {{99, 120}, true}})
        EXPECT_EQ(mask.IsRaycastLocationValid(point), hits) << point.x << "," << point.y;
}

TEST(SkillBarTest, TheBarFillsTowardsTheNeedOfTheSkillsLevelAndStopsFull) {
    StatsSystem::LimitedStat stat("Pistol");
    stat.SetLimit(10, 100);
    for (const auto& [isWeapon, exp, share] :
         std::vector<std::tuple<bool, int, float>>{{true, 150, 0.5f},   // need 10 x 10 x 2 + 100 = 300
                                                   {false, 605, 0.5f},  // need 10 x 120 + 10 = 1210
                                                   {true, 900, 1}}) {
        SkillExp skill(stat, exp, isWeapon);
        // The needs worked out above hold for level 10 only, so a wrong level stops the test here.
        // The shares are 150 / 300 and 605 / 1210, both one half, and 900 / 300, which is 3 and is
        // cut to 1.
        ASSERT_EQ(skill.SkillLevel, 10);
        EXPECT_FLOAT_EQ(StatsPanel::FilledShare(skill), share);
    }
}

using StatisticsTest = testing_support::StatsInventoryTest;

// Money is cut and not rounded: 99.9 shows as 99, where rounding would show 100. The second number
// of the experience line is the need for the next level, 430 at level 3.
TEST_F(StatisticsTest, TheSummaryShowsTheNextLevelsNeedAndTruncatedMoney) {
    stats->characterLevel = 3;
    stats->SetExp(200);
    stats->Bruble.SetValue(99.9f);
    stats->NEuro.SetValue(12);
    auto& object = scene_->CreateObject("Summary");
    object.SetActive(false);
    auto& info = object.AddComponent<InventoryCharacterInfo>();
    info.expText = &object.CreateChild("Exp").AddComponent<engine::UiText>();
    info.levelText = &object.CreateChild("Level").AddComponent<engine::UiText>();
    info.rubles = &object.CreateChild("Rubles").AddComponent<engine::UiText>();
    info.euro = &object.CreateChild("Euro").AddComponent<engine::UiText>();
    object.SetActive(true);
    EXPECT_EQ(info.expText->Text(), "DescWords.Experience: 200/430");
    EXPECT_EQ(info.levelText->Text(), "DescWords.Level: 3");
    EXPECT_EQ(info.rubles->Text(), "฿ 99");
    EXPECT_EQ(info.euro->Text(), "Ⓝ 12");
}

TEST_F(StatisticsTest, EachBodyPartShowsItsPiecesPhysicalArmourOrZero) {
    // The doll is given no character of its own, so the local one has to be set before the doll is
    // shown.
    PlayerFactory::SetLocalCharacter(character);
    auto& object = scene_->CreateObject("Doll");
    object.SetActive(false);
    auto& doll = object.AddComponent<PlayerStatsDoll>();
    doll.headArmor = &object.CreateChild("Head").AddComponent<engine::UiText>();
    doll.bodyArmor = &object.CreateChild("Body").AddComponent<engine::UiText>();
    doll.legArmor = &object.CreateChild("Legs").AddComponent<engine::UiText>();
    object.SetActive(true);
    EXPECT_EQ(doll.headArmor->Text(), "0");

    Put(Worn(0), "helmet");
    auto vest = Put(Worn(1), "vest");
    // The vest stays worn but has no modifiers left, so the body must read 0 just as an empty
    // place does.
    std::dynamic_pointer_cast<Chest>(vest)->additiveMods.clear();  // a piece without physical armour
    // Hiding and showing makes the doll read the armour again; the texts from the first showing
    // were made before anything was worn.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(doll.headArmor->Text(), "12.7");
    EXPECT_EQ(doll.bodyArmor->Text(), "0");
    EXPECT_EQ(doll.legArmor->Text(), "0");
}

TEST_F(StatisticsTest, TheFigureFollowsTheWornItemsWhileShownAndCatchesUpWhenShownAgain) {
    PlayerFactory::SetLocalCharacter(character);
    auto& object = scene_->CreateObject("Figure");
    object.SetActive(false);
    auto& figure = object.AddComponent<StatisticsDoll>();
    auto& rig = object.CreateChild("Rig");
    auto& helmet = rig.CreateChild("Helmet").AddComponent<engine::SpriteRenderer>();
    // Only the rig is handed over. The figure has to find the renderer for the helmet among the
    // rig's children.
    figure.doll = &rig;
    object.SetActive(true);
    EXPECT_FALSE(helmet.GetSprite());

    const auto worn = Put(Worn(0), "helmet");
    EXPECT_EQ(helmet.GetSprite(), worn->Icon()) << "put on while shown";
    Worn(0).SetItem(nullptr);
    EXPECT_FALSE(helmet.GetSprite()) << "taken off while shown";

    object.SetActive(false);
    Put(Worn(0), "helmet");
    EXPECT_FALSE(helmet.GetSprite()) << "a hidden figure is left alone";
    object.SetActive(true);
    // The icon comes from the first helmet, while the one worn now was put on later; both are made
    // from the same item, so the pictures match.
    EXPECT_EQ(helmet.GetSprite(), worn->Icon());

    // Destroyed while hidden, and a frame passes so that the removal is done. The change of the
    // worn item after it must not reach the dead figure.
    object.SetActive(false);
    object.Destroy();
    Frame();
    Worn(0).SetItem(nullptr);  // nothing listens any more
}

TEST_F(StatisticsTest, RegenerationTellsTheMetabolicBonus) {
    auto& object = scene_->CreateObject("Other");
    object.SetActive(false);
    auto& list = object.AddComponent<OtherParametersStats>();
    auto& row = object.CreateChild("Regeneration").AddComponent<OtherParametersText>();
    row.parameterNamekey = "Regeneration";
    row.parameterName = &row.Owner().CreateChild("Name").AddComponent<engine::UiText>();
    row.parameterValue = &row.Owner().CreateChild("Value").AddComponent<engine::UiText>();
    auto& perks = scene_->CreateObject("Perks").AddComponent<PerkController>();
    object.SetActive(true);
    Frame();
    // The text without the perk is kept, so the later check covers only the added part and does
    // not depend on the character's actual rate.
    const std::string plain = row.parameterValue->Text();
    EXPECT_EQ(row.parameterName->Text(), "<align=left>DescWords.Regeneration");

    perks.HasMetabolicPerk = true;
    // Setting the flag changes no text by itself here; the list is told to write its rows again.
    list.InitStatText();
    EXPECT_EQ(row.parameterValue->Text(), plain + "<color=green>(+5)</color>");
}

TEST_F(StatisticsTest, AModifiedSpeedShowsTwoDecimalsWithoutFloatNoise) {
    auto& object = scene_->CreateObject("Other");
    object.SetActive(false);
    object.AddComponent<OtherParametersStats>();
    auto& row = object.CreateChild("Speed").AddComponent<OtherParametersText>();
    row.parameterNamekey = "Speed";
    row.parameterValue = &row.Owner().CreateChild("Value").AddComponent<engine::UiText>();
    // Three percent on a speed of 5 gives 5 x 1.03 = 5.15, a value a float cannot hold exactly.
    auto boost = std::make_shared<StatsSystem::StatModifier>(0.03f, StatsSystem::StatModType::PercentAdd);
    boost->CurrentValue = 0.03f;
    stats->MoveSpeed()->UpdateBaseValue();  // agility 5
    stats->MoveSpeed()->AddModifier(boost);
    ASSERT_NEAR(stats->MoveSpeed()->Value(), 5.15f, 1e-5f);
    // Makes sure that the case is a real one: if the plain number text were already 5.15, the last
    // check would pass without any rounding in the row.
    ASSERT_NE(NumberText(stats->MoveSpeed()->Value()), "5.15");  // the raw float carries noise
    object.SetActive(true);
    Frame();
    EXPECT_EQ(row.parameterValue->Text(), "<color=white>5.15</color>");
}

}  // namespace
}  // namespace greyfen
