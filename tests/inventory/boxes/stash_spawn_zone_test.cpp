/*
 * Follows a spawn zone from its chance roll to a filled loot box in the scene and back to an armed
 * zone. The fixture puts a location and a box factory in place first, because activating a zone
 * runs its first pass at once. A successful pass leaves a box that points back to its zone and
 * sets the zone's hasDrop, which blocks further passes until the box explodes. Failed passes and
 * re-armed zones try again after the delay, which the tests reach by advancing time.
 */
#include "inventory/boxes/stash_spawn_zone.h"
#include "app/game.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "inventory/boxes/stash_factory.h"
#include "inventory/containers/container_fixture.h"
#include "inventory/containers/drop_container.h"
#include "model/items/item_fixture.h"
#include "world/locations/current_location_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace greyfen {
namespace {

/// The loot-box factory beside a location whose consumable boxes hold bandages, a small box template, and the
/// local character of luck 5.
class StashSpawnZoneTest : public testing_support::ContainerTest {
protected:
    StashSpawnZoneTest() {
        // Component types are registered before a template that names them is built, and the store
        // is bound so that the template path resolves to the content written here.
        RegisterAllComponents();
        engine_.ProjectContext().Bind(content.store);
        content.Write("templates/test/box.json", R"({"components": [{"type": "DropContainer", "stashType": "Consumable",
            "slotContainer": "Cells"}], "children": [{"name": "Cells", "children": [
            {"name": "C0", "components": [{"type": "ItemSlot"}]}, {"name": "C1", "components": [{"type": "ItemSlot"}]}]}]})");
        auto location = std::make_shared<Location>();
        location->namekey = "Sector_13";
        // Must be the list that matches the template's stashType: a Consumable box takes its
        // candidates from here.
        location->ConsumableBox = {ItemDatabase::GetItemReference("bandage")};
        locations = &scene_->CreateObject("Locations").AddComponent<CurrentLocationManager>();
        locations->CurrentLocation = location;
        factory = &scene_->CreateObject("Boxes").AddComponent<StashFactory>();
        engine::Random::SeedRun(11);
    }

    // Activation comes last because the first pass runs inside it with the values set so far. A
    // field changed on the returned zone therefore matters from the next pass on.
    StashSpawnZone& Zone(int chance, int count,
                         std::vector<StashSpawnElement> elements = {{"templates/test/box.json", 1}}) {
        engine::SceneObject& object = scene_->CreateObject("Zone");
        object.SetPosition({40, -20});
        object.SetActive(false);
        auto& zone = object.AddComponent<StashSpawnZone>();
        zone.spawnChance = chance;
        zone.count = count;
        zone.delayBetweenSpawn = 60;
        // The rectangle is centred on the zone's position: 40 plus or minus 5 across and -20 plus
        // or minus 2 along the other axis.
        zone.size = {10, 4};
        zone.spawnElements = std::move(elements);
        object.SetActive(true);  // injected now: the first pass runs at once
        return zone;
    }
    std::vector<DropContainer*> Boxes() const { return scene_->FindComponents<DropContainer>(true); }

    testing_support::ItemContent content;
    CurrentLocationManager* locations = nullptr;
    StashFactory* factory = nullptr;
};

TEST_F(StashSpawnZoneTest, TheChanceGrowsWithLuckAndThePickFollowsThePriorities) {
    // No elements, so this zone makes no box and just answers for its chance: 30 + 2 * 5 = 40, and
    // 30 + 2 * 5.7 = 41.4, cut to 41.
    StashSpawnZone& zone = Zone(30, 1, {});
    EXPECT_EQ(zone.ChanceFor(5), 40);
    EXPECT_EQ(zone.ChanceFor(5.7f), 41);

    const std::vector<StashSpawnElement> weighted = {{"a", 1}, {"b", 3}};
    std::map<std::string, int> picked;
    for (int i = 0; i < 4000; ++i) ++picked[StashSpawnZone::PickByPriority(weighted)->prefab];
    // Weight 1 of 4 in 4000 picks expects 1000. The standard deviation is about 27, so the margin
    // of 120 leaves a wide allowance for chance.
    EXPECT_NEAR(picked["a"], 1000, 120);
    EXPECT_NEAR(picked["b"], 3000, 120);

    const std::vector<StashSpawnElement> weightless = {{"a", 0}, {"b", 0}};
    EXPECT_EQ(StashSpawnZone::PickByPriority(weightless)->prefab, "b") << "all weights 0: the last one";
    EXPECT_EQ(StashSpawnZone::PickByPriority({}), nullptr);
}

TEST_F(StashSpawnZoneTest, ASuccessMakesAFilledBoxInTheRectangleAtOnceAndTheZoneGivesNoOtherMeanwhile) {
    StashSpawnZone& zone = Zone(100, 1);
    ASSERT_EQ(Boxes().size(), 1u) << "offline the box comes at once";
    DropContainer& box = *Boxes()[0];
    EXPECT_TRUE(zone.hasDrop);
    EXPECT_EQ(box.spawnZone.Get(), &zone);
    const glm::vec2 at = box.Owner().Position();
    EXPECT_GE(at.x, 35);
    EXPECT_LE(at.x, 45);
    EXPECT_GE(at.y, -22);
    EXPECT_LE(at.y, -18);
    EXPECT_TRUE(box.GetContainerSlot()[0]->HasItem());
    EXPECT_EQ(box.GetContainerSlot()[0]->GetItem()->ID(), "bandage");

    // Asks for another pass while hasDrop is still set, which must leave the box count alone.
    zone.StartSpawn();
    Frame();
    EXPECT_EQ(Boxes().size(), 1u) << "a zone with a box makes no second one";

    // A trap takes the box and re-arms its zone, which tries again after its delay.
    box.explosionDamage = 0;
    box.Explode();
    // The box reference is dead from here on, so the rest of the test asks the scene again through
    // Boxes().
    Frame();
    EXPECT_FALSE(zone.hasDrop);
    EXPECT_TRUE(Boxes().empty());
    Advance(61);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(StashSpawnZoneTest, AFailedRollTriesAgainAfterTheDelayAndEachTryOfAPassCounts) {
    // Luck adds just 10 to -1000, so the first pass fails. The higher chance set below is picked
    // up by the retry, after 59 + 2 = 61 seconds against a delay of 60.
    StashSpawnZone& never = Zone(-1000, 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(never.hasDrop);
    never.spawnChance = 100;
    Advance(59);
    EXPECT_TRUE(Boxes().empty());
    Advance(2);
    EXPECT_EQ(Boxes().size(), 1u) << "the retry after the delay";

    StashSpawnZone& twice = Zone(100, 2);
    EXPECT_TRUE(twice.hasDrop);
    // One box from the first zone plus two from this pass. The first success of a pass sets
    // hasDrop but does not cancel its second try.
    EXPECT_EQ(Boxes().size(), 3u) << "two tries, two boxes";

    StashSpawnZone& empty = Zone(100, 1, {});
    EXPECT_FALSE(empty.hasDrop) << "nothing to give";
    EXPECT_EQ(Boxes().size(), 3u);
}

}  // namespace
}  // namespace greyfen
