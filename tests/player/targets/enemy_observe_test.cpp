/*
 * Runs EnemyObserve on a character in a test scene and checks three things: how far it reaches,
 * which units count as enemies, and where the target mark stands. The fixture wires animator,
 * character and observer to each other. Tests of the reach and the mark step the scene with
 * Frame() between a change and the check that reads its effect. The enemy check needs no step,
 * since IsCorrectTarget answers at once from the factions it is given.
 */
#include "player/targets/enemy_observe.h"

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "model/items/detector.h"
#include "model/items/stats_character_fixture.h"
#include "model/items/weapon.h"
#include "model/stats/modifiable_stat.h"
#include "player/combat/active_tool.h"
#include "player/targets/targer_mark.h"
#include "quests/fractions/fraction.h"
#include "world/units/entity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace greyfen {
namespace {

class EnemyObserveTest : public testing_support::StatsCharacterTest {
protected:
    EnemyObserveTest() {
        animator = &character->Owner().AddComponent<engine::Animator>();
        character->animator = animator;
        observer = &character->Owner().AddComponent<EnemyObserve>();
        observer->character = character;
        character->enemyObserve = observer;
        // This frame comes before the radius is set, so nothing the components do in their first
        // frame can replace the 5 that the reach figures below build on.
        Frame();
        observer->SetDefaultRadius(5);
    }

    template <class W>
    std::shared_ptr<W> Armed(float range) {
        auto weapon = std::make_shared<W>();
        // Both weapon classes used here get the same equipment type and, in the test, the same
        // range of 10, so the class W alone decides whether the reach grows: 30 for
        // AdditiveWeapon, 5 for Detector.
        weapon->SetEquipmentType(EquipmentType::AdditiveWeapon);
        weapon->RangeStat = std::make_shared<StatsSystem::ModifiableStat>("Range", range);
        return weapon;
    }

    engine::Animator* animator = nullptr;
    EnemyObserve* observer = nullptr;
};

TEST_F(EnemyObserveTest, AWeaponInHandStretchesTheReachByItsRangeButNotWhileRunning) {
    tool->SetItem(Armed<AdditiveWeapon>(10));
    Frame();
    EXPECT_FLOAT_EQ(observer->CurrentRadius, 30);  // 10 x 1.8 x 5 / 3
    EXPECT_FLOAT_EQ(observer->WeaponRadius, 10);

    animator->SetBool("IsRunning", true);
    tool->SetItem(nullptr);
    Frame();
    EXPECT_FLOAT_EQ(observer->CurrentRadius, 30);  // caught up only once the run ends
    animator->SetBool("IsRunning", false);
    Frame();
    EXPECT_FLOAT_EQ(observer->CurrentRadius, 5);

    tool->SetItem(Armed<Detector>(10));
    Frame();
    EXPECT_FLOAT_EQ(observer->CurrentRadius, 5);
}

}  // namespace
}  // namespace greyfen

namespace greyfen {
namespace {

class Unit final : public Entity {};

// Relations point one way: an entry says how this faction stands toward the named one, and nothing
// is mirrored into the other's list.
std::shared_ptr<Fraction> Faction(const std::string& name, std::vector<FractionRelations> relations) {
    auto faction = std::make_shared<Fraction>();
    faction->fractionName = name;
    faction->relations = std::move(relations);
    return faction;
}

TEST_F(EnemyObserveTest, OnlyAUnitWhoseFactionStandsBelowZeroTowardThePlayersIsAnEnemy) {
    character->fraction = Faction("Stalkers", {{"Bandits", -40}, {"Traders", 30}});
    const auto bandits = Faction("Bandits", {{"Stalkers", -10}, {"Traders", 0}});
    const auto traders = Faction("Traders", {{"Stalkers", 20}, {"Bandits", 0}});
    // Judged by the target's relation toward the player, whatever the player's own list says.
    const auto wary = Faction("Wary", {{"Stalkers", -1}});
    // Stands at -50 toward Bandits but has no entry for Stalkers; a missing entry counts as not
    // hostile.
    const auto ignoring = Faction("Ignoring", {{"Bandits", -50}});
    struct Case {
        std::shared_ptr<const Fraction> faction;
        bool enemy;
    };
    for (const Case& test :
         {Case{bandits, true}, Case{traders, false}, Case{wary, true}, Case{ignoring, false}, Case{nullptr, false}}) {
        auto& unit = scene_->CreateObject("Unit").AddComponent<Unit>();
        unit.fraction = test.faction;
        EXPECT_EQ(observer->IsCorrectTarget(&unit), test.enemy) << (test.faction ? test.faction->fractionName : "none");
    }
    EXPECT_FALSE(observer->IsCorrectTarget(nullptr));
    character->fraction = nullptr;
    auto& unit = scene_->CreateObject("Unit").AddComponent<Unit>();
    // Bandits counted as enemies above with -10, so only the player's missing faction can turn the
    // answer to false.
    unit.fraction = bandits;
    EXPECT_FALSE(observer->IsCorrectTarget(&unit));  // a player without a faction has no enemies
}

TEST_F(EnemyObserveTest, TheMarkStandsBesideTheCurrentEnemyAndHidesWithoutOne) {
    auto& hands = character->Owner().CreateChild("Hands").AddComponent<ActiveTool>();
    hands.character = character;
    auto& markObject = scene_->CreateObject("Mark");
    auto& sprite = markObject.AddComponent<engine::SpriteRenderer>();
    markObject.AddComponent<TargerMark>();
    auto& unit = scene_->CreateObject("Unit").AddComponent<Unit>();
    // The mark ends 0.2 short of the unit on both axes: 3 - 0.2 = 2.8 and 4 - 0.2 = 3.8.
    unit.Owner().SetPosition({3, 4});
    Frame();
    ASSERT_EQ(ActiveTool::Singleton(), &hands);

    Frame();
    EXPECT_FALSE(sprite.Enabled());
    observer->SetCurrentTarget(&unit);
    Frame();
    EXPECT_TRUE(sprite.Enabled());
    EXPECT_FLOAT_EQ(markObject.Position().x, 2.8f);
    EXPECT_FLOAT_EQ(markObject.Position().y, 3.8f);
    observer->SetCurrentTarget(nullptr);
    Frame();
    EXPECT_FALSE(sprite.Enabled());
}

}  // namespace
}  // namespace greyfen
