// The engine's road through a yard that is not shipped: the real game in the pilot, headless on a manual
// clock, driven by fingers on the screen and read back through the pilot's state queries.

#include "engine/physics/box_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "pilot/pilot.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class EngineYard : public ::testing::Test {
protected:
    EngineYard()
        : listener_(engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
              if (level == engine::LogLevel::error) errors_.emplace_back(line);
          })) {}

    ~EngineYard() override {
        pilot_.reset();
        engine::Log::RemoveListener(listener_);
        for (const auto& error : errors_) ADD_FAILURE() << "error line: " << error;
    }

    void SetUp() override {
        pilot::PilotOptions options;
        options.contentDir = GREYFEN_CONTENT_DIR;
        options.extraContentDir = GREYFEN_TEST_CONTENT_DIR;
        options.scene = "Yard";
        options.seed = 1207;
        pilot_ = std::make_unique<pilot::Pilot>(options);
        pilot_->Wait(0.25);  // starts, a first layout and a few physics steps
    }

    pilot::Pilot& Pilot() { return *pilot_; }
    nlohmann::json State(const std::string& query) { return pilot_->State(query); }

    glm::vec2 Position(const std::string& object) {
        const nlohmann::json at = State("object " + object)["position"];
        return {at[0].get<float>(), at[1].get<float>()};
    }
    glm::vec2 Doll() { return Position("Doll"); }
    int SortingOrder(const std::string& object) { return State("sorting " + object)["order"].get<int>(); }
    nlohmann::json Animator(const std::string& object) { return State("animator " + object); }
    bool Moving(const std::string& object) { return Animator(object)["parameters"]["isMove"].get<bool>(); }

    /// Frames until the condition holds, for at most the given game time; whether it came to hold.
    bool WaitUntil(const std::function<bool()>& done, double maxSeconds) {
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
            if (done()) return true;
            Pilot().Frames(1);
        }
        return done();
    }

    /// Where a shown control sits on the canvas, and whether a finger at its centre would reach it.
    pilot::ControlInfo Control(const std::string& path) {
        for (const pilot::ControlInfo& control : Pilot().Controls())
            if (control.path == path) return control;
        throw pilot::PilotError("no control " + path + " is shown");
    }

    /// Pushes the stick north against the wall for a good while and answers where the doll came to.
    glm::vec2 PushIntoTheWall() {
        const float wallFoot = Position("Wall").y;
        EXPECT_LT(Doll().y, wallFoot - 2);
        Pilot().Stick(0, 1, 0);
        EXPECT_TRUE(WaitUntil([&] { return Doll().y > wallFoot - 1.2f; }, 3)) << "the doll never got to the wall";
        Pilot().Wait(1.5);
        return Doll();
    }

private:
    int listener_;
    std::vector<std::string> errors_;
    std::unique_ptr<pilot::Pilot> pilot_;
};

// The playthrough goes by the name of its road.
using engine_yard = EngineYard;

TEST_F(engine_yard, DollWalksByTheStickAndRunsWhileASecondFingerHoldsTheButton) {
    EXPECT_FALSE(Moving("Doll"));

    Pilot().Stick(1, 0, 0);
    Pilot().Wait(0.3);
    const glm::vec2 start = Doll();
    Pilot().Wait(0.5);
    const float walked = Doll().x - start.x;
    EXPECT_NEAR(walked, 1.5f, 0.15f);
    EXPECT_NEAR(Doll().y, start.y, 0.01f);
    EXPECT_TRUE(Moving("Doll"));
    EXPECT_EQ(Animator("Doll")["state"], "Walk");
    EXPECT_FALSE(State("walker Doll")["facingLeft"].get<bool>());

    // The second finger holds the button while the first keeps the stick.
    Pilot().Hold("Run");
    Pilot().Wait(0.1);
    ASSERT_TRUE(State("button Hud/Run")["pressed"].get<bool>());
    EXPECT_TRUE(State("stick Hud/Stick")["held"].get<bool>());
    EXPECT_TRUE(State("walker Doll")["running"].get<bool>());
    const auto shot = std::filesystem::current_path() / "shots" / "engine_yard.png";
    Pilot().Shot(shot);
    RecordProperty("shot", shot.string());
    const float before = Doll().x;
    Pilot().Wait(0.5);
    const float ran = Doll().x - before;
    EXPECT_NEAR(ran, 3.0f, 0.2f);
    EXPECT_GT(ran, walked * 1.6f);

    // Turning round mirrors the rig; letting go stops the doll and its walk.
    Pilot().Stick(-1, 0, 0);
    Pilot().Wait(0.2);
    EXPECT_TRUE(State("walker Doll")["facingLeft"].get<bool>());
    EXPECT_LT(State("object Doll/Rig")["scale"][0].get<float>(), 0);
    Pilot().Release("Run");
    Pilot().ReleaseStick();
    Pilot().Wait(0.3);
    const glm::vec2 resting = Doll();
    Pilot().Wait(0.3);
    EXPECT_NEAR(Doll().x, resting.x, 1e-3f);
    EXPECT_FALSE(Moving("Doll"));
    EXPECT_EQ(Animator("Doll")["state"], "Idle");
}

TEST_F(engine_yard, WallStopsTheDoll) {
    const glm::vec2 start = Doll();
    const float wallFoot = Position("Wall").y;
    const glm::vec2 stopped = PushIntoTheWall();
    EXPECT_LT(stopped.y, wallFoot - 0.4f) << "the doll went into the wall";
    Pilot().Wait(0.5);
    EXPECT_NEAR(Doll().y, stopped.y, 0.02f) << "the doll kept going while pushed against the wall";
    EXPECT_NEAR(Doll().x, start.x, 0.05f);
    EXPECT_TRUE(Moving("Doll"));  // it still tries
}

// Without its collider the same push takes the doll through: the stop above is the wall's doing.
TEST_F(engine_yard, WallWithoutItsColliderStopsNothing) {
    auto* collider = Pilot().FindObject("Wall").GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    collider->Destroy();
    Pilot().Frames(1);
    const float wallFoot = Position("Wall").y;
    PushIntoTheWall();
    EXPECT_TRUE(WaitUntil([&] { return Doll().y > wallFoot + 0.5f; }, 2)) << "the doll stopped at " << Doll().y;
}

TEST_F(engine_yard, DollDrawsBehindTheTreeWhileItsFootIsHigherAndInFrontWhileLower) {
    const glm::vec2 tree = Position("Birch");
    const int treeOrder = SortingOrder("Birch");
    ASSERT_GT(Doll().y, tree.y);
    ASSERT_LT(Doll().x, tree.x - 2);

    // Passing along above the tree's foot: behind it all the way.
    int behind = 0;
    Pilot().Stick(1, 0, 0);
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (std::abs(Doll().x - tree.x) < 1.5f) {
                EXPECT_LT(SortingOrder("Doll"), treeOrder) << "in front of the tree at x " << Doll().x;
                ++behind;
            }
            return Doll().x > tree.x + 2;
        },
        5));
    EXPECT_GT(behind, 10);

    // Down below its foot and back along: in front of it.
    Pilot().WalkTo(std::to_string(Doll().x) + "," + std::to_string(tree.y - 1.2f), 3, 0.2f);
    ASSERT_LT(Doll().y, tree.y - 0.9f);
    int inFront = 0;
    Pilot().Stick(-1, 0, 0);
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (std::abs(Doll().x - tree.x) < 1.5f) {
                EXPECT_GT(SortingOrder("Doll"), treeOrder) << "behind the tree at x " << Doll().x;
                ++inFront;
            }
            return Doll().x < tree.x - 2;
        },
        5));
    EXPECT_GT(inFront, 10);
}

TEST_F(engine_yard, TriggerZoneCountsTheDollOnceAndSeesItLeave) {
    auto zone = [&] { return State("zone TriggerZone"); };
    const float zoneX = Position("TriggerZone").x;
    EXPECT_EQ(zone()["entries"], 0);

    Pilot().Stick(-1, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return zone()["entries"] > 0; }, 4)) << "the doll never came into the zone";
    EXPECT_EQ(zone()["exits"], 0);
    EXPECT_TRUE(zone()["occupied"].get<bool>());
    EXPECT_GT(Doll().x, zoneX);  // it came in from the right

    ASSERT_TRUE(WaitUntil([&] { return zone()["exits"] > 0; }, 3)) << "the doll never left the zone";
    EXPECT_LT(Doll().x, zoneX);
    Pilot().ReleaseStick();
    Pilot().Wait(0.5);
    EXPECT_EQ(zone()["entries"], 1);
    EXPECT_EQ(zone()["exits"], 1);
    EXPECT_FALSE(zone()["occupied"].get<bool>());
}

TEST_F(engine_yard, AgentFindsItsWayRoundTheWallToItsGoal) {
    const glm::vec2 goal = Position("AgentGoal");
    const glm::vec2 wall = Position("Wall");
    glm::vec2 last = Position("Agent");
    const float straight = glm::distance(last, goal);
    ASSERT_GT(last.y, wall.y);  // the wall lies between them
    ASSERT_LT(goal.y, wall.y);

    float walked = 0;
    bool wentRound = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const glm::vec2 now = Position("Agent");
            walked += glm::distance(now, last);
            last = now;
            // Where it crosses the wall's line it is beyond one of the wall's ends.
            if (std::abs(now.y - wall.y) < 0.3f) wentRound = wentRound || std::abs(now.x - wall.x) > 2.2f;
            return State("agent Agent")["arrived"].get<bool>();
        },
        10))
        << "the agent is at " << last.x << ", " << last.y;
    EXPECT_TRUE(wentRound);
    EXPECT_GT(walked, straight * 1.05f);
    EXPECT_LT(glm::distance(Position("Agent"), goal), 0.5f);
    EXPECT_TRUE(State("agent Agent")["pathComplete"].get<bool>());
    Pilot().Wait(0.3);
    EXPECT_FALSE(Moving("Agent"));
}

TEST_F(engine_yard, FingerDragsTheIconFromOneSlotToTheOther) {
    EXPECT_EQ(State("slot SlotA")["item"], "Hud/SlotA/Tin");
    EXPECT_TRUE(State("slot SlotB")["item"].is_null());

    Pilot().Drag("Tin", "SlotB");
    EXPECT_EQ(State("slot SlotB")["item"], "Hud/SlotB/Tin");
    EXPECT_TRUE(State("slot SlotA")["item"].is_null());
    EXPECT_FALSE(State("icon Tin")["dragged"].get<bool>());
    Pilot().Wait(0.1);
    const pilot::ControlInfo slotB = Control("Hud/SlotB");
    const pilot::ControlInfo tin = Control("Hud/SlotB/Tin");
    EXPECT_EQ(tin.rect.Center(), slotB.rect.Center()) << "the icon does not sit in its new slot";
    EXPECT_TRUE(tin.reachable);

    // Let go where no slot is: it goes back to where it came from, and a finger finds it there again.
    const glm::vec2 nowhere = slotB.rect.Center() + glm::vec2(0, 300);
    Pilot().Drag("Tin", std::to_string(nowhere.x) + "," + std::to_string(nowhere.y));
    EXPECT_EQ(State("icon Tin")["slot"], "Hud/SlotB");
    EXPECT_FALSE(State("icon Tin")["dragged"].get<bool>());
    Pilot().Wait(0.1);
    EXPECT_TRUE(Control("Hud/SlotB/Tin").reachable);
    Pilot().Drag("Tin", "SlotA");
    EXPECT_EQ(State("slot SlotA")["item"], "Hud/SlotA/Tin");
}

}  // namespace
