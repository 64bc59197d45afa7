/*
 * Checks what trigger zones and solid contacts report to listeners on the objects involved, and at
 * which step. The tests call SetUpZoneAndBody, advance the simulation with Steps, then compare the
 * lines taken from the log with an exact, ordered list. Taking the lines empties the log, so a
 * check sees only what happened since the one before. The distances work out to 0.02 seconds a
 * step: speed 10 covers 1 unit in 5 steps. Stays are counted in the ContactLog and do not appear
 * as lines.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_test_support.h"
#include "engine/physics/rigidbody.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace engine;
using physics_testing::ContactLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TriggerTest : public physics_testing::PhysicsTest {
public:
    /// A static trigger zone, 2 x 2 around the origin, and a small body at the given place.
    void SetUpZoneAndBody(glm::vec2 bodyAt, BodyType type = BodyType::dynamic) {
        // A test may call this again, as the loops below do. The pointers then move to the new
        // pair, so the old objects have to be destroyed first or they would go on overlapping and
        // logging.
        zone_ = &Make("Zone", {0, 0});
        zoneCollider_ = &zone_->AddComponent<BoxCollider>();
        zoneCollider_->SetSize({2, 2});
        zoneCollider_->SetTrigger(true);
        zoneLog_ = &Listen(*zone_);

        body_ = &Make("Body", bodyAt);
        rigidbody_ = &body_->AddComponent<Rigidbody>();
        rigidbody_->SetType(type);
        bodyCollider_ = &body_->AddComponent<CircleCollider>();
        bodyCollider_->SetRadius(0.25f);
        bodyLog_ = &Listen(*body_);
    }

    // Null until SetUpZoneAndBody runs. They are public because the lambdas in the switching test
    // reach them through a TriggerTest&, which protected access from a derived test class would
    // not allow.
    SceneObject* zone_ = nullptr;
    SceneObject* body_ = nullptr;
    BoxCollider* zoneCollider_ = nullptr;
    CircleCollider* bodyCollider_ = nullptr;
    Rigidbody* rigidbody_ = nullptr;
    ContactLog* zoneLog_ = nullptr;
    ContactLog* bodyLog_ = nullptr;
};

TEST_F(TriggerTest, ABodyPassingThroughHearsEnterStaysAndExitOnBothSides) {
    SetUpZoneAndBody({-3, 0});
    rigidbody_->SetVelocity({10, 0});
    Steps(5);  // 1 unit: not there yet
    EXPECT_THAT(TakeLines(), IsEmpty());
    Steps(10);  // 2 units more: in the middle
    EXPECT_THAT(TakeLines(), ElementsAre("Zone enter Body", "Body enter Zone"));
    // The zone's edge is at -1 and the radius is 0.25, so contact begins near x = -1.25, in about
    // the ninth of these 15 steps. Some six steps are left for stays; 5 allows for one step's
    // difference.
    EXPECT_GE(zoneLog_->stays, 5);
    EXPECT_EQ(zoneLog_->stays, bodyLog_->stays);
    Steps(15);
    EXPECT_THAT(TakeLines(), ElementsAre("Zone exit Body", "Body exit Zone"));
    const int stays = zoneLog_->stays;
    Steps(5);
    EXPECT_EQ(zoneLog_->stays, stays) << "no stays once apart";
    EXPECT_GT(body_->Position().x, 3.0f) << "a trigger does not stop the body";
}

TEST_F(TriggerTest, TeleportingIntoAndOutOfAZoneEntersAndExits) {
    for (BodyType type : {BodyType::dynamic, BodyType::kinematic}) {
        SCOPED_TRACE(static_cast<int>(type));
        SetUpZoneAndBody({10, 10}, type);
        Steps(2);
        body_->SetPosition({0.5f, 0});
        Steps(1);
        EXPECT_THAT(TakeLines(), ElementsAre("Zone enter Body", "Body enter Zone"));
        Steps(3);
        // Three steps give three stays, so the step that reports the enter does not count as one.
        // Each round has fresh logs, which is why an exact count works.
        EXPECT_EQ(zoneLog_->stays, 3);
        EXPECT_EQ(body_->Position(), glm::vec2(0.5f, 0)) << "a teleported body stays where it was put";
        body_->SetPosition({-10, 5});
        Steps(1);
        EXPECT_THAT(TakeLines(), ElementsAre("Zone exit Body", "Body exit Zone"));
        // The pair is already apart, so removing it leaves no exit lines for the next round's
        // first check.
        zone_->Destroy();
        body_->Destroy();
        Frame();
    }
}

TEST_F(TriggerTest, SwitchingEitherSideOffExitsAtOnceAndOnAgainEntersAtTheNextStep) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and are handed the fixture. It
        // switches both ways: false is off, true is on again.
        void (*off)(TriggerTest&, bool on);
        // Compared before any further step runs. Empty means that the exit comes with the next
        // step, not that there is none.
        std::vector<std::string> exits;  // who hears the exit
    };
    // A hidden object's own listener hears nothing, so just the other side gets the exit.
    // Disabling a collider leaves both objects active, and both hear it.
    const Case cases[] = {
        {"hide the zone", [](TriggerTest& t, bool on) { t.zone_->SetActive(on); }, {"Body exit Zone"}},
        {"disable the zone's collider",
         [](TriggerTest& t, bool on) { t.zoneCollider_->SetEnabled(on); },
         {"Zone exit Body", "Body exit Zone"}},
        {"hide the body", [](TriggerTest& t, bool on) { t.body_->SetActive(on); }, {"Zone exit Body"}},
        {"disable the body's collider",
         [](TriggerTest& t, bool on) { t.bodyCollider_->SetEnabled(on); },
         {"Zone exit Body", "Body exit Zone"}},
        {"disable the body's rigidbody", [](TriggerTest& t, bool on) { t.rigidbody_->SetEnabled(on); }, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUpZoneAndBody({0, 0});
        Steps(1);
        EXPECT_THAT(TakeLines(), ElementsAre("Zone enter Body", "Body enter Zone"));
        test.off(*this, false);
        if (test.exits.empty()) {
            // The collider stays, now static: static shapes do not meet one another.
            Steps(1);
            EXPECT_THAT(TakeLines(), ElementsAre("Zone exit Body", "Body exit Zone"));
        } else {
            EXPECT_EQ(TakeLines(), test.exits);
        }
        Steps(2);
        EXPECT_THAT(TakeLines(), IsEmpty());
        // The shapes overlap again at once, but the enter waits for a step, hence the empty check
        // in between.
        test.off(*this, true);
        EXPECT_THAT(TakeLines(), IsEmpty());
        Steps(1);
        EXPECT_THAT(TakeLines(), ElementsAre("Zone enter Body", "Body enter Zone"));
        zone_->Destroy();
        body_->Destroy();
        Frame();
        // The pair was still overlapping when it was destroyed; any lines from that are dropped so
        // that the next case starts with an empty log.
        TakeLines();
    }
}

TEST_F(TriggerTest, ADestroyedListenerIsSkippedAndAThrowingOneEndsOnlyItsOwnCall) {
    SetUpZoneAndBody({0, 0});
    Steps(1);
    TakeLines();
    // Removes the listener component alone. The zone and its collider stay, so the body still has
    // something to exit; zoneLog_ must not be used after the Frame below.
    zoneLog_->Destroy();
    Frame();
    body_->SetPosition({10, 0});
    Steps(1);
    EXPECT_THAT(TakeLines(), ElementsAre("Body exit Zone"));

    class Thrower : public Component, public TriggerListener {
    public:
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("no"); }
    };
    // The thrower sits on the same object as the new log. Both enter lines must still arrive, and
    // the exception must turn up exactly once among the errors.
    zone_->AddComponent<Thrower>();
    Listen(*zone_);
    body_->SetPosition({0, 0});
    Steps(1);
    EXPECT_THAT(TakeLines(), ElementsAre("Zone enter Body", "Body enter Zone"));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(TriggerTest, AListenerThatSwitchesTheOtherSideOffMidStepLeavesNoStaleEvents) {
    SetUpZoneAndBody({0, 0});
    // A second zone on the same spot; entering the first hides the body.
    class Hider : public Component, public TriggerListener {
    public:
        // Hides the body while the step's events are being handed out, so the enters still due for
        // the body and the second zone have to be dropped.
        void OnTriggerEnter(Collider& other) override { other.Owner().SetActive(false); }
    };
    zone_->AddComponent<Hider>();
    SceneObject& second = Make("Second", {0, 0});
    auto& secondCollider = second.AddComponent<BoxCollider>();
    secondCollider.SetTrigger(true);
    Listen(second);
    Steps(1);
    // Zone hears the enter and hides the body; nobody else heard an enter, so nobody else hears an exit.
    EXPECT_THAT(TakeLines(), ElementsAre("Zone enter Body", "Zone exit Body"));
    Steps(2);
    EXPECT_THAT(TakeLines(), IsEmpty());
}

TEST_F(TriggerTest, SolidBodiesCollideAndTheWallPushesBack) {
    SceneObject& wall = Make("Wall", {2, 0});
    wall.AddComponent<BoxCollider>().SetSize({1, 4});
    ContactLog& wallLog = Listen(wall);
    SetUpZoneAndBody({0, 0});
    // The ball starts inside the zone, whose trigger lines would otherwise mix with the hits.
    zone_->SetActive(false);
    TakeLines();
    rigidbody_->SetVelocity({5, 0});
    // Unhindered, 30 steps at speed 5 would cover 3 units. The wall's near face is at 2 - 0.5 =
    // 1.5, so the ball's centre stops at 1.25.
    Steps(30);
    EXPECT_THAT(TakeLines(), ElementsAre("Wall hit Body", "Body hit Wall"));
    EXPECT_NEAR(body_->Position().x, 2 - 0.5f - 0.25f, 0.02f) << "stopped at the wall";
    EXPECT_NEAR(bodyLog_->normal.x, -1, 1e-3f) << "the body's normal points away from the wall";
    EXPECT_NEAR(wallLog.normal.x, 1, 1e-3f);
}

}  // namespace
