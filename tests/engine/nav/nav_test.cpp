/*
 * Checks path finding and walking agents in small scenes built in code, with expected numbers that
 * follow from the geometry. Most tests start from the same walled yard, bake its NavSurface and
 * then either ask it for paths and points or let a NavAgent walk on it. Walking takes fixed steps,
 * so those tests set a destination, let a number of steps pass and then read the position and the
 * agent's state. Loops that build a scene for each case destroy it and run a frame before the next
 * case.
 */
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

#include <functional>

using namespace engine;

namespace {

/// Sets its agent's destination every fixed step, as an NPC's state machine does.
class Chaser : public Component {
public:
    // Has to be set before the first fixed step: calling an empty std::function throws
    // std::bad_function_call.
    std::function<glm::vec2()> target;

protected:
    // The agent is looked up on the same object and used without a check, so the object needs its
    // NavAgent before this component first steps.
    void FixedUpdate() override { Owner().GetComponent<NavAgent>()->SetDestination(target()); }
};

class NavTest : public testing_support::EngineTest {
protected:
    /// A yard of 20 x 10 around the origin, split by a wall at x = 0 from the bottom up to y = 3: the way from
    /// the left half to the right one goes over the top, through a gap 2 high.
    NavSurface& Yard() {
        // Centred at y = -1 and 8 high, the wall reaches from -5, the yard's lower edge, to 3. For
        // a radius of 0.4 the middle of an agent can then pass between y = 3.4 and 4.6.
        SceneObject& wall = scene_->CreateObject("Wall");
        wall.SetLayer(3);
        wall.SetPosition({0, -1});
        wall.AddComponent<BoxCollider>().SetSize({1, 8});
        SceneObject& ground = scene_->CreateObject("Ground");
        auto& surface = ground.AddComponent<NavSurface>();
        surface.SetSize({20, 10});
        surface.SetAgentRadius(0.4f);
        // Comes after the wall, the size and the radius are in place. A test that changes the
        // obstacle settings afterwards bakes again.
        surface.Bake();
        return surface;
    }

    // Sums the straight pieces between neighbouring corners. The loop starts at the second corner,
    // so a path of no corners or one has length 0.
    static float Length(const NavPath& path) {
        float length = 0;
        for (std::size_t i = 1; i < path.corners.size(); ++i)
            length += glm::distance(path.corners[i - 1], path.corners[i]);
        return length;
    }

    // Counts fixed steps, not frames: it runs frames until the fixed clock has moved on by that
    // many steps. The microsecond taken off keeps a rounding error in the sum from costing one
    // step more.
    void Steps(int count) {
        const double until = engine_.GetTime().fixedTime + count * Time::fixedDeltaTime - 1e-6;
        while (engine_.GetTime().fixedTime < until) Frame();
    }
};

TEST_F(NavTest, AWayLeadsRoundTheWallThatTheMapGives) {
    struct Case {
        const char* name;
        std::function<void(NavSurface&)> arrange;
        bool detour;
    };
    const Case cases[] = {
        {"a collider on an obstacle layer", [](NavSurface&) {}, true},
        {"a collider on another layer", [](NavSurface& s) { s.SetObstacleLayers(MaskOfLayers({0})); }, false},
        {"a polygon of the map",
         [](NavSurface& s) {
             // With an empty layer mask the wall's collider no longer counts, so a detour can come
             // only from the polygon. It has the wall's sides and top but starts at y = -6, below
             // the yard, which leaves no slit along the bottom edge.
             s.SetObstacleLayers(0);
             s.SetObstacles({{{-0.5f, -6}, {0.5f, -6}, {0.5f, 3}, {-0.5f, 3}}});
         },
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        NavSurface& surface = Yard();
        test.arrange(surface);
        // Yard() baked before the case changed its settings, so this second bake is what brings
        // them into the map.
        surface.Bake();
        const NavPath path = surface.FindPath({-5, 0}, {5, 0});
        ASSERT_TRUE(path.complete);
        EXPECT_NEAR(glm::distance(path.corners.front(), glm::vec2(-5, 0)), 0, 0.1f);
        EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec2(5, 0)), 0, 0.1f);
        if (test.detour) {
            // The straight way is 10 long. Round the corners at (-0.9, 3.4) and (0.9, 3.4) it is
            // about 5.33 + 1.8 + 5.33 = 12.45.
            EXPECT_GT(Length(path), 12);
            float highest = -10;
            for (glm::vec2 corner : path.corners) highest = std::max(highest, corner.y);
            EXPECT_GT(highest, 3.3f) << "over the top of the wall, a radius clear of it";
            EXPECT_LT(highest, 5);
        } else {
            EXPECT_NEAR(Length(path), 10, 0.2f);
        }
        // The next case makes objects of the same names. A wall left standing would be an obstacle
        // there too, and Find could return the old object.
        for (const char* name : {"Wall", "Ground"}) scene_->Find(name)->Destroy();
        Frame();
    }
}

TEST_F(NavTest, APostThinnerThanACellStillBlocksTheWay) {
    // Posts smaller than a cell, placed so that no cell's centre falls inside them (cells of 0.5 from the
    // yard's corner at (-10, -5): centres at x.25 and x.75).
    struct Case {
        const char* name;
        glm::vec2 at;
        float radius;
    };
    // The nearest centre to the first post is (0.25, 0.25), 0.35 away against a radius of 0.22.
    // For the second it is the same centre, 0.26 away against 0.2. A test of cell centres alone
    // would miss both.
    const Case cases[] = {
        {"between four cell centres", {0.0f, 0.0f}, 0.22f},
        {"beside one cell centre", {0.48f, 0.13f}, 0.2f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SceneObject& post = scene_->CreateObject("Post");
        post.SetLayer(3);
        post.SetPosition(test.at);
        post.AddComponent<CircleCollider>().SetRadius(test.radius);
        SceneObject& ground = scene_->CreateObject("Ground");
        auto& surface = ground.AddComponent<NavSurface>();
        surface.SetSize({20, 10});
        surface.SetCellSize(0.5f);
        surface.SetAgentRadius(0.5f);
        surface.Bake();
        // Start and end lie level with the post, 4 to either side, so the straight line between
        // them runs through its middle.
        const glm::vec2 from = test.at - glm::vec2(4, 0), to = test.at + glm::vec2(4, 0);
        const NavPath path = surface.FindPath(from, to);
        ASSERT_TRUE(path.complete);
        float nearest = 100;
        for (std::size_t i = 1; i < path.corners.size(); ++i) {
            const glm::vec2 a = path.corners[i - 1], b = path.corners[i];
            // Finds the point of this piece closest to the post: the projection onto a-b as a
            // share of its length, held to 0..1 so that it stays between the ends. Measuring
            // corners alone would not do, as a straight way through the post has both its corners
            // 4 away.
            const float along = glm::clamp(glm::dot(test.at - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::distance(test.at, a + along * (b - a)));
        }
        EXPECT_GT(nearest, test.radius + 0.3f) << "the way goes round the post, not through it";
        for (const char* name : {"Post", "Ground"}) scene_->Find(name)->Destroy();
        Frame();
    }
}

TEST_F(NavTest, AnAgentReAimedEveryStepAtAMovingTargetArrivesWithFewSearches) {
    for (bool withBody : {false, true}) {
        SCOPED_TRACE(withBody ? "moved through its body" : "moved as an object");
        Yard();
        SceneObject& npc = scene_->CreateObject("Npc");
        npc.SetPosition({-6, -2});
        if (withBody) {
            npc.AddComponent<Rigidbody>().SetFixedRotation(true);
            npc.AddComponent<CircleCollider>().SetRadius(0.3f);
        }
        auto& agent = npc.AddComponent<NavAgent>();
        agent.SetSpeed(4);
        agent.SetStoppingDistance(0.5f);
        // The chaser's lambda holds a reference to this counter, so the counter has to outlive the
        // object. It does, as the object is destroyed and a frame run within the same round.
        int step = 0;
        auto& chaser = npc.AddComponent<Chaser>();
        chaser.target = [&step] {
            ++step;
            return glm::vec2(6, -3 + std::min(step, 150) * 0.02f);  // walks up 3 units, then waits
        };
        Steps(400);
        EXPECT_TRUE(agent.Arrived());
        // From step 150 on the target rests at (6, -3 + 150 * 0.02) = (6, 0), and the agent halts
        // its stopping distance of 0.5 short of it.
        EXPECT_NEAR(glm::distance(npc.Position(), glm::vec2(6, 0)), 0.5f, 0.15f);
        EXPECT_LT(agent.Searches(), 10u) << "re-aimed 400 times";
        EXPECT_LT(agent.RemainingDistance(), 0.6f);
        // The chaser goes on setting the same destination during the next 20 steps, which must not
        // make the agent creep.
        const glm::vec2 resting = npc.Position();
        Steps(20);
        EXPECT_NEAR(glm::distance(npc.Position(), resting), 0, 0.01f) << "stands still once there";
        npc.Destroy();
        for (const char* name : {"Wall", "Ground"}) scene_->Find(name)->Destroy();
        Frame();
    }
}

TEST_F(NavTest, AgentsAndPointsSnapToTheNearestWalkableGround) {
    NavSurface& surface = Yard();
    SceneObject& npc = scene_->CreateObject("Npc");
    npc.SetPosition({0.1f, -2});  // inside the wall
    auto& agent = npc.AddComponent<NavAgent>();
    Steps(1);
    // The wall's side at 0.5 plus the radius of 0.4 gives 0.9. Either side of the wall will do,
    // hence the absolute value.
    EXPECT_GT(std::abs(npc.Position().x), 0.85f) << "put beside the wall, a radius clear";
    EXPECT_LT(std::abs(npc.Position().x), 1.2f);
    EXPECT_NEAR(npc.Position().y, -2, 0.2f);

    EXPECT_TRUE(agent.Warp({-9.9f, 4.9f}));
    EXPECT_NEAR(npc.Position().x, -9.6f, 0.2f) << "in from the yard's edge";
    EXPECT_FALSE(agent.Warp({-30, 0})) << "too far from any ground";
    EXPECT_FALSE(surface.SamplePosition({-30, 0}, 3));
    // One unit outside the edge at 10, and 1.4 from the walkable ground that ends at 9.6, so
    // within the reach of 3.
    auto ground = surface.SamplePosition({11, 0}, 3);
    ASSERT_TRUE(ground);
    EXPECT_NEAR(ground->x, 9.6f, 0.2f);
    // A destination with no ground near it is reported by the return value and leaves the agent
    // without a path.
    EXPECT_FALSE(agent.SetDestination({40, 40}));
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(NavTest, GroundIsSoughtOnTheSurfacesAndObstaclesThatStandNow) {
    NavSurface& yard = Yard();
    const glm::vec2 beside(25, 0);
    EXPECT_FALSE(NavSurface::NearestWalkable(beside, 3)) << "the yard ends at 10";

    SceneObject& field = scene_->CreateObject("Field");
    field.SetPosition({30, 0});
    auto& other = field.AddComponent<NavSurface>();
    other.SetSize({10, 10});
    other.Bake();
    auto ground = NavSurface::NearestWalkable(beside, 3);
    ASSERT_TRUE(ground) << "a surface made after the first";
    // The field spans x from 25 to 35, and its walkable part starts an agent's radius further in.
    EXPECT_NEAR(ground->x, 25.4f, 0.2f);
    field.SetActive(false);
    EXPECT_FALSE(NavSurface::NearestWalkable(beside, 3)) << "a hidden surface";
    field.SetActive(true);
    EXPECT_TRUE(NavSurface::NearestWalkable(beside, 3));

    // An agent whose surface goes takes the one that stands.
    SceneObject& npc = scene_->CreateObject("Npc");
    npc.SetPosition({29, 0});
    auto& agent = npc.AddComponent<NavAgent>();
    Steps(1);
    EXPECT_NEAR(npc.Position().x, 29, 0.01f);
    // Destroys the ground that carries the surface. The wall object stays, but without a surface
    // it offers nothing to walk on.
    yard.Owner().Destroy();
    SceneObject& gate = scene_->CreateObject("Gate");
    gate.SetPosition({30, 0});
    auto& cut = gate.AddComponent<NavObstacle>();
    // Covers x from 29.5 to 30.5 and y from -10 to 10, more than the field's height, so there is
    // no way round it. The agent at x = 29 stands clear of it on the left.
    cut.SetBox({1, 20});
    cut.SetEnabled(false);
    cut.SetEnabled(true);
    Steps(1);
    EXPECT_FALSE(NavSurface::NearestWalkable({0, 0}, 3)) << "the yard is gone";
    EXPECT_FALSE(other.FindPath({27, 0}, {33, 0}).complete) << "the gate shuts the field";
    gate.Destroy();
    Steps(1);
    EXPECT_TRUE(other.FindPath({27, 0}, {33, 0}).complete) << "the gate is gone";
    EXPECT_TRUE(agent.SetDestination({33, 0}));
    Steps(200);
    EXPECT_NEAR(glm::distance(npc.Position(), glm::vec2(33, 0)), 0, 0.1f);
}

TEST_F(NavTest, SwitchingAnObstacleClosesAndOpensTheWay) {
    NavSurface& surface = Yard();
    SceneObject& gate = scene_->CreateObject("Gate");
    gate.SetPosition({0, 4});
    auto& obstacle = gate.AddComponent<NavObstacle>();
    // Around y = 4 this spans 2.9 to 5.1, overlapping the wall's top at 3 and the yard's edge at 5
    // by 0.1 each.
    obstacle.SetBox({1, 2.2f});
    obstacle.SetEnabled(false);
    obstacle.SetEnabled(true);
    // Asked with neither a bake nor a frame in between: switching the obstacle on has to show in
    // the very next search.
    EXPECT_FALSE(surface.FindPath({-5, 0}, {5, 0}).complete) << "the gap is shut";

    SceneObject& npc = scene_->CreateObject("Npc");
    npc.SetPosition({-5, 0});
    auto& agent = npc.AddComponent<NavAgent>();
    agent.SetDestination({5, 0});
    Steps(100);
    EXPECT_FALSE(agent.PathComplete());
    EXPECT_LT(npc.Position().x, 0) << "waits as near as it gets";

    gate.SetActive(false);
    EXPECT_TRUE(surface.FindPath({-5, 0}, {5, 0}).complete);
    // No new destination is set here. The agent still holds the one it could not reach and has to
    // search again on its own once the gate is gone.
    Steps(300);
    EXPECT_TRUE(agent.Arrived()) << "the agent found the open way by itself";
    EXPECT_NEAR(glm::distance(npc.Position(), glm::vec2(5, 0)), 0, 0.1f);

    gate.SetActive(true);
    EXPECT_FALSE(surface.FindPath({5, 0}, {-5, 0}).complete);
    agent.Stop();
    EXPECT_FALSE(agent.HasPath());
}

}  // namespace
