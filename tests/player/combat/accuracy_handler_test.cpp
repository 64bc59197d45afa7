/*
 * Checks how the accuracy of the held rifle moves with shots, distance and walking, and how the
 * reticle shows the result. The fixture puts the rifle in the hands, and the tests then either
 * call the accuracy methods directly or set a move vector and let frames pass. Each test sets the
 * starting accuracy it needs, since every change builds on the current value.
 */
#include "player/combat/accuracy_handler.h"

#include "engine/render/sprite_renderer.h"
#include "model/stats/attribute.h"
#include "player/combat/combat_fixture.h"
#include "player/combat/reticle.h"
#include "player/movement/input_handler.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class AccuracyTest : public testing_support::CombatTest {
protected:
    AccuracyTest() { rifle = Hold("items/rifle.json"); }
    // The move vector is static and outlives the test, so it is zeroed here; otherwise the next
    // test would start out walking.
    ~AccuracyTest() override { InputHandler::SetMoveVector({0, 0}); }

    std::shared_ptr<Weapon> rifle;
};

struct Recoil {
    int shotForce;
    int strength;
    float decrease;
};

class RecoilTest : public AccuracyTest, public testing::WithParamInterface<Recoil> {};

TEST_P(RecoilTest, TheDecreaseFollowsTheShotForceAndStrongCharactersFeelLessOfAHeavyOne) {
    rifle->ShotForce = GetParam().shotForce;
    stats->strength->UpdateBaseValue(GetParam().strength);
    EXPECT_FLOAT_EQ(accuracy->CalculateAccuracyDecrease(), GetParam().decrease);
}

// The decrease does not simply grow with the force: 25 at strength 20 gives 6, yet 33 at strength
// 5 gives 4. Nor is it held at zero, as the -2 in the last row shows.
INSTANTIATE_TEST_SUITE_P(Forces, RecoilTest,
                         testing::Values(Recoil{25, 20, 6}, Recoil{33, 5, 4}, Recoil{500, 10, 90}, Recoil{40, 12, -2}));

TEST_F(AccuracyTest, AShotDividesByTheDispersionThenSubtractsTheDecreaseAndTheDispersionGrows) {
    accuracy->CurrentAccuracy = 80;
    accuracy->dispersion = 1.1f;
    accuracy->AffectAccuracyByShot();  // shot force 25: a decrease of 6
    EXPECT_NEAR(accuracy->CurrentAccuracy, 80 / 1.1f - 6, 1e-4);
    EXPECT_FLOAT_EQ(accuracy->dispersion, 1.102f);
    // 42 / 1.102 - 6 is about 32.1, which the lower limit lifts to 40.
    accuracy->CurrentAccuracy = 42;
    accuracy->AffectAccuracyByShot();
    EXPECT_FLOAT_EQ(accuracy->CurrentAccuracy, 40);  // not below 40
}

TEST_F(AccuracyTest, ANearTargetSetsNinetyAndAFarOneLowersByAQuarterOfItsDistance) {
    accuracy->CurrentAccuracy = 35;
    accuracy->AffectAccuracyByDistance(4);
    EXPECT_FLOAT_EQ(accuracy->CurrentAccuracy, 90);
    // From 90, a distance of 40 takes 10 and leaves 80; 100 takes 25 and leaves 55. The second 100
    // would leave 30, but the result stops at 40.
    accuracy->AffectAccuracyByDistance(40);
    EXPECT_FLOAT_EQ(accuracy->CurrentAccuracy, 80);
    accuracy->AffectAccuracyByDistance(100);
    EXPECT_FLOAT_EQ(accuracy->CurrentAccuracy, 55);
    accuracy->AffectAccuracyByDistance(100);
    EXPECT_FLOAT_EQ(accuracy->CurrentAccuracy, 40);
}

TEST_F(AccuracyTest, WalkingLowersItToTheWalkFloorAndStandingRecoversToTheWeaponsOwn) {
    rifle->Accuracy->SetBaseValue(70);
    accuracy->SetWeaponDefaultAccuracy();
    EXPECT_FLOAT_EQ(accuracy->CurrentAccuracy, 70);
    rifle->HandlingStat->SetBaseValue(50);
    InputHandler::SetMoveVector({0.5f, -1});  // the larger component counts
    Frame();
    // One frame is a sixtieth of a second, and the handling of 50 is the loss per second at full
    // input. The size of -1 counts, not its sign, so the frame costs about 0.83.
    EXPECT_NEAR(accuracy->CurrentAccuracy, 70 - 50.0f / 60, 1e-3);
    Advance(2);
    EXPECT_FLOAT_EQ(accuracy->CurrentAccuracy, accuracy->weaponMinWalkAccuracy);
    EXPECT_FLOAT_EQ(accuracy->MissPersent, 100 - accuracy->weaponMinWalkAccuracy);
    accuracy->CurrentAccuracy = 20;  // the floor lifts an accuracy below it
    Frame();
    EXPECT_FLOAT_EQ(accuracy->CurrentAccuracy, accuracy->weaponMinWalkAccuracy);
    InputHandler::SetMoveVector({0, 0});
    Advance(2);
    EXPECT_FLOAT_EQ(accuracy->CurrentAccuracy, 70);
    EXPECT_FLOAT_EQ(accuracy->dispersion, 1);  // standing without shooting resets it
}

TEST_F(AccuracyTest, TheReticleOpensWithTheChanceToMissAndHidesForABladeOrEmptyHands) {
    auto& holder = scene_->CreateObject("Reticle");
    auto& reticle = holder.AddComponent<Reticle>();
    auto& top = holder.CreateChild("Upper");
    auto& bottom = holder.CreateChild("Lower");
    reticle.upper = &top;
    reticle.lower = &bottom;
    reticle.upperRenderer = &top.AddComponent<engine::SpriteRenderer>();
    reticle.lowerRenderer = &bottom.AddComponent<engine::SpriteRenderer>();
    reticle.localCharacter = character;
    observer->CurrentRadius = 18;
    reticle.SetReticlePosition(40);
    EXPECT_TRUE(reticle.Shown());
    EXPECT_FLOAT_EQ(top.LocalPosition().y, 0.2f);
    EXPECT_FLOAT_EQ(bottom.LocalPosition().y, -0.2f);
    EXPECT_FLOAT_EQ(holder.LocalPosition().x, 1.2f);
    rifle->WeaponType = WeaponType::Melee;
    reticle.SetReticlePosition(40);
    EXPECT_FALSE(reticle.Shown());
    // The weapon kind is set back to automatic along with emptying the hands, so that the blade
    // can no longer be the reason for a hidden reticle.
    tool->SetItem(nullptr);
    rifle->WeaponType = WeaponType::Automatic;
    reticle.SetReticlePosition(40);
    EXPECT_FALSE(reticle.Shown());
}

}  // namespace
}  // namespace greyfen
