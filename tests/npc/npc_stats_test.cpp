/*
 * Builds stat blocks on bare objects and checks the numbers they start with and how these react to
 * level, weapon, time of day and rarity. The kind of body is told by the component beside the
 * block, so Make adds that component first and leaves the building to the test. A block is built
 * either by an explicit Init or InitBoss, or by its own start during the first Frame, and a start
 * that finds a built block leaves its values alone.
 */
#include "npc/npc_stats.h"
#include "core/events/global_events.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "model/items/weapon.h"
#include "model/stats/requirement.h"
#include "npc/bodies/beast.h"
#include "npc/bodies/zombie_npc.h"
#include "npc/bots/npc_bot.h"
#include "support/engine_fixture.h"
#include "ui/labels/health_bar.h"
#include "ui/labels/level_text.h"

#include <gtest/gtest.h>

#include <set>

namespace greyfen {
namespace {

class NPCStatsTest : public testing_support::EngineTest {
protected:
    enum class Body { human, beast, zombie, bot };

    /// A stat block on an object of that kind of body, not yet started.
    NPCStats& Make(Body body = Body::human) {
        auto& object = scene_->CreateObject("Unit");
        if (body == Body::beast) object.AddComponent<Beast>().SetEnabled(false);
        if (body == Body::zombie) object.AddComponent<ZombieNPC>();
        if (body == Body::bot) object.AddComponent<NPCBot>();
        return object.AddComponent<NPCStats>();
    }
    // Needs a built block, because Health() has nothing to point to before that.
    static float Max(const NPCStats& block) { return block.Health()->maxValue().Value(); }
};

TEST_F(NPCStatsTest, LevelZeroRollsOneToFourteenAndAnyOtherLevelStays) {
    std::set<int> rolled;
    // If the roll is even, 200 draws miss the 1 or the 14 less than once in a million runs. The
    // set is sorted, so its first and last elements are the lowest and highest roll.
    for (int i = 0; i < 200; ++i) {
        NPCStats& block = Make();
        block.level = 0;
        block.Init("Enemy");
        rolled.insert(block.level);
        EXPECT_EQ(block.Level()->Value(), block.level);
    }
    EXPECT_EQ(*rolled.begin(), 1);
    EXPECT_EQ(*rolled.rbegin(), 14);
    NPCStats& fixed = Make();
    fixed.level = 22;
    fixed.Init("Enemy");
    EXPECT_EQ(fixed.level, 22);
    EXPECT_EQ(fixed.Name(), "Enemy");
}

TEST_F(NPCStatsTest, AHumansDerivedStatsKeepTheirBasesUntilTheLevelChangesThenFollowIt) {
    NPCStats& block = Make();
    block.Init("Enemy");
    EXPECT_FLOAT_EQ(block.SeeDistance()->Value(), 20);
    EXPECT_FLOAT_EQ(block.MoveSpeed()->Value(), 3);
    EXPECT_FLOAT_EQ(block.Regeneration()->Value(), 1);
    EXPECT_FLOAT_EQ(Max(block), NPCStats::kHumanHealth);
    // The bases of 20, 3 and 1 give way to formulas on the first change of the level: sight is 20
    // + 12 = 32, speed 2 x 12 = 24 and regeneration 12. The maximum health has no part in this.
    block.Level()->UpdateBaseValue(12);
    EXPECT_FLOAT_EQ(block.SeeDistance()->Value(), 32);
    EXPECT_FLOAT_EQ(block.MoveSpeed()->Value(), 24);
    EXPECT_FLOAT_EQ(block.Regeneration()->Value(), 12);
    EXPECT_FLOAT_EQ(Max(block), NPCStats::kHumanHealth);
}

TEST_F(NPCStatsTest, BeastsAndZombiesTakeTheirHealthFieldAndOnlyALevelOneBeastFollowsItsLevel) {
    struct Case {
        Body body;
        int level;
        bool follows;  ///< whether the stats built follow a later change of the level
    } cases[] = {
        {Body::beast, 1, true},   {Body::beast, 6, false}, {Body::zombie, 1, false},
        {Body::zombie, 6, false}, {Body::human, 6, true},
    };
    for (const Case& c : cases) {
        NPCStats& block = Make(c.body);
        block.level = c.level;
        block.health = 150;
        block.Init("Enemy");
        EXPECT_EQ(block.Level()->Value(), c.level);
        EXPECT_FLOAT_EQ(Max(block), c.body == Body::human ? NPCStats::kHumanHealth : 150);
        // A block that follows its level goes to a speed of 2 x 10 = 20 and a sight of 20 + 10 =
        // 30; the others keep their bases of 3 and 20.
        block.Level()->UpdateBaseValue(10);
        EXPECT_FLOAT_EQ(block.MoveSpeed()->Value(), c.follows ? 20 : 3) << c.level;
        EXPECT_FLOAT_EQ(block.SeeDistance()->Value(), c.follows ? 30 : 20) << c.level;
    }
}

TEST_F(NPCStatsTest, TheBossBlockTakesTheSendersHealthAndDamageAndLeavesTheLevel) {
    NPCStats& block = Make(Body::beast);
    // The 12 does not become the level, which is still 1 afterwards. Health starts full at the 900
    // handed in, not at a value from the block's own field.
    block.InitBoss("SnorkBoss", 12, 900, 65);
    EXPECT_EQ(block.Name(), "SnorkBoss");
    EXPECT_FLOAT_EQ(Max(block), 900);
    EXPECT_FLOAT_EQ(block.Health()->CurrentValue(), 900);
    EXPECT_FLOAT_EQ(block.Damage, 65);
    EXPECT_EQ(block.Level()->Value(), 1);
}

TEST_F(NPCStatsTest, AWeaponSetsTheAttackDistanceAndRangeAndForAnythingButABladeTheSight) {
    NPCStats& block = Make(Body::bot);
    block.Init("Enemy");
    MainWeapon rifle;
    rifle.WeaponType = WeaponType::Automatic;
    block.SetAttackDistance(30, &rifle);
    EXPECT_FLOAT_EQ(block.AttackDistance, 30);
    EXPECT_FLOAT_EQ(block.range, 32);
    EXPECT_FLOAT_EQ(block.SeeDistance()->Value(), 32);
    MainWeapon blade;
    blade.WeaponType = WeaponType::Melee;
    // Uses the same block on purpose: the range becomes 2 + 2 = 4, while the sight must still be
    // the 32 that the rifle left, neither 4 nor the base of 20.
    block.SetAttackDistance(2, &blade);
    EXPECT_FLOAT_EQ(block.range, 4);
    EXPECT_FLOAT_EQ(block.SeeDistance()->Value(), 32);
}

TEST_F(NPCStatsTest, AtNightOnlyABotSeesLessAndByDayAsFarAgain) {
    NPCStats& bot = Make(Body::bot);
    NPCStats& beast = Make(Body::beast);
    for (NPCStats* block : {&bot, &beast}) {
        block->range = 32;
        block->Init("Enemy");
    }
    Frame();
    GlobalEvents::SendOnNightTime();
    // Night leaves a bot four fifths of its sight, 32 x 0.8 = 25.6. Day has to bring back exactly
    // 32, so that the loss does not add up over many nights.
    EXPECT_FLOAT_EQ(bot.SeeDistance()->Value(), 25.6f);
    EXPECT_FLOAT_EQ(beast.SeeDistance()->Value(), 32);
    GlobalEvents::SendOnDayTime();
    EXPECT_FLOAT_EQ(bot.SeeDistance()->Value(), 32);
    // A disabled block no longer listens.
    bot.SetEnabled(false);
    GlobalEvents::SendOnNightTime();
    EXPECT_FLOAT_EQ(bot.SeeDistance()->Value(), 32);
}

TEST_F(NPCStatsTest, ABlockThatNobodyBuiltBuildsItselfAtStartWithItsPlayerLikeStats) {
    NPCStats& block = Make();
    block.level = 4;
    // No Init was called, so the start during this frame does the building and takes the level of
    // 4 from the field.
    Frame();
    ASSERT_TRUE(block.IsBuilt());
    EXPECT_EQ(block.Level()->Value(), 4);
    EXPECT_FLOAT_EQ(block.Health()->CurrentValue(), NPCStats::kHumanHealth);
    EXPECT_FLOAT_EQ(block.weight->Value(), 150);
    EXPECT_FLOAT_EQ(block.weight->maxValue.Value(), 150);
    EXPECT_FLOAT_EQ(block.hunger->CurrentValue(), 200);
    EXPECT_FLOAT_EQ(block.stamina->CurrentValue(), 200);
    EXPECT_FLOAT_EQ(block.stealth->Value(), 0);  // named: its base until luck or agility changes
    block.luck->UpdateBaseValue(15);
    EXPECT_FLOAT_EQ(block.stealth->Value(), 50);
    // The names differ from those of the members, so code that goes by a stat's name has to use
    // these strings.
    EXPECT_EQ(block.automatic->name, "Auto");
    EXPECT_EQ(block.vortexArmor->name, "GravArmor");
    EXPECT_EQ(block.Attributes().size(), 6u);
    EXPECT_EQ(block.LimitedStats().size(), 10u);
    EXPECT_EQ(block.Requirements().front(), block.Health());
}

TEST_F(NPCStatsTest, ABlockBuiltBeforeItsStartKeepsItsHealthAndArmour) {
    NPCStats& block = Make();
    block.Init("Enemy");
    block.physArmor->SetBaseValue(7);
    block.Health()->SetCurrentValue(40);
    // The start runs only now, after the changes. Building again here would put the health back to
    // its full value.
    Frame();
    EXPECT_FLOAT_EQ(block.Health()->CurrentValue(), 40);
    EXPECT_FLOAT_EQ(block.physArmor->Value(), 7);
}

TEST_F(NPCStatsTest, TheLevelLabelShowsTheLevelInTheColourOfTheBlocksRarity) {
    NPCStats& block = Make();
    auto& label = block.Owner().CreateChild("Level").AddComponent<engine::UiText>();
    block.levelText = label;
    block.level = 9;
    block.Rarity = RarityConfig::RarityType::Legend;
    block.Init("Enemy");
    EXPECT_EQ(label.Text(), RarityLevelText(9, RarityConfig::RarityType::Legend));
    // Guards the check above: if the rarity made no difference to the text, that check would pass
    // with any colour.
    EXPECT_NE(label.Text(), RarityLevelText(9, RarityConfig::RarityType::Common));
}

TEST_F(NPCStatsTest, AHealthBarFollowsTheNeedThatReplacesTheOneItBoundTo) {
    NPCStats& block = Make();
    block.Init("Enemy");
    auto& bar = block.Owner().AddComponent<HealthBar>();
    bar.slider = block.Owner().CreateChild("Bar").AddComponent<engine::Slider>();
    bar.stats = block;
    Frame();
    block.health = 60;
    block.Init("Enemy");  // a new need, as the online start builds one
    // Set on the new need only. A bar still bound to the first one would miss this change.
    block.Health()->SetCurrentValue(35);
    EXPECT_FLOAT_EQ(bar.slider->Value(), 35);
    block.Owner().Destroy();
    Frame();
}

}  // namespace
}  // namespace greyfen
