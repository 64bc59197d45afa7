/*
 * Drives area attacks, and the grenades and lightnings that show them, through simulated time and
 * checks who is hit and when. An area starts when its object becomes active: its indicator grows
 * for about one second, then it strikes for about half a second and removes itself. A grenade
 * shows its area where it lands, and a lightning shows it from its own start. The helpers build
 * units and areas, and each test then advances the clock to points on either side of those
 * moments.
 */
#include "npc/attacks/area_attack.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "npc/attacks/grenade.h"
#include "npc/attacks/lightning.h"
#include "npc/npc_fixture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace greyfen {
namespace {

using testing_support::HitCounter;

class AreaAttackTest : public testing_support::NpcTest {
protected:
    /// A unit with a small body at the place, which only counts its hits.
    HitCounter& Unit(glm::vec2 at) {
        engine::SceneObject& object = scene_->CreateObject("Unit");
        object.SetPosition(at);
        object.AddComponent<NPCStats>().Init("Flesh");
        // Kinematic, so forces do not move the unit and it stays where the test puts it.
        object.AddComponent<engine::Rigidbody>().SetType(engine::BodyType::kinematic);
        object.AddComponent<engine::CircleCollider>().SetRadius(0.25f);
        return object.AddComponent<HitCounter>();
    }

    /// An area of radius 1 at the origin (under a parent when given), inactive until shown.
    AreaAttack& Area(engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = parent ? parent->CreateChild("Area") : scene_->CreateObject("Area");
        // Switched off before the attack is added, so nothing starts until the circles, the
        // collider and the damage below are set and a test or a parent attack shows the area.
        object.SetActive(false);
        auto& area = object.AddComponent<AreaAttack>();
        engine::SceneObject& full = object.CreateChild("Full");
        full.SetLocalScale({3, 3});
        engine::SceneObject& growing = object.CreateChild("Growing");
        growing.SetLocalScale({0.5f, 0.5f});
        auto& zone = object.AddComponent<engine::CircleCollider>();
        zone.SetRadius(1);
        zone.SetTrigger(true);
        area.mainCircleTransform = &full;
        area.indicationCircleTransform = &growing;
        area.collider = &zone;
        area.damage = 25;
        return area;
    }
};

// The checks fall at 0.5, 1.1, 1.3, 1.7 and 1.9 seconds. The first unit is inside throughout, the
// second steps in at 1.1 while the strike is on, and the third arrives at 1.7, when the area no
// longer exists.
TEST_F(AreaAttackTest, TheAreaStrikesWhoIsInsideOrWalksInDuringTheStrikeOnceEach) {
    HitCounter& inside = Unit({0.5f, 0});
    HitCounter& walksIn = Unit({4, 0});
    HitCounter& late = Unit({4, 2});
    AreaAttack& area = Area();
    engine::SceneObject& growing = *area.indicationCircleTransform;
    engine::SceneObject& object = area.Owner();
    object.SetActive(true);
    Advance(0.5);
    // Halfway through the growth, the scale is halfway between 0.5 and 3: (0.5 + 3) / 2 = 1.75.
    EXPECT_NEAR(growing.LocalScale().x, 1.75f, 0.1f) << "the indicator grows towards the full circle";
    EXPECT_TRUE(inside.hits.empty()) << "no strike while it grows";
    Advance(0.6);
    EXPECT_EQ(inside.hits.size(), 1u);
    EXPECT_EQ(inside.hits.front(), 25);
    EXPECT_EQ(inside.lastWeaponType, static_cast<int>(WeaponType::Melee));
    EXPECT_EQ(inside.lastHitter, nullptr);
    walksIn.Owner().SetPosition({0, 0.5f});
    Advance(0.2);
    EXPECT_EQ(walksIn.hits.size(), 1u);
    Advance(0.4);
    // The area's object is destroyed by now, so it is looked up by name and the references to it
    // must not be used any more.
    EXPECT_EQ(scene_->Find("Area"), nullptr) << "the area is gone 1.5 s after it started";
    late.Owner().SetPosition({0, -0.5f});
    Advance(0.2);
    EXPECT_TRUE(late.hits.empty());
    EXPECT_EQ(inside.hits.size(), 1u) << "staying inside is no second hit";
}

// A lightning shows its area from its own start, as the boss makes it at the target's feet: the unit that stands
// there is struck when the circle has grown, not the moment the circle appears.
TEST_F(AreaAttackTest, AnAreaShownByALightningStrikesOnlyOnceItHasGrown) {
    HitCounter& standing = Unit({0.3f, 0});
    // Replaces the kinematic body from Unit, so that a freely simulated body standing in the
    // circle is covered too.
    standing.Owner().GetComponent<engine::Rigidbody>()->SetType(engine::BodyType::dynamic);
    engine::SceneObject& object = scene_->CreateObject("Lightning");
    object.SetActive(false);
    auto& lightning = object.AddComponent<Lightning>();
    lightning.areaAttack = &Area(&object);
    object.SetActive(true);
    Advance(0.5);
    EXPECT_TRUE(standing.hits.empty()) << "struck before the warning circle had grown";
    Advance(0.6);
    EXPECT_EQ(standing.hits.size(), 1u);
}

TEST_F(AreaAttackTest, AGrenadeLandsLetsItsAreaStrikeExplodesAndGoes) {
    struct Case {
        float duration;
        // Seconds from the throw to the landing check. A duration of 0 has to land almost at once,
        // without a flight.
        float landedAfter;
    } cases[] = {{0.75f, 0.8f}, {0, 0.02f}};
    for (const Case& c : cases) {
        engine::SceneObject& object = scene_->CreateObject("Grenade");
        auto& grenade = object.AddComponent<Grenade>();
        grenade.area = &Area(&object);
        // Lets the grenade start before it is thrown.
        Frame();
        grenade.StartThrowRoutine({-5, 0}, {5, 1}, 2, c.duration);
        if (c.duration > 0) {
            Advance(c.duration / 2);
            // The middle of the straight line from (-5, 0) to (5, 1) has a height of only 0.5, so
            // a height above 2 needs the arc.
            EXPECT_GT(object.Position().y, 2.0f) << "it flies in an arc";
        }
        // Half of the flight has already passed in the first case, so 0.8 - 0.375 = 0.425 seconds
        // remain; the second case waits its full 0.02.
        Advance(c.landedAfter - (c.duration > 0 ? c.duration / 2 : 0));
        EXPECT_LT(glm::distance(object.Position(), glm::vec2(5, 1)), 0.01f) << c.duration;
        EXPECT_TRUE(grenade.area->Owner().ActiveInHierarchy());
        // Long enough for the area's 1.5 seconds and the explosion after it. The grenade must be
        // gone before the next case, which looks for the same name.
        Advance(2.3);
        EXPECT_EQ(scene_->Find("Grenade"), nullptr) << "the grenade stays after its explosion";
    }
}

TEST_F(AreaAttackTest, ALightningShowsItsBoltAfterTheStrikeAndThenGoes) {
    // A picture of a bolt stands on the struck point and reaches up to the start point.
    engine::SceneObject& pictured = scene_->CreateObject("Pictured");
    auto& drawn = pictured.AddComponent<Lightning>();
    drawn.StartPoint = &pictured.CreateChild("From");
    drawn.StartPoint->SetPosition({0, 4});
    drawn.EndPoint = &pictured.CreateChild("To");
    drawn.bolt = &pictured.CreateChild("Bolt");
    drawn.CreateLightning(nullptr, {});
    EXPECT_EQ(drawn.bolt->Position(), glm::vec2(0, 0));
    // The picture is 8 units high at scale 1 and has 4 units to cover, hence 4 / 8 = 0.5. The next
    // check confirms that its top then meets the start point.
    EXPECT_FLOAT_EQ(drawn.bolt->LocalScale().y, 0.5f);
    EXPECT_NEAR(drawn.bolt->TransformPoint({0, 8}).y, 4, 0.01f);

    engine::SceneObject& object = scene_->CreateObject("Lightning");
    object.SetActive(false);
    auto& lightning = object.AddComponent<Lightning>();
    lightning.areaAttack = &Area(&object);
    lightning.StartPoint = &object.CreateChild("From");
    lightning.StartPoint->SetPosition({0, 6});
    lightning.EndPoint = &object.CreateChild("To");
    engine::SceneObject& boltObject = object.CreateChild("Bolt");
    // This bolt is a line and not a picture, so it is checked by its end points and not by its
    // scale.
    auto& line = boltObject.AddComponent<engine::LineRenderer>();
    lightning.bolt = &boltObject;
    boltObject.SetActive(false);
    object.SetActive(true);
    // The checks lie around the strike at about one second: hidden at 0.9, shown at 1.1, and the
    // whole lightning gone at 1.6.
    Advance(0.9);
    EXPECT_FALSE(boltObject.ActiveSelf()) << "the bolt waits for the strike";
    Advance(0.2);
    ASSERT_TRUE(boltObject.ActiveSelf());
    EXPECT_EQ(line.Points().front(), glm::vec2(0, 6));
    EXPECT_EQ(line.Points().back(), glm::vec2(0, 0));
    Advance(0.5);
    EXPECT_EQ(scene_->Find("Lightning"), nullptr) << "every strike left its lightning in the scene";
}

}  // namespace
}  // namespace greyfen
