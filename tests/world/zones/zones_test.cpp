/*
 * Moves one local character in and out of zones and objects of the world and checks the stats,
 * flags, sounds and texts that change. The fixture builds the character far off and starts the
 * need routines. A typical test then makes a zone around a point, moves the character there with
 * StandAt, lets time pass with Advance and compares the result with a value read earlier. The
 * stats belong to the fixture and keep what a zone has done, so the moment at which such a
 * baseline is read matters.
 */
#include "core/text/localize.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_text.h"
#include "model/stats/formula_stat.h"
#include "model/stats/modifiable_stat.h"
#include "player/animation/player_animation.h"
#include "player/needs/needs_fixture.h"
#include "player/perks/perk_controller.h"
#include "support/shown_log.h"
#include "world/camera/camera_view_changer.h"
#include "world/zones/aura_object.h"
#include "world/zones/geiger.h"
#include "world/zones/radiation_zone.h"
#include "world/zones/save_zone.h"
#include "world/zones/swamp_zone.h"
#include "world/zones/watch_tower.h"
#include "world/zones/zone_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using testing_support::MakeZone;

/// The local character with a small kinematic body far from everything, the need routines, and zones made
/// on demand as trigger boxes of 4 x 4 units.
class ZonesTest : public testing_support::NeedsTest {
protected:
    ZonesTest() {
        // Placed before its body comes: a body is best made where it stands.
        engine::SceneObject& object = scene_->CreateObject("Character");
        object.SetPosition(kAway);
        character = &object.AddComponent<Character>();
        body = &object.AddComponent<engine::Rigidbody>();
        // A kinematic body is not pushed by forces or gravity, so the character stays exactly
        // where StandAt puts it.
        body->SetType(engine::BodyType::kinematic);
        character->rigidbody2D = body;
        object.AddComponent<engine::CircleCollider>().SetRadius(0.3f);
        character->PlayerAnimation = object.AddComponent<PlayerAnimation>();
        PlayerFactory::SetLocalCharacter(character);
        StartNeeds();
        Frame();
    }

    // Changing the position alone does not report a zone as entered or left; the 0.1 s that follow
    // let the physics notice the new overlap. That time counts for the zones too, so tests read
    // their baselines after this call.
    void StandAt(glm::vec2 at) {
        character->Owner().SetPosition(at);
        Advance(0.1);
    }
    float Radiation() const { return stats->RadiationLevel()->Value(); }

    // Well outside the zones made here: the farthest edge of a box in these tests is at x = 5.
    static constexpr glm::vec2 kAway{100, 100};
};

TEST_F(ZonesTest, TheGeigerSoundFollowsTheDoseBands) {
    // The rows probe the ends of the bands. Doses 9, 29 and 99 lie between two bands and give no
    // sound, as do zero and a negative dose.
    const struct {
        int dose;
        std::optional<std::string> sound;
    } cases[] = {{0, std::nullopt},    {1, "GeigerWeak"},    {8, "GeigerWeak"},     {9, std::nullopt},
                 {10, "GeigerMiddle"}, {28, "GeigerMiddle"}, {29, std::nullopt},    {50, "GeigerStrong"},
                 {98, "GeigerStrong"}, {99, std::nullopt},   {100, "GeigerDeadly"}, {-5, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(RadiationZone::SoundFor(c.dose), c.sound) << c.dose;
}

TEST_F(ZonesTest, RadiationClimbsInsideAndOverlappingZonesDoseTheStrongestStillOccupied) {
    // The box reaches 2 units to each side, so this zone covers x from -2 to 2 and the strong one
    // below x from 1 to 5.
    RadiationZone& weak = MakeZone<RadiationZone>(*scene_, "Weak", {0, 0});
    weak.roentgenPerTick = 5;
    // The strong zone overlaps the weak one from x = 1 to 2.
    RadiationZone& strong = MakeZone<RadiationZone>(*scene_, "Strong", {3, 0});
    strong.roentgenPerTick = 20;
    Frame();

    // With a radius of 0.3 the body ends at x = -0.7, clear of the strong zone's edge at 1.
    StandAt({-1, 0});
    EXPECT_TRUE(weak.isInZone);
    // The dose comes in whole ticks, a second apart. About 2.1 s after entering, two ticks of 5
    // make 10, where a steady flow would have passed 10 already.
    Advance(2);
    EXPECT_NEAR(Radiation(), 10, 0.01) << "5 a second";

    StandAt({1.5f, 0});  // in both: the stronger one doses
    EXPECT_TRUE(strong.isInZone);
    // Taken after the move, so that whatever was dosed during its 0.1 s is left out and one second
    // adds exactly one tick of 20.
    const float before = Radiation();
    Advance(1);
    EXPECT_NEAR(Radiation() - before, 20, 0.01);

    StandAt({-1, 0});  // out of the strong one, still in the weak one
    EXPECT_FALSE(strong.isInZone);
    EXPECT_TRUE(needs->InRadiationZone()) << "leaving one zone goes on with the other";
    const float back = Radiation();
    Advance(2);
    EXPECT_NEAR(Radiation() - back, 10, 0.01);

    // At x = 4 the body is in the strong zone alone, which makes the weak zone the newer one at
    // 1.5. A rule by which the last zone entered wins would give 5 here instead of 20.
    StandAt({4, 0});  // from the strong side into the overlap: the weak zone, entered last, does not lessen it
    StandAt({1.5f, 0});
    EXPECT_TRUE(weak.isInZone && strong.isInZone);
    const float inBoth = Radiation();
    Advance(1);
    EXPECT_NEAR(Radiation() - inBoth, 20, 0.01) << "the strongest of the zones stood in doses";

    StandAt(kAway);
    EXPECT_FALSE(weak.isInZone);
    EXPECT_FALSE(needs->InRadiationZone());
    const float outside = Radiation();
    Advance(2);
    EXPECT_NEAR(Radiation(), outside, 0.01) << "no dose outside";
}

TEST_F(ZonesTest, TheSaveZonePutsTheWeaponAwayHidesTheCharacterAndLogsEachCrossingOnce) {
    testing_support::ShownLog log(engine_, *scene_);
    const std::string enter = L::Localize("JEvents.EnterSaveZone"), exit = L::Localize("JEvents.ExitSaveZone");
    // Asks the log for its lines anew at each call, so the same helper serves before and after the
    // crossing.
    const auto count = [&](const std::string& text) { return std::ranges::count(log.Lines(), text); };
    MakeZone<SaveZone>(*scene_, "Safe", {0, 0});
    MakeZone<SaveZone>(*scene_, "Overlap", {1, 0});
    Frame();

    // The boxes cover x from -2 to 2 and from -1 to 3, so 0.5 lies in both.
    StandAt({0.5f, 0});  // inside both: the second one finds the flag set
    EXPECT_TRUE(character->IsInSaveZone);
    EXPECT_FALSE(character->CanEquipActiveWeapon());
    EXPECT_FALSE(character->isTargeted);
    EXPECT_EQ(count(enter), 1) << "one message for two zones";

    StandAt(kAway);
    EXPECT_FALSE(character->IsInSaveZone);
    EXPECT_TRUE(character->CanEquipActiveWeapon());
    EXPECT_TRUE(character->isTargeted);
    Advance(3.5);  // the log shows one line after another
    EXPECT_EQ(count(exit), 1);
    // An upper bound, since the entry line may have gone from the log by now; a second one must
    // not have turned up late.
    EXPECT_LE(count(enter), 1);
}

// The shelter's closer camera holds although putting the weapon away works the far size out again.
TEST_F(ZonesTest, TheShelterZoneBringsTheCameraCloserAndLeavingRestoresIt) {
    CameraViewChanger& view = scene_->CreateObject("View").AddComponent<CameraViewChanger>();
    Frame();
    // The test reads the sizes from view, so the shared instance has to be this very object.
    ASSERT_EQ(CameraViewChanger::Instance(), &view);
    MakeZone<ShelterZone>(*scene_, "Shelter", {0, 0});
    Frame();
    StandAt({0, 0});
    EXPECT_TRUE(character->IsInSaveZone);
    EXPECT_FLOAT_EQ(view.maxOrtoSize, 12);
    EXPECT_FLOAT_EQ(view.minOrtoSize, 7.5f);
    StandAt(kAway);
    EXPECT_FALSE(character->IsInSaveZone);
    // Compared with the changer's own defaults rather than fixed numbers, so other defaults do not
    // break the test.
    EXPECT_FLOAT_EQ(view.maxOrtoSize, view.defaultMaxOrtoSize);
    EXPECT_FLOAT_EQ(view.minOrtoSize, view.defaultMinOrtoSize);
}

TEST_F(ZonesTest, TheSwampSlowsWhileTheCharacterStandsInItAndPicksUpWhoStoodThereAtItsStart) {
    // The character is in place before the zone exists, so there is no step across the border to
    // react to; the zone has to find it by itself when it comes on again.
    StandAt({0, 0});
    const float speed = stats->MoveSpeed()->Value();
    SwampZone& swamp = MakeZone<SwampZone>(*scene_, "Swamp", {0, 0});
    // MakeZone has already shown the zone, so the modifier arrives after its start. That is early
    // enough because the zone does not act during its first 3 s.
    swamp.swampSpeedModifier = std::make_shared<StatsSystem::StatModifier>(-0.5f, StatsSystem::StatModType::PercentAdd);
    swamp.swampSpeedModifier->CurrentValue = -0.5f;
    Advance(1);
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), speed) << "the zone is off for its first 3 s";
    // Makes 3.5 s in all, just past the 3 s pause.
    Advance(2.5);
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), speed * 0.5f) << "switched on again, it finds the character";
    StandAt(kAway);
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), speed);
}

TEST_F(ZonesTest, TheTowerTakesTheCharacterUpWithThreeMoreSightAndBringsItDown) {
    engine::SceneObject& object = scene_->CreateObject("Tower");
    object.SetPosition({20, 0});
    WatchTower& tower = object.AddComponent<WatchTower>();
    // Children are placed relative to the tower at (20, 0), so the top is at (20, 2) and the exit
    // at (20, -3), the positions expected below.
    tower.inTowerPosition = &object.CreateChild("Top");
    tower.inTowerPosition->SetLocalPosition({0, 2});
    tower.exitPoint = &object.CreateChild("Exit");
    tower.exitPoint->SetLocalPosition({0, -3});
    tower.colliders = &object.CreateChild("Colliders");
    // Hidden at first, so that finding them active later shows that Use switched them on.
    tower.colliders->SetActive(false);
    Frame();
    const float sight = stats->SeeDistance()->Value();

    // Use works as a switch: the first call takes the character up, the second brings it down. No
    // time passes between a call and its checks, so the whole change must happen within the call.
    tower.Use(character);
    EXPECT_TRUE(tower.isInTower);
    EXPECT_EQ(character->Owner().Position(), (glm::vec2{20, 2}));
    EXPECT_FLOAT_EQ(stats->SeeDistance()->Value(), sight + 3);
    EXPECT_FALSE(character->isTargeted);
    EXPECT_TRUE(character->PlayerAnimation->IsOnWood);
    EXPECT_TRUE(tower.colliders->ActiveSelf());

    tower.Use(character);
    EXPECT_FALSE(tower.isInTower);
    EXPECT_EQ(character->Owner().Position(), (glm::vec2{20, -3}));
    EXPECT_FLOAT_EQ(stats->SeeDistance()->Value(), sight);
    EXPECT_TRUE(character->isTargeted);
    EXPECT_FALSE(character->PlayerAnimation->IsOnWood);
    EXPECT_FALSE(tower.colliders->ActiveSelf());
}

TEST_F(ZonesTest, TheCampfireWarmsOnlyTheLocalCharacterWithinItsRadius) {
    engine::SceneObject& fire = scene_->CreateObject("Fire");
    // Kept hidden until the buff is filled in, so that the aura starts with its duration and
    // modifier complete.
    fire.SetActive(false);
    fire.SetPosition({-40, 0});
    AuraObject& aura = fire.AddComponent<AuraObject>();
    aura.statBuff.Duration = 5;
    EquipableModifier regen;
    regen.statType = StatType::Regeneration;
    regen.modifier = std::make_shared<StatsSystem::StatModifier>(2, StatsSystem::StatModType::Flat);
    regen.modifier->CurrentValue = 2;
    aura.statBuff.modifiers().push_back(regen);
    fire.SetActive(true);
    const float regeneration = stats->Regeneration()->Value();

    Advance(1.5);
    EXPECT_FALSE(character->IsNearCampfire) << "too far";
    // Five units from the fire at x = -40, which is within the aura's default radius.
    StandAt({-45, 0});
    Advance(1.1);
    EXPECT_TRUE(character->IsNearCampfire);
    // A flat 2 applied a second time would show as 4 more.
    EXPECT_FLOAT_EQ(stats->Regeneration()->Value(), regeneration + 2) << "the buff is on once";
    EXPECT_TRUE(Element(EffectType::RegenUp).Owner().ActiveSelf()) << "the regeneration icon shows";
    StandAt(kAway);
    // Longer than the buff's duration of 5 s, so what the aura gave last has run out by then.
    Advance(6);
    EXPECT_FALSE(character->IsNearCampfire) << "the buff's end clears the flag";
    EXPECT_FLOAT_EQ(stats->Regeneration()->Value(), regeneration);
}

TEST_F(ZonesTest, TheGeigerReadOutShowsTheRateColouredByItsSign) {
    // A rise gets a plus sign, a fall carries its own minus, and zero has neither sign nor colour.
    // Whole rates show no decimals. 2.25 is exact in binary and so a true tie: 2.3 demands
    // rounding away from zero, where rounding to even would print 2.2.
    const struct {
        float rate;
        const char* shown;
    } cases[] = {{5, "<color=yellow>+5</color>"},
                 {-3, "<color=lime>-3</color>"},
                 {0, "0"},
                 {2.25f, "<color=yellow>+2.3</color>"}};
    for (const auto& c : cases) EXPECT_EQ(GeigerIndicator::RateText(c.rate), c.shown) << c.rate;

    // In a clean place the Liquidator's read-out falls by 3; without the perk it is a plain 0.
    auto& readOut = scene_->CreateObject("GeigerReadOut").AddComponent<GeigerIndicator>();
    readOut.roentgen = &readOut.Owner().AddComponent<engine::UiText>();
    // Both passes use the same read-out, so the second also shows that the text and the rate are
    // replaced rather than added to.
    for (const bool liquidator : {false, true}) {
        perks->HasLiquidatorPerk = liquidator;
        readOut.IrradiationLevel();
        EXPECT_EQ(readOut.roentgen->Text(), liquidator ? "<color=lime>-3</color>" : "0");
        EXPECT_FLOAT_EQ(readOut.radiationPerTurn, liquidator ? -3.0f : 0.0f);
    }
}

TEST_F(ZonesTest, TheGeigerSoundToggleStartsOffAndStoresEveryChange) {
    engine::SceneObject& object = scene_->CreateObject("GeigerSound");
    // Hidden while it is put together, so the toggle is there when the activator starts.
    object.SetActive(false);
    auto& toggle = object.AddComponent<engine::Toggle>();
    object.AddComponent<RadiationSoundActivator>();
    object.SetActive(true);
    EXPECT_FALSE(toggle.IsOn());
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(settings.GetInt(RadiationZone::kSoundKey, -1), 0) << "the absent key is stored as off";
    toggle.SetIsOn(true);
    EXPECT_EQ(settings.GetInt(RadiationZone::kSoundKey, -1), 1);
    object.SetActive(false);
    // Sets the toggle against the stored 1. Without this the last check would pass even if nothing
    // were loaded on showing.
    toggle.SetIsOn(false);
    EXPECT_EQ(settings.GetInt(RadiationZone::kSoundKey, -1), 1) << "a hidden toggle no longer stores";
    object.SetActive(true);
    EXPECT_TRUE(toggle.IsOn()) << "shown again, it loads what is stored";
}

}  // namespace
}  // namespace greyfen
