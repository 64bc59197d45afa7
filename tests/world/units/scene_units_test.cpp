/*
 * Checks how units enter and leave the scene's registry, first with units made on the spot and
 * then with one that arrives through a room. A unit is given its registry through SetUnits, joins
 * when it starts, and leaves when it dies or is destroyed. The registry reports through OnAdd and
 * OnRemoved, which the fixtures record in vectors for comparison. The current registry is also
 * reachable through a static instance, so both fixtures reset it when they are destroyed.
 */
#include "world/units/scene_units.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/net/network_view.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"
#include "support/lasting_registry.h"
#include "support/room_fixture.h"
#include "world/units/entity.h"

#include <gtest/gtest.h>

#include <vector>

namespace greyfen {
namespace {

// Adds nothing to Entity, so the tests see the base class's own joining and leaving.
class Unit final : public Entity {};

class SceneUnitsTest : public testing_support::EngineTest {
public:
    void Added(Entity* unit) { added.push_back(unit); }
    void Removed(Entity* unit) { removed.push_back(unit); }

protected:
    ~SceneUnitsTest() override { SceneUnits::ResetInstance(); }

    SceneUnits& MakeRegistry() {
        auto& registry = scene_->CreateObject("Units").AddComponent<SceneUnits>();
        registry.OnAdd.Add(this, &SceneUnitsTest::Added);
        registry.OnRemoved.Add(this, &SceneUnitsTest::Removed);
        return registry;
    }
    Unit& MakeUnit(SceneUnits* registry) {
        auto& object = scene_->CreateObject("Unit");
        // Inactive while the registry is set, so the unit already has it when it starts.
        object.SetActive(false);
        auto& unit = object.AddComponent<Unit>();
        unit.SetUnits(registry);
        object.SetActive(true);
        return unit;
    }

    std::vector<Entity*> added;
    std::vector<Entity*> removed;
};

TEST_F(SceneUnitsTest, AUnitJoinsOnceWhenItStartsAndLeavesWhenItDiesOrGoes) {
    SceneUnits& registry = MakeRegistry();
    Unit& first = MakeUnit(&registry);
    Unit& second = MakeUnit(&registry);
    EXPECT_TRUE(registry.Units().empty());  // not before they start
    Frame();
    ASSERT_EQ(registry.Units().size(), 2u);
    // A repeated call for a listed unit gives neither a second entry nor a second OnAdd, as the
    // two checks below show.
    registry.AddUnit(&first);
    EXPECT_EQ(registry.Units().size(), 2u);
    EXPECT_EQ(added, (std::vector<Entity*>{&first, &second}));

    // A death takes the unit off the list at once, without a frame. A destroyed owner, further
    // down, is checked only after one.
    first.OnDead.Raise(&first);
    ASSERT_EQ(registry.Units().size(), 1u);
    EXPECT_EQ(registry.Units()[0].Get(), &second);
    registry.RemoveUnit(&first);  // no longer listed: nothing happens
    EXPECT_EQ(removed, (std::vector<Entity*>{&first}));

    second.Owner().Destroy();
    Frame();
    EXPECT_TRUE(registry.Units().empty());
    EXPECT_EQ(removed.size(), 2u);
}

TEST_F(SceneUnitsTest, UnitsPresentAtCreationAreListedWithoutNoticeAndLeaveOnlyWhenDestroyed) {
    // Started without a registry, and before there is one, so it can only be found by the registry
    // itself.
    Unit& early = MakeUnit(nullptr);
    Frame();
    SceneUnits& registry = MakeRegistry();
    early.SetUnits(&registry);
    // No frame has run since the registry was made: it lists the units it finds while it is being
    // created.
    ASSERT_EQ(registry.Units().size(), 1u);
    EXPECT_TRUE(added.empty());
    registry.AddUnit(&early);  // already listed, so its death is not followed
    early.OnDead.Raise(&early);
    EXPECT_EQ(registry.Units().size(), 1u);
    early.Owner().Destroy();
    Frame();
    EXPECT_TRUE(registry.Units().empty());
    EXPECT_EQ(removed, (std::vector<Entity*>{&early}));
}

TEST_F(SceneUnitsTest, ARegistryIsTheInstanceOnceInjectedAndAUnitWithoutOneStaysUnlisted) {
    SceneUnits& registry = MakeRegistry();
    EXPECT_EQ(SceneUnits::Instance(), &registry);
    MakeUnit(nullptr);
    Frame();
    EXPECT_TRUE(registry.Units().empty());
}

}  // namespace
}  // namespace greyfen

namespace greyfen {
namespace {

/// A networked unit that joins the scene's registry.
class NetUnit final : public Entity {
public:
    static void Describe(engine::Schema<NetUnit>& schema) { schema.Inherit<Entity>(); }

protected:
    // Reads the instance once, on creation, so the registry has to be in place before the copy
    // arrives.
    void OnCreate() override { SetUnits(SceneUnits::Instance()); }
};

// The names must match the type strings in the unit template, or the template could not be built.
engine::ComponentRegistry& NetRegistry() {
    return testing_support::LastingRegistry([](engine::ComponentRegistry& made) {
        made.Register<engine::NetworkView>("NetworkView");
        made.Register<NetUnit>("NetUnit");
    });
}

class SceneUnitsRoomTest : public testing_support::RoomTest<testing_support::EngineTest> {
public:
    // Public because the test body, a class derived from this one, takes its address as
    // &SceneUnitsRoomTest::Removed, which C++ does not allow for a protected member.
    void Removed(Entity* unit) { removed.push_back(unit); }

protected:
    SceneUnitsRoomTest() : store_(content_.Root()) {
        content_.Write("templates/net/unit.json", R"({"components": [{"type": "NetworkView"}, {"type": "NetUnit"}]})");
        engine_.ProjectContext().Bind(NetRegistry());
        UseRooms(store_);
    }
    ~SceneUnitsRoomTest() override { SceneUnits::ResetInstance(); }

    // Declared before store_, which is constructed from this folder's root; members are
    // initialised in the order of declaration.
    testing_support::ContentFolder content_;
    engine::AssetStore store_;
    std::vector<Entity*> removed;
};

TEST_F(SceneUnitsRoomTest, ANetworkedUnitJoinsThroughItsOwnCallAndLeavesWhenItsCopyGoes) {
    auto& registry = scene_->CreateObject("Units").AddComponent<SceneUnits>();
    registry.Init();
    // In a test body, this points to the class generated by TEST_F. The cast gives the receiver
    // the same class as the member pointer.
    registry.OnRemoved.Add(static_cast<SceneUnitsRoomTest*>(this), &SceneUnitsRoomTest::Removed);
    OtherOpens();
    // Made before the engine joins, so the engine's copy comes with the joining.
    const std::int64_t id = OtherMakes("unit");
    EngineJoins();
    engine::NetworkView* view = CopyOf(id);
    ASSERT_NE(view, nullptr);
    auto* unit = view->Owner().GetComponent<NetUnit>();
    ASSERT_TRUE(Until([&] { return registry.Contains(unit); }));

    view->Owner().Destroy();
    Frame();
    EXPECT_EQ(removed, (std::vector<Entity*>{unit}));
    EXPECT_TRUE(registry.Units().empty());
}

}  // namespace
}  // namespace greyfen
