/*
 * Checks what the physics world answers to overlaps and rays, and holds a ColliderSet built over
 * it to the same answers. The tests place named colliders, run fixed steps where bodies have to
 * move, and compare owner names in order, so a wrong order fails as surely as a wrong member. For
 * the set, the world's own OverlapCircle or a walk by ForEachMet is the reference. A set gives
 * nothing after a step or a change of colliders until it is refreshed, so a refresh has to come
 * between such a change and the next comparison.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collider_set.h"
#include "engine/physics/physics_test_support.h"
#include "engine/physics/points_collider.h"
#include "engine/physics/rigidbody.h"

#include <gmock/gmock.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <tuple>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class QueryTest : public physics_testing::PhysicsTest {
protected:
    Collider& Circle(const std::string& name, glm::vec2 at, int layer = 0, float radius = 0.5f) {
        SceneObject& object = Make(name, at);
        object.SetLayer(layer);
        auto& circle = object.AddComponent<CircleCollider>();
        circle.SetRadius(radius);
        return circle;
    }
    Collider& Box(const std::string& name, glm::vec2 at, glm::vec2 size, int layer = 0) {
        SceneObject& object = Make(name, at);
        object.SetLayer(layer);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (Collider* collider : colliders) names.push_back(collider->Owner().Name());
        return names;
    }
    /// The members that ForEachMet tells of, each once, put in the order that OverlapCircle gives: by the distance
    /// told, then the older first.
    static std::vector<Collider*> MetInOrder(const ColliderSet& set, const PhysicsWorld& world, glm::vec2 center,
                                             float radius, LayerMask mask = kAllLayers) {
        // Tuples compare from the left, so a plain sort puts the smaller distance first and, at
        // equal distances, the lower creation index, whatever order ForEachMet walked in.
        std::vector<std::tuple<float, std::uint64_t, Collider*>> met;
        set.ForEachMet(world, center, radius, mask, [&](std::size_t index, float distance) {
            met.emplace_back(distance, set.Member(index)->CreationIndex(), set.Member(index));
        });
        std::sort(met.begin(), met.end());
        std::vector<Collider*> members;
        for (const auto& entry : met) members.push_back(std::get<2>(entry));
        // The copy is sorted by address to bring a member told twice side by side for
        // adjacent_find; members itself keeps the distance order that is given back.
        std::vector<Collider*> once = members;
        std::sort(once.begin(), once.end());
        EXPECT_EQ(std::adjacent_find(once.begin(), once.end()), once.end()) << "a member is told of once";
        return members;
    }
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits) names.push_back(hit.collider->Owner().Name());
        return names;
    }
};

TEST_F(QueryTest, OverlapCircleKeepsToTheMaskAndListsNearestFirstThenOldestFirst) {
    Circle("Far", {3, 0}, 3);
    Circle("Wall", {1, 0}, 1);
    Circle("TieB", {0, 2}, 6);
    Circle("TieA", {0, -2}, 0);  // made after TieB, as far away: comes after it
    Circle("Near", {0.2f, 0}, 3);
    // 1 + 8 + 64 sets bits 0, 3 and 6. Wall on layer 1 is left out even though it stands nearer
    // than the ties.
    const LayerMask mask = 73;  // layers 0, 3 and 6
    EXPECT_THAT(Names(World().OverlapCircle({0, 0}, 4, mask)), ElementsAre("Near", "TieB", "TieA", "Far"));
    EXPECT_THAT(Names(World().OverlapCircle({0, 0}, 4, MaskOfLayers({1}))), ElementsAre("Wall"));
    EXPECT_THAT(Names(World().OverlapCircle({0, 0}, 1.2f, mask)), ElementsAre("Near"));
    EXPECT_THAT(World().OverlapCircle({0, 0}, 4, 0), IsEmpty());
}

TEST_F(QueryTest, OverlapsMissHiddenAndDisabledCollidersAndTakeEachColliderOnce) {
    Collider& hidden = Circle("Hidden", {0, 0});
    Collider& disabled = Circle("Disabled", {0, 0});
    SceneObject& l = Make("L", {0, 0});
    // The outline leaves out the corner with x from 0 to 1 and y from 1 to 2, which its bounding
    // box still covers. A search that stopped at bounding boxes would report L from inside that
    // notch.
    l.AddComponent<PolygonCollider>().SetPoints({{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {0, 1}});  // concave
    hidden.Owner().SetActive(false);
    disabled.SetEnabled(false);
    EXPECT_THAT(Names(World().OverlapBox({1, 1}, {3, 3})), ElementsAre("L"));
    EXPECT_THAT(Names(World().OverlapBox({0.5f, 1.6f}, {0.4f, 0.4f})), IsEmpty()) << "inside the notch";
    // However it is turned, a box of side 0.4 reaches at most 0.28 from its centre: x from 0.22 to
    // 0.78 and y from 1.32 to 1.88, still clear of L's walls at x = 1 and y = 1.
    EXPECT_THAT(Names(World().OverlapBox({0.5f, 1.6f}, {0.4f, 0.4f}, 45)), IsEmpty());
    hidden.Owner().SetActive(true);
    // Both cover the origin, Hidden by its centre and L by its corner, so the older comes first.
    // Hidden is found again as soon as its object is active, with no step between, while Disabled
    // stays out.
    EXPECT_THAT(Names(World().OverlapCircle({0, 0}, 0.1f)), ElementsAre("Hidden", "L"));
}

TEST_F(QueryTest, RaycastFindsTheFirstHitOnTheMaskAndRaycastAllEveryHitInOrder) {
    Box("Back", {8, 0}, {1, 4}, 3);
    Box("Glass", {4, 0}, {1, 4}, 2);
    Box("Front", {2, 0}, {1, 4}, 0);
    SceneObject& line = Make("Line", {6, 0});
    line.SetLayer(6);
    line.AddComponent<EdgeCollider>().SetPoints({{0, -2}, {0, 2}});

    // A distance counted in lengths of the given direction would be 0.75 here; the result is in
    // world units, 2 - 0.5 = 1.5 to Front's near face.
    auto first = World().Raycast({0, 0}, {2, 0}, 20, 73);  // the direction need not be a unit
    ASSERT_TRUE(first);
    EXPECT_EQ(first->collider->Owner().Name(), "Front");
    EXPECT_NEAR(first->distance, 1.5f, 1e-4f);
    EXPECT_NEAR(first->point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(first->normal.x, -1, 1e-4f);

    EXPECT_THAT(Names(World().RaycastAll({0, 0}, {1, 0}, 20, 73)), ElementsAre("Front", "Line", "Back"));
    EXPECT_THAT(Names(World().RaycastAll({0, 0}, {1, 0}, 20)), ElementsAre("Front", "Glass", "Line", "Back"));
    EXPECT_THAT(Names(World().RaycastAll({0, 0}, {1, 0}, 5, 73)), ElementsAre("Front"));
    EXPECT_FALSE(World().Raycast({0, 0}, {0, 1}, 20));
    EXPECT_FALSE(World().Raycast({0, 0}, {0, 0}, 20)) << "a zero direction hits nothing";

    auto fromLeft = World().Raycast({20, 0}, {-1, 0});
    ASSERT_TRUE(fromLeft);
    EXPECT_EQ(fromLeft->collider->Owner().Name(), "Back");
    EXPECT_NEAR(fromLeft->normal.x, 1, 1e-4f);
}

TEST_F(QueryTest, ARayThatStartsInsideAColliderHitsItWhereItStarts) {
    // A unit standing at the target point is found by a ray from that point, whatever its direction.
    Circle("Unit", {3, 4}, 6);
    Box("Behind", {3, 8}, {4, 1}, 6);
    auto hit = World().Raycast({3, 4}, {3, 4}, 6, 64);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner().Name(), "Unit");
    EXPECT_EQ(hit->distance, 0);
    EXPECT_EQ(hit->point, glm::vec2(3, 4));
    // Unit is told at distance 0 and does not stop the ray, which goes on to Behind's lower face
    // at y = 7.5, 3.5 further up and within the length of 6.
    EXPECT_THAT(Names(World().RaycastAll({3, 4}, {0, 1}, 6, 64)), ElementsAre("Unit", "Behind"));
    EXPECT_FALSE(World().Raycast({3, 4}, {3, 4}, 6, MaskOfLayers({0})));
}

TEST_F(QueryTest, QueriesFollowBodiesAndTeleportsAfterTheStep) {
    SceneObject& unit = Make("Unit", {0, 0});
    auto& body = unit.AddComponent<Rigidbody>();
    unit.AddComponent<CircleCollider>();
    body.SetVelocity({5, 0});
    Steps(10);
    EXPECT_NEAR(unit.Position().x, 1, 1e-3f);
    EXPECT_THAT(Names(World().OverlapCircle({1, 0}, 0.1f)), ElementsAre("Unit"));
    unit.SetPosition({-5, -5});
    // Stopped before the step, or the unit would be carried on from the place where it was just
    // put.
    body.SetVelocity({0, 0});
    Steps(1);
    EXPECT_THAT(Names(World().OverlapCircle({-5, -5}, 0.1f)), ElementsAre("Unit"));
    EXPECT_THAT(World().OverlapCircle({1, 0}, 0.1f), IsEmpty());
}

// A chosen set answers as the world's own search does for its members: the same colliders, in the same order.
TEST_F(QueryTest, AChosenSetFindsWhatTheWholeSearchFindsOfItsMembersInItsOrder) {
    Collider& near = Circle("Near", {0.5f, 0}, 6);
    Collider& wall = Box("Wall", {-2, 0}, {1, 6}, 0);
    Collider& other = Circle("OtherLayer", {0, 1}, 3);
    Collider& tie = Circle("Tie", {0, -2}, 6);
    Collider& far = Circle("Far", {9, 0}, 6);
    Collider& wide = Circle("Wide", {30, 30}, 6, 12);  // wider than a cell of the set's grid
    SceneObject& l = Make("L", {1, 1});
    l.SetLayer(6);
    auto& twoShapes = l.AddComponent<PolygonCollider>();  // concave: several shapes in the world
    twoShapes.SetPoints({{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {0, 1}});
    Collider& hidden = Circle("Hidden", {0, 0}, 6);
    hidden.Owner().SetActive(false);
    for (int i = 0; i < 40; ++i)
        Circle("Prop", {static_cast<float>(i % 8) * 3 - 10, static_cast<float>(i / 8) * 3 - 7});
    Steps(1);
    const std::vector<Collider*> chosen = {&far, &tie, &hidden, &twoShapes, &wall, &near, &other, &wide};
    ColliderSet set;
    std::vector<std::uint32_t> slots;
    EXPECT_TRUE(set.Refresh(World(), 0, [&](Collider& collider, std::uint32_t slot) {
        slots.push_back(slot);
        return std::find(chosen.begin(), chosen.end(), &collider) != chosen.end();
    }));
    EXPECT_EQ(set.Size(), 7u) << "every chosen collider with shapes: the hidden one has none";
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(std::adjacent_find(slots.begin(), slots.end()), slots.end()) << "a slot each";

    struct Case {
        glm::vec2 center;
        float radius;
        LayerMask mask;
    };
    // The cases include limits: a negative radius, one over everything, a centre far outside, and
    // radius 0 at (8.5, 0), exactly on Far's rim at 9 - 0.5. The circle at (20, 20) just misses
    // Wide, whose centre is 14.14 away: 14.14 - 12 leaves 2.14 against a radius of 2.
    for (const Case& test :
         {Case{{0, 0}, 3, kAllLayers}, Case{{0, 0}, 3, MaskOfLayers({6})}, Case{{1, 0}, 10, kAllLayers},
          Case{{4, 4}, 0.5f, kAllLayers}, Case{{0, 0}, -1, kAllLayers}, Case{{20, 20}, 2, kAllLayers},
          Case{{0, 0}, 1e6f, kAllLayers}, Case{{1e12f, 0}, 1, kAllLayers}, Case{{8.5f, 0}, 0, kAllLayers}}) {
        std::vector<Collider*> expected;
        for (Collider* found : World().OverlapCircle(test.center, test.radius, test.mask))
            if (std::find(chosen.begin(), chosen.end(), found) != chosen.end()) expected.push_back(found);
        std::vector<std::size_t> indexes;
        set.OverlapCircle(World(), test.center, test.radius, test.mask, indexes);
        std::vector<Collider*> among;
        for (std::size_t index : indexes) among.push_back(set.Member(index));
        EXPECT_EQ(Names(among), Names(expected)) << "circle of " << test.radius << " at " << test.center.x;
        EXPECT_EQ(Names(MetInOrder(set, World(), test.center, test.radius, test.mask)), Names(expected))
            << "each met, circle of " << test.radius << " at " << test.center.x;

        // A refused member is left out and the rest keep their order.
        std::erase(expected, &tie);
        // indexes goes in still holding the result of the call before, so the comparison also
        // needs OverlapCircle to replace the contents and not append to them.
        set.OverlapCircle(World(), test.center, test.radius, test.mask, indexes,
                          [&](std::size_t index) { return set.Member(index) != &tie; });
        among.clear();
        for (std::size_t index : indexes) among.push_back(set.Member(index));
        EXPECT_EQ(Names(among), Names(expected)) << "without the tie, circle of " << test.radius;
    }
}

// Between two choices the set keeps what it read of each member: every change of the world must show once the set
// is refreshed, and nothing of a world that changed since is ever given.
TEST_F(QueryTest, AChosenSetFollowsTheWorldAndItsKeyAndGivesNothingOfAWorldChangedSince) {
    SceneObject& unit = Make("Unit", {0, 0});
    auto& body = unit.AddComponent<Rigidbody>();
    auto& circle = unit.AddComponent<CircleCollider>();
    circle.SetRadius(0.3f);
    Collider& post = Circle("Post", {4, 0});
    Box("Wall", {0, -6}, {40000, 1});  // over very many cells
    Steps(1);
    ColliderSet set;
    // The key says which colliders are chosen: with 0 every one, with 1 all but the post.
    std::uint64_t key = 0;
    // The lambda reads key when it is called, so raising key to 1 later changes both the number
    // handed to Refresh and the answer of the choice. The two must change together: the set is not
    // chosen again while world and key stay the same.
    const auto refresh = [&] {
        return set.Refresh(World(), key,
                           [&](Collider& collider, std::uint32_t) { return key == 0 || &collider != &post; });
    };
    const auto check = [&](const std::string& when) {
        // Each check follows a refresh, so a second one has nothing to do and returns false. A
        // true here would mean that the set is chosen anew without cause.
        EXPECT_FALSE(refresh()) << when << ": the set was chosen for this world and key";
        for (const glm::vec2 center :
             {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(3, 0), glm::vec2(-5, -5), glm::vec2(9, 0)}) {
            std::vector<std::size_t> indexes;
            set.OverlapCircle(World(), center, 2, kAllLayers, indexes);
            std::vector<Collider*> among;
            for (std::size_t index : indexes) among.push_back(set.Member(index));
            std::vector<Collider*> expected = World().OverlapCircle(center, 2);
            if (key == 1) std::erase(expected, &post);
            EXPECT_EQ(Names(among), Names(expected)) << when << ", at " << center.x;
            EXPECT_EQ(Names(MetInOrder(set, World(), center, 2)), Names(expected)) << when << ", each met";
        }
    };
    // The entries build on one another and must keep their order: the circle can come back only
    // after it went, and the new key comes last because from then on the post stays out of the
    // set.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"at first", [] {}},
        {"a step that moves the unit over cells",
         [&] {
             body.SetVelocity({60, 0});
             Steps(6);
             body.SetVelocity({0, 0});
         }},
        {"a teleport",
         [&] {
             unit.SetPosition({-5, -5});
             Steps(1);
         }},
        {"a grown circle", [&] { circle.SetRadius(2.5f); }},
        {"a moved post",
         [&] {
             post.Owner().SetPosition({1, 0});
             Steps(1);
         }},
        {"a circle that went", [&] { circle.SetEnabled(false); }},
        {"a circle back where it was", [&] { circle.SetEnabled(true); }},
        {"a collider that came",
         [&] {
             Circle("Late", {9, 1});
         }},
        {"another key", [&] { key = 1; }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // Asked before the refresh, with a circle of 100 that reaches the unit and the post, the
        // set must give nothing at all, since what it read may be gone or moved. At first it has
        // read nothing that could be stale, so the question is skipped.
        if (what != "at first") {
            std::vector<std::size_t> indexes;
            set.OverlapCircle(World(), {0, 0}, 100, kAllLayers, indexes);
            // A new key leaves the world as it was, so the set may still answer from its last
            // choice and nothing is required of it.
            if (what != "another key") {
                EXPECT_THAT(indexes, IsEmpty()) << what << ": the world changed since";
                EXPECT_THAT(MetInOrder(set, World(), {0, 0}, 100), IsEmpty()) << what << ": the world changed since";
            }
        }
        EXPECT_TRUE(refresh()) << what;
        check(what);
    }
    PhysicsWorld elsewhere;
    std::vector<std::size_t> indexes;
    set.OverlapCircle(elsewhere, {0, 0}, 100, kAllLayers, indexes);
    EXPECT_THAT(indexes, IsEmpty()) << "another world";
}

// A set's search passes over the members well away from the circle and takes in those well inside it by their
// squared distances alone: at the edge, within a few steps of rounding either way and at any distance from the
// origin, it must still answer as the world's own test does.
TEST_F(QueryTest, AChosenSetAnswersAsTheWorldAtTheEdgeOfEachCircle) {
    struct Member {
        glm::vec2 centre;
        float radius;
    };
    const std::vector<Member> members = {
        {{0.3f, 0.7f}, 0.45f}, {{-3000, 2000}, 5.5f}, {{1e5f + 0.5f, 1e5f - 0.25f}, 0.75f}, {{60, -40}, 12}};
    for (std::size_t i = 0; i < members.size(); ++i)
        Circle("M" + std::to_string(i), members[i].centre, 0, members[i].radius);
    Steps(1);
    ColliderSet set;
    set.Refresh(World(), 0, [](Collider&, std::uint32_t) { return true; });
    int met = 0, missed = 0;
    for (const Member& member : members)
        for (const glm::vec2 away : {glm::vec2(3, 1.8f), glm::vec2(-0.4f, 7), glm::vec2(0, 0.9f)}) {
            const glm::vec2 center = member.centre + away;
            // About the smallest radius that reaches the member: offset (3, 1.8) is 3.50 long, so
            // the first member, radius 0.45, gives 3.05. A centre inside the member gives 0.
            const float touching = std::max(0.0f, glm::distance(center, member.centre) - member.radius);
            for (int steps = -4; steps <= 4; ++steps) {
                // nextafter moves to the neighbouring float, so steps of -4 to 4 try nine radii
                // round the edge. From 0 the downward steps stay at 0, so a radius never turns
                // negative.
                float radius = touching;
                for (int step = 0; step < std::abs(steps); ++step)
                    radius = std::nextafter(radius, steps < 0 ? 0.0f : 1e30f);
                // The world decides on which side of the edge each radius falls; touching only
                // says where to look, since its own rounding may put it on either side.
                const std::vector<Collider*> expected = World().OverlapCircle(center, radius);
                std::vector<std::size_t> indexes;
                set.OverlapCircle(World(), center, radius, kAllLayers, indexes);
                std::vector<Collider*> among;
                for (std::size_t index : indexes) among.push_back(set.Member(index));
                EXPECT_EQ(Names(among), Names(expected))
                    << "radius " << radius << " at " << center.x << ", " << center.y;
                EXPECT_EQ(Names(MetInOrder(set, World(), center, radius)), Names(expected))
                    << "each met, radius " << radius << " at " << center.x << ", " << center.y;
                (expected.empty() ? missed : met) += 1;
            }
        }
    EXPECT_GT(met, 0);
    EXPECT_GT(missed, 0) << "the cases lie on both sides of the edge";
}

// A circle whose centre is not a number lies nowhere: it meets nothing, whatever the box of one coordinate would
// let through, and a chosen set says the same of its members.
TEST_F(QueryTest, ACircleWhoseCentreIsNotANumberMeetsNothing) {
    Box("Wall", {0, 0}, {2, 2});
    Box("FarWall", {0, 40}, {2, 2});
    Circle("Post", {0, 0.5f});
    Circle("Wide", {40, 0}, 0, 12);
    Steps(1);
    ColliderSet set;
    set.Refresh(World(), 0, [](Collider&, std::uint32_t) { return true; });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first three centres leave one coordinate that could still match: y = 0 is level with
    // Wall, Post and Wide, x = 0 with Wall, FarWall and Post, y = 40 with FarWall. Ordered
    // comparisons with a NaN are false, so a test that rejects what lies outside would let them
    // in.
    for (const glm::vec2 center : {glm::vec2(nan, 0), glm::vec2(0, nan), glm::vec2(nan, 40), glm::vec2(nan, nan)}) {
        const std::string at = "at (" + std::to_string(center.x) + ", " + std::to_string(center.y) + ")";
        EXPECT_THAT(Names(World().OverlapCircle(center, 3)), IsEmpty()) << at;
        std::vector<std::size_t> indexes;
        set.OverlapCircle(World(), center, 3, kAllLayers, indexes);
        EXPECT_THAT(indexes, IsEmpty()) << at;
        EXPECT_THAT(MetInOrder(set, World(), center, 3), IsEmpty()) << at;
    }
    // The same circle with a real centre shows that there was something to meet. The origin lies
    // in Wall and on Post's rim, so both are at distance 0 and the older comes first.
    EXPECT_THAT(Names(World().OverlapCircle({0, 0}, 3)), ElementsAre("Wall", "Post")) << "a centre that is one";
}

// The nearest-first search leaves out the cells whose objects all stand farther than the caller's choice so far,
// reading where objects stand now: moved since the last step, by themselves or by a parent, or apart from their
// collider's centre. Whatever moved, the choice that it leads to must be the choice over the whole circle, ties
// broken by the distance told and then the older collider, and it tells of nothing that ForEachMet does not.
TEST_F(QueryTest, ANearestFirstSearchChoosesAsAWalkOverTheWholeCircleWhereverObjectsStandNow) {
    std::vector<Collider*> crowd;
    // The multipliers scatter the units over x from -45 to 44 and y from -35 to 34, the same way
    // in each run. The x pattern repeats after 90 units and the y pattern after 70, so no two of
    // the 120 share a place.
    for (int i = 0; i < 120; ++i)
        crowd.push_back(&Circle("Unit" + std::to_string(i),
                                {static_cast<float>((i * 37) % 90 - 45), static_cast<float>((i * 23) % 70 - 35)}, 0,
                                i % 5 == 0 ? 0.6f : 0.3f));
    // Stands exactly where Unit3 does, at (-24, 34), but with radius 0.5 against 0.3: the distance
    // to the object cannot part them, so the rest of the key has to.
    Circle("Twin", {static_cast<float>((3 * 37) % 90 - 45), static_cast<float>((3 * 23) % 70 - 35)});  // a tie
    auto& apart = static_cast<CircleCollider&>(Circle("Apart", {20, 20}));
    // Puts the collider's centre at (14, 15) while the object stays at (20, 20). The circle is
    // tested against the collider but the choice goes by the object, so a cell's bound must not be
    // taken from collider centres.
    apart.SetOffset({-6, -5});
    SceneObject& holder = Make("Holder", {-20, 15});
    Make("Carried", {1, 0}, &holder).AddComponent<CircleCollider>().SetRadius(0.3f);
    Box("Wall", {0, -20}, {60, 1});
    Steps(1);
    ColliderSet set;
    set.Refresh(World(), 0, [](Collider&, std::uint32_t) { return true; });

    using Key = std::tuple<float, float, std::uint64_t>;  // object distance, distance told, creation
    const float none = std::numeric_limits<float>::infinity();
    struct Told {
        std::size_t told = 0, met = 0;
    };
    // Tagged by creation, one of three tags each, for the searches that seek some tags only.
    const auto tagOf = [&](std::size_t index) { return std::uint64_t{1} << (set.Member(index)->CreationIndex() % 3); };
    // The choice of a walk over everything ForEachMet tells, and of the nearest-first search, must agree; a search
    // for some tags chooses among the members with one of them, as the caller refuses the others.
    const auto check = [&](glm::vec2 center, float radius, const std::function<bool(const Collider&)>& acceptsAny,
                           const std::string& when, std::uint64_t sought = ColliderSet::kEveryTag) {
        const auto accepts = [&](std::size_t index) {
            return acceptsAny(*set.Member(index)) && (sought == ColliderSet::kEveryTag || (tagOf(index) & sought));
        };
        std::map<std::size_t, float> all;
        set.ForEachMet(World(), center, radius, kAllLayers, [&](std::size_t index, float met) { all[index] = met; });
        const auto keyOf = [&](std::size_t index, float met) {
            const Collider& collider = *set.Member(index);
            return Key{glm::distance(center, collider.Owner().Position()), met, collider.CreationIndex()};
        };
        // Infinity stands for no choice: any accepted member beats it, and when nobody is accepted
        // both searches keep this same key and compare equal.
        Key walked{none, 0, 0};
        for (const auto& [index, met] : all)
            if (accepts(index)) walked = std::min(walked, keyOf(index, met));
        Key nearest{none, 0, 0};
        Told told{0, all.size()};
        // The value given back steers the search: it is the object distance of the best accepted
        // member so far, and cells whose objects all stand farther may be left out. While it is
        // infinite, nothing may be.
        const auto tell = [&](std::size_t index, float met) {
            ++told.told;
            const auto at = all.find(index);
            EXPECT_TRUE(at != all.end() && at->second == met) << when << ": told as ForEachMet tells";
            if (accepts(index)) nearest = std::min(nearest, keyOf(index, met));
            return std::get<0>(nearest);
        };
        set.ForEachMetNearest(World(), center, radius, kAllLayers, tell, sought);
        EXPECT_EQ(nearest, walked) << when << ", circle of " << radius << " at " << center.x << ", " << center.y;
        return told;
    };
    const auto all = [](const Collider&) { return true; };
    const auto few = [](const Collider& collider) { return collider.CreationIndex() % 7 == 0; };
    const auto nobody = [](const Collider&) { return false; };
    const auto everywhere = [&](const std::string& when) {
        for (const glm::vec2 center : {glm::vec2(0, 0), glm::vec2(40, 30), glm::vec2(-29, 30), glm::vec2(10.5f, -3)})
            for (const float radius : {30.0f, 8.0f, 0.0f})
                for (const auto& accepts : {std::function<bool(const Collider&)>(all), {few}, {nobody}})
                    check(center, radius, accepts, when);
    };
    everywhere("where they stood at the step");
    const Told crowded = check({0, 0}, 30, all, "a crowd");
    EXPECT_LT(crowded.told * 3, crowded.met) << "the farther cells are left out";
    EXPECT_EQ(check({0, 0}, 30, nobody, "nobody taken").told, crowded.met) << "nothing chosen: the whole circle";
    // Tagged, a search for one tag that takes nobody passes over the members without it, and those for others
    // choose among theirs.
    set.Tag(tagOf);
    // Tag 1 marks the creation indexes divisible by 3. As nobody is accepted, distance leaves out
    // nothing, so a count under two thirds of the circle can only come from the tags.
    EXPECT_LT(check({0, 0}, 30, nobody, "nobody of one tag", 1).told * 3, crowded.met * 2) << "the others passed over";
    const auto tagged = [&](const std::string& when) {
        for (const std::uint64_t sought : {std::uint64_t{1}, std::uint64_t{6}, ColliderSet::kEveryTag})
            for (const glm::vec2 center : {glm::vec2(0, 0), glm::vec2(-29, 30), glm::vec2(10.5f, -3)})
                for (const auto& accepts : {std::function<bool(const Collider&)>(all), {few}})
                    check(center, 30, accepts, when + ", tagged", sought);
    };
    tagged("where they stood at the step");

    // Units placed directly since the step, as leaps and warps place them: the collider stays where it was.
    crowd[40]->Owner().SetPosition({0.2f, 0.1f});
    // Carried is at (1, 0) in its holder's frame, so moving the holder puts it at (-0.2, 0.3)
    // without a call on Carried itself. The search must notice a parent's move too.
    holder.SetPosition({-1.2f, 0.3f});
    everywhere("moved since the step");
    for (const auto& [center, name] :
         {std::pair(glm::vec2(0, 0), "Unit40"), std::pair(glm::vec2(-0.2f, 0.3f), "Carried")}) {
        std::size_t found = 0;
        Key nearest{none, 0, 0};
        // Unit40 now stands at (0.2, 0.1), but its collider is still at (-5, -25), about 25.5 from
        // the origin. A circle of 30 meets it there, and the key then uses the object's distance,
        // 0.22, which makes it the nearest.
        set.ForEachMetNearest(World(), center, 30, kAllLayers, [&](std::size_t index, float met) {
            const Collider& collider = *set.Member(index);
            const Key key{glm::distance(center, collider.Owner().Position()), met, collider.CreationIndex()};
            if (key < nearest) {
                nearest = key;
                found = index;
            }
            return std::get<0>(nearest);
        });
        EXPECT_EQ(set.Member(found)->Owner().Name(), name) << "moved in";
    }
    // Moved again after they were read, one back out and another in.
    crowd[40]->Owner().SetPosition({44, -30});
    // Unit41's collider remains at (32, -2), so the circle of 30 round (10.5, -3) meets it while
    // the one round the origin does not, however near the object stands now. Members are met by
    // their colliders and chosen by their objects.
    crowd[41]->Owner().SetLocalPosition({0.5f, -0.5f});
    everywhere("moved again");
    tagged("moved again");
    // The step brings the colliders to their objects, which changes the world, so the set has to
    // be refreshed before it gives anything.
    Steps(1);
    set.Refresh(World(), 0, [](Collider&, std::uint32_t) { return true; });
    everywhere("after the next step");
}

TEST_F(QueryTest, TheVersionChangesWhenWhatQueriesSeeMayChange) {
    SceneObject& unit = Make("Unit", {2, 3});
    unit.AddComponent<Rigidbody>();
    auto& circle = unit.AddComponent<CircleCollider>();
    circle.SetRadius(0.5f);
    Steps(1);

    // The order matters: enabling the circle or showing the unit changes something only after it
    // was disabled or hidden. None but the first entry runs a step, so the version has to move at
    // the change itself.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a step", [&] { Steps(1); }},
        {"a collider that comes",
         [&] {
             Circle("Late", {0, 0});
         }},
        {"a collider that goes", [&] { circle.SetEnabled(false); }},
        {"a collider that comes back", [&] { circle.SetEnabled(true); }},
        {"a hidden body", [&] { unit.SetActive(false); }},
        {"a shown body", [&] { unit.SetActive(true); }},
        {"a rebuilt shape", [&] { circle.SetRadius(1); }},
    };
    for (const auto& [what, change] : changes) {
        const std::uint64_t before = World().Version();
        change();
        EXPECT_NE(World().Version(), before) << what;
    }
    const std::uint64_t settled = World().Version();
    World().OverlapCircle({0, 0}, 5);
    EXPECT_EQ(World().Version(), settled) << "a query changes nothing";
    // The temporary world has had no changes, yet its version must differ, or something kept for
    // the old world could pass as current for a new one.
    EXPECT_NE(PhysicsWorld().Version(), settled) << "a new world never takes an old world's version";
}

}  // namespace
