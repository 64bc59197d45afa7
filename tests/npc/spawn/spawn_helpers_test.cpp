/*
 * Exercises three helpers around spawning: a kill counter that wakes a boss zone, a trigger that
 * places an object near a character, and the clearing of NPCs on joining a room. The tests call
 * the helpers directly and then run frames, because waking and destruction show only once time
 * moves on.
 */
#include "engine/physics/box_collider.h"
#include "engine/ui/ui_text.h"
#include "npc/spawn/out_of_vision_spawner.h"
#include "npc/spawn/shnork_counter.h"
#include "npc/spawn/spawn_fixture.h"
#include "online/rooms/room_connection.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class SpawnHelpersTest : public testing_support::SpawnFixture<> {};

TEST_F(SpawnHelpersTest, TheSnorkCounterShowsItsCountAndWakesTheBossZoneOnlyAtNightAfterFifty) {
    Local(10);
    SpawnZone& zone = Zone(R"("npcPrefab": "templates/test/boss.json")", {0, 0}, "BigSnorkSpawnZone");
    zone.Owner().SetActive(false);
    engine::SceneObject& hud = scene_->CreateObject("Counter");
    hud.AddComponent<engine::UiText>();
    auto& counter = hud.AddComponent<ShnorkCounter>();
    // The cast holds only because the zone above was made with the component type
    // BigSnorkSpawnZone; Zone itself returns the base type.
    counter.ShnorkolyutSpawner = static_cast<BigSnorkSpawnZone*>(&zone);
    bool night = false;
    // Night is captured by reference, so changing the variable later changes what the counter
    // sees.
    counter.isNight = [&night] { return night; };
    Frame();
    // One short of the threshold: the fiftieth call below sets the flag.
    for (int i = 0; i < 49; ++i) counter.AddToCounter();
    EXPECT_EQ(hud.GetComponent<engine::UiText>()->Text(), "Shnorks: 49");
    EXPECT_FALSE(counter.areShnorksKilled);
    counter.AddToCounter();
    EXPECT_TRUE(counter.areShnorksKilled);
    Advance(0.5);
    EXPECT_FALSE(zone.Owner().ActiveSelf()) << "by day it waits";
    night = true;
    Advance(0.1);
    EXPECT_TRUE(zone.Owner().ActiveSelf());
}

TEST_F(SpawnHelpersTest, TheOneShotTriggerPlacesItsObjectBesideTheFirstCharacterAndGoesWhateverCrossedItBefore) {
    content.Write("templates/test/ambush.json", R"({"name": "Ambush"})");
    Character& character = Local(10);
    engine::SceneObject& trigger = scene_->CreateObject("Trigger");
    auto& spawner = trigger.AddComponent<OutOfVisionSpawner>();
    spawner.objectToSpawn = "templates/test/ambush.json";
    // A hound crossing it first leaves it for the character.
    auto& hound = scene_->CreateObject("Hound").AddComponent<engine::BoxCollider>();
    spawner.OnTriggerEnter(hound);
    Frame();
    EXPECT_EQ(scene_->Find("Ambush"), nullptr);
    ASSERT_NE(scene_->Find("Trigger"), nullptr);
    // The collider goes on the character's own object, which is what sets this crossing apart from
    // the hound's.
    auto& body = character.Owner().AddComponent<engine::BoxCollider>();
    spawner.OnTriggerEnter(body);
    // A second crossing with no frame between, before the trigger's removal is checked.
    spawner.OnTriggerEnter(body);
    Frame();
    engine::SceneObject* ambush = scene_->Find("Ambush");
    ASSERT_NE(ambush, nullptr);
    // The character was never moved, so this point is the offset itself.
    EXPECT_EQ(ambush->Position(), glm::vec2(20, -25));
    EXPECT_EQ(scene_->Find("Trigger"), nullptr);
}

TEST_F(SpawnHelpersTest, AJoinTakesTheSectorsNpcsOutOfTheRegistryBeforeTheyGo) {
    engine::SceneObject& online = scene_->CreateObject("Online");
    auto& connection = online.AddComponent<RoomConnection>();
    NPC& placed = *engine::Instantiate("templates/test/creature.json", *game).GetComponent<NPC>();
    NPC& local = *engine::Instantiate("templates/test/creature.json", *game).GetComponent<NPC>();
    local.IsSpawnedLocally = true;
    registry_->AddNPC(&placed);
    registry_->AddNPC(&local);
    connection.DestroyAllNpc();
    // Checked before any frame runs: the list must drop the NPC at once, not when its object is
    // finally destroyed. The one marked as spawned locally stays.
    EXPECT_EQ(Listed(), std::vector<NPC*>{&local});
    Frame();
    EXPECT_EQ(Made(), std::vector<NPC*>{&local});
}

}  // namespace
}  // namespace greyfen
