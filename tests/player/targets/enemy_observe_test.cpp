#include "player/targets/enemy_observe.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "model/items/detector.h"
#include "model/items/stats_character_fixture.h"
#include "model/items/weapon.h"
#include "model/stats/modifiable_stat.h"

#include <gtest/gtest.h>

#include <memory>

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
        Frame();
        observer->SetDefaultRadius(5);
    }

    template <class W>
    std::shared_ptr<W> Armed(float range) {
        auto weapon = std::make_shared<W>();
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
