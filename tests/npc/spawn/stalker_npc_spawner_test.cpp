/*
 * Checks how a StalkerNPCSpawner decides on its batch, dresses the people it makes and places
 * them, first offline and then in a network room. Templates are written as JSON, Spawner builds a
 * spawner from fields put together by Of, and activating its holder lets it decide. Offline the
 * batch is there at once, while in a room the decision waits for the news of a joined player and
 * falls to the master. The factory in people keeps the NPCs made and a pool of dead ones for
 * reuse. In the room tests, Run must keep both the engine and the other player going, or no
 * messages would pass between them.
 */
#include "npc/spawn/stalker_npc_spawner.h"
#include "core/events/global_events.h"
#include "core/helpers/dice.h"
#include "engine/net/net_value.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "npc/bodies/humanoid.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/spawn/npc_factory.h"
#include "npc/spawn/spawn_fixture.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace greyfen {
namespace {

/// The game scene's NPC factory beside the enemy factory, and two people: a stalker and a trader, whose
/// equipment starts with the chances (7, 7, 7, 7) and whose stat block has level 33 of its own.
class StalkerNpcSpawnerTest : public testing_support::SpawnFixture<> {
protected:
    // The faction and both templates are written first, because spawners load them by path. The
    // local character is added last, so every test starts with one present.
    StalkerNpcSpawnerTest() {
        content.Write("configs/fractions/Neutrals.json", R"({"type": "Fraction", "fractionName": "Neutrals"})");
        Person("person", "");
        Person("trader", R"(, {"type": "TraiderNPC", "TraiderNameCode": "Traders.Test"})");
        people = &game->CreateChild("People").AddComponent<NPCFactory>();
        Local(10);
    }
    void Person(const std::string& name, const std::string& extra) {
        // The chances of 7 and the level of 33 act as markers: no difficulty from 0 to 4 sets a
        // chance of 7, so finding these values shows that the template was left as it was. The
        // text in extra follows the last component and must therefore begin with a comma.
        content.Write("templates/test/" + name + ".json", R"({"name": ")" + name + R"(", "components": [
            {"type": "NetworkView"}, {"type": "NPCStats", "level": 33, "levelText": "Level#UiText"},
            {"type": "NPCEquipment", "isDecorativeNpc": true, "Humanoid": ".#Humanoid", "dropWeaponChance": 7,
             "dropConsumableChance": 7, "dropArtifactChance": 7, "dropClothesChance": 7},
            {"type": "Humanoid", "doll": "Doll", "EntityName": "Stalker", "fraction": "configs/fractions/Neutrals.json",
             "NPCEquipment": ".#NPCEquipment", "CreatureNameLabel": "Name#UiText"})" +
                                                              extra + R"(],
            "children": [{"name": "Doll"}, {"name": "Level", "components": [{"type": "UiText"}]},
                         {"name": "Name", "components": [{"type": "UiText"}]}]})");
    }
    /// A spawner at a point, of the given fields, facing the fire when one is given.
    StalkerNPCSpawner& Spawner(const std::string& fields, glm::vec2 at, engine::SceneObject* fire = nullptr,
                               int viewId = 0) {
        // Each spawner gets a file of its own through the running number, so a later one never
        // overwrites or reuses the template of an earlier one.
        const std::string path = "templates/test/spawner" + std::to_string(spawners_++) + ".json";
        // A viewId of 0 means no NetworkView at all, which suits the offline tests.
        const std::string view = viewId ? R"({"type": "NetworkView", "viewId": )" + std::to_string(viewId) + "}," : "";
        content.Write(path, R"({"name": "Spawner", "components": [)" + view +
                                R"({"type": "StalkerNPCSpawner", "delayBetweenSpawn": 0, )" + fields + "}]}");
        // Made hidden, so that the campfire is in place before the spawner decides.
        auto& holder = scene_->CreateObject("Holder");
        holder.SetActive(false);
        auto& spawner = *engine::Instantiate(path, holder, at).GetComponent<StalkerNPCSpawner>();
        spawner.CampFire = fire;
        // Activating the holder is what lets the spawner run. With a delay of 0 its batch is
        // complete when this function returns, so offline tests can look at Made without advancing
        // a frame.
        holder.SetActive(true);
        return spawner;
    }
    // Returns bare fields without closing braces, so that a test can append more of them, each
    // starting with a comma.
    static std::string Of(const std::string& prefab, int count, int difficulty) {
        return R"("spawnElements": [{"prefab": "templates/test/)" + prefab + R"(.json", "priority": 1}], "count": )" +
               std::to_string(count) + R"(, "difficulty": )" + std::to_string(difficulty);
    }
    static NPCEquipment& Equipment(NPC& npc) { return *npc.Owner().GetComponent<NPCEquipment>(); }
    // The sign of the horizontal scale tells which way the doll faces: positive as built, negative
    // when mirrored.
    static float DollScale(NPC& npc) { return npc.doll->LocalScale().x; }

    NPCFactory* people = nullptr;

private:
    int spawners_ = 0;
};

TEST_F(StalkerNpcSpawnerTest, OfflineABatchStandsOnTheSpawnersSpotAndFacesTheFire) {
    auto& fire = scene_->CreateObject("Fire");
    fire.SetPosition({5, 0});
    StalkerNPCSpawner& spawner = Spawner(Of("person", 3, 1), {2, 1}, &fire);
    const auto made = Made();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_TRUE(spawner.isAlreadySpawned);
    for (NPC* npc : made) {
        // Without isRandomPosition the whole batch stands on exactly the same point, so exact
        // comparison is right here.
        EXPECT_EQ(npc->Owner().Position(), glm::vec2(2, 1));
        EXPECT_GT(DollScale(*npc), 0) << "left of the fire: the doll keeps its scale";
        EXPECT_FALSE(npc->stats->Name().empty()) << "a faction name";
        EXPECT_EQ(npc->CreatureNameLabel->Text(), "Fractions.Neutrals\n" + npc->stats->Name()) << "shown over it";
    }

    // Right of the fire, level with it, or without one, the doll is mirrored.
    const struct {
        // The fire is at x 5. A spawner at 8 is right of it, one at 5 is level with it, and one at
        // 2 would be on the unmirrored side but has no fire. Only a spawner strictly left of a
        // fire keeps the doll's scale.
        float x;
        bool withFire;
    } mirrored[] = {{8, true}, {5, true}, {2, false}};
    for (const auto& c : mirrored) {
        const std::size_t before = Made().size();
        Spawner(Of("person", 1, 1), {c.x, 0}, c.withFire ? &fire : nullptr);
        ASSERT_EQ(Made().size(), before + 1);
        EXPECT_LT(DollScale(*Made().back()), 0) << c.x << " " << c.withFire;
    }
}

TEST_F(StalkerNpcSpawnerTest, TheDifficultyGivesTheDropChancesAndTheLevelRange) {
    // A row reads difficulty, four chances, then the level range: {2, 5, 40, 1, 4, 25, 49} means
    // weapon 5, consumable 40, artifact 1, clothes 4 and levels 25 to 49. The difficulties 5 and
    // -1 lie outside the table and must leave the template's own 7s and level 33.
    const struct {
        int difficulty;
        int weapon, consumable, artifact, clothes;
        int lowest, highest;
    } cases[] = {{0, 40, 80, 1, 60, 1, 18}, {1, 25, 60, 4, 30, 5, 24}, {2, 5, 40, 1, 4, 25, 49},
                 {3, 3, 35, 3, 2, 50, 73},  {4, 3, 35, 3, 2, 75, 99},  {5, 7, 7, 7, 7, 33, 33},
                 {-1, 7, 7, 7, 7, 33, 33}};
    for (const auto& c : cases) {
        // People of earlier rows stay in the scene, so each row looks only at entries from this
        // index on.
        const std::size_t before = Made().size();
        Spawner(Of("person", 6, c.difficulty), {0, 0});
        const auto made = Made();
        ASSERT_EQ(made.size(), before + 6) << c.difficulty;
        for (std::size_t i = before; i < made.size(); ++i) {
            NPCEquipment& equipment = Equipment(*made[i]);
            EXPECT_EQ(equipment.dropWeaponChance, c.weapon) << c.difficulty;
            EXPECT_EQ(equipment.dropConsumableChance, c.consumable) << c.difficulty;
            EXPECT_EQ(equipment.dropArtifactChance, c.artifact) << c.difficulty;
            EXPECT_EQ(equipment.dropClothesChance, c.clothes) << c.difficulty;
            const int level = made[i]->LevelNumber();
            EXPECT_GE(level, c.lowest) << c.difficulty;
            EXPECT_LE(level, c.highest) << c.difficulty;
            // The cast to a reference throws if the stat block is of another type, which fails the
            // test instead of passing over it.
            EXPECT_EQ(dynamic_cast<NPCStats&>(*made[i]->stats).level, level) << "the label's figure";
        }
    }
}

TEST_F(StalkerNpcSpawnerTest, ATraderIsNamedByItsTitleAndItsOwnName) {
    Spawner(Of("trader", 1, 1), {0, 0});
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_EQ(Made().front()->stats->Name(), "<color=yellow>Creatures.Traider  </color>\n Traders.Test");
}

TEST_F(StalkerNpcSpawnerTest, ItsDrawsComeFromTheDressingAndLeaveTheSharedChancesAsTheyWere) {
    // The shared generator is seeded, the batch is made and five numbers are drawn; then the same
    // seed is set again and five are drawn with no batch in between. If spawning took even one
    // number from the shared generator, the first series would be shifted and the two would
    // differ.
    engine::Random::Shared().Seed(11);
    Spawner(Of("person", 3, 2) + R"(, "isRandomPosition": true, "size": [6, 6])", {10, 10});
    ASSERT_EQ(Made().size(), 3u);
    std::vector<int> after;
    for (int i = 0; i < 5; ++i) after.push_back(Dice::Rnd(0, 1 << 30));
    engine::Random::Shared().Seed(11);
    std::vector<int> untouched;
    for (int i = 0; i < 5; ++i) untouched.push_back(Dice::Rnd(0, 1 << 30));
    EXPECT_EQ(after, untouched);
    for (NPC* npc : Made()) {
        const glm::vec2 at = npc->Owner().Position();
        // The size [6, 6] around (10, 10) reaches three units to each side, hence 7 to 13.
        EXPECT_GE(at.x, 7);
        EXPECT_LE(at.x, 13);
        EXPECT_GE(at.y, 7);
        EXPECT_LE(at.y, 13);
    }
}

TEST_F(StalkerNpcSpawnerTest, ADeadNpcSpawnerSpawnsAboutOnceInTenAndDecidesOnlyOnce) {
    int spawned = 0;
    std::vector<StalkerNPCSpawner*> spawners;
    for (int i = 0; i < 200; ++i) {
        const std::size_t before = Made().size();
        spawners.push_back(&Spawner(Of("person", 1, 1) + R"(, "isDeadNpcSpawner": true)", {0, 0}));
        spawned += static_cast<int>(Made().size() - before);
        EXPECT_TRUE(spawners.back()->isAlreadySpawned) << "also when the roll failed";
    }
    // One in ten of 200 gives 20 on average with a standard deviation of about 4.2. The limits 5
    // and 40 are wide enough that chance rarely breaks them, yet they rule out a spawner that
    // always or never succeeds.
    EXPECT_GE(spawned, 5);
    EXPECT_LE(spawned, 40);
    const std::size_t before = Made().size();
    // This news makes a waiting spawner decide. These have all decided, including those whose roll
    // failed, so nothing may be added.
    GlobalEvents::SendOnNewPlayerJoined();
    EXPECT_EQ(Made().size(), before) << "no second roll";
}

TEST_F(StalkerNpcSpawnerTest, ADeadNpcOfTheFactoryIsReusedForItsTemplateAtTheNewSpot) {
    Spawner(Of("person", 1, 1), {0, 0});
    ASSERT_EQ(Made().size(), 1u);
    NPC* first = Made().front();
    // Death puts the NPC into the pool without removing it from the scene, so it still counts in
    // Made. The trader finds no match by template and raises the count to 2; the next person takes
    // the pooled one, which moves to (4, 4) and leaves the pool empty.
    first->SendOnDead();
    EXPECT_EQ(people->npcPool.size(), 1u);
    Spawner(Of("trader", 1, 1), {1, 1});
    EXPECT_EQ(Made().size(), 2u) << "another template makes a new one";
    Spawner(Of("person", 1, 1), {4, 4});
    EXPECT_EQ(Made().size(), 2u);
    EXPECT_EQ(first->Owner().Position(), glm::vec2(4, 4));
    EXPECT_TRUE(people->npcPool.empty());
}

TEST_F(StalkerNpcSpawnerTest, OnlyATemplateWhoseRootIsAnNpcByItsOwnFileAndItsBasesMakesAnything) {
    // The three templates cover an NPC inherited from a base, a root that never had one, and a
    // root whose inherited NPC is removed again. The decision must therefore rest on the merged
    // components and not on the file's own list alone.
    content.Write("templates/test/kin.json", R"({"base": "templates/test/person.json", "name": "kin"})");
    content.Write("templates/test/crate.json", R"({"name": "crate", "components": [{"type": "UiText"}]})");
    content.Write("templates/test/bare.json", R"({"base": "templates/test/person.json", "name": "bare",
        "components": [{"type": "NPCEquipment", "remove": true}, {"type": "Humanoid", "remove": true}]})");
    const struct {
        const char* prefab;
        std::size_t made;
    } cases[] = {{"kin", 1}, {"crate", 0}, {"bare", 0}};
    for (const auto& c : cases) {
        // New people become children of the game object while the spawner hangs under its own
        // holder, so a difference here comes from the NPCs alone.
        const std::size_t before = game->ChildCount();
        Spawner(Of(c.prefab, 1, 1), {0, 0});
        // Counted at once: an object made and thrown away would still stand there until the frame ends.
        EXPECT_EQ(game->ChildCount(), before + c.made) << c.prefab;
    }
}

TEST_F(StalkerNpcSpawnerTest, TheFactoryForgetsTheNpcsItMadeOnceTheyAreGone) {
    Spawner(Of("person", 2, 1), {0, 0});
    ASSERT_EQ(people->Made().size(), 2u);
    Made().front()->Owner().Destroy();
    // Destroy takes effect when the frame ends, so the frame has to pass before the next spawn.
    // One survivor and one new person then make 2; an entry kept for the destroyed one would make
    // it 3.
    Frame();
    Spawner(Of("person", 1, 1), {0, 0});
    EXPECT_EQ(people->Made().size(), 2u);
    for (const NPCFactory::Pooled& entry : people->Made()) EXPECT_TRUE(entry.npc);
}

/// The people's spawner and factory in a room of a loopback server with one other player.
class StalkerNpcSpawnerRoomTest : public testing_support::RoomTest<StalkerNpcSpawnerTest> {
protected:
    StalkerNpcSpawnerRoomTest() { UseRooms(content.store); }
    // Runs game time at 60 frames a second and serves the other player after each frame. The added
    // 0.5 rounds to the nearest frame, so 4.9 s gives 294 even if the product falls slightly
    // short. The brief real sleep gives the loopback traffic time to arrive.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            Frame();
            ServeOthers();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Asks the scenes rather than a factory, so that an NPC is found whichever way it came into
    // being.
    std::vector<NPC*> Everywhere() { return engine_.Scenes().FindComponents<NPC>(true); }
};

TEST_F(StalkerNpcSpawnerRoomTest, TheMasterPlacesATraderForTheRoomUnderItsTitleAndTheSpawnersView) {
    EngineOpensOtherJoins();
    // Difficulty 3 gives the levels 50 to 73 checked below, and 41 is the spawner's view number,
    // which must come back in the call.
    StalkerNPCSpawner& spawner = Spawner(Of("trader", 1, 3), {3, 3}, nullptr, 41);
    EXPECT_FALSE(spawner.isAlreadySpawned) << "online it waits for the room's news";
    GlobalEvents::SendOnNewPlayerJoined();
    EXPECT_TRUE(spawner.isAlreadySpawned);
    // The room object comes about 5 s after the decision: nothing at 4.9 s, one NPC at 5.2 s.
    Run(4.9);
    EXPECT_TRUE(Everywhere().empty());
    Run(0.3);
    ASSERT_EQ(Everywhere().size(), 1u);
    // The call reaches the other player over the network, so it is waited for and not expected at
    // once. Its arguments are the name, the level and the spawner's view number, in that order.
    ASSERT_TRUE(Until([&] { return !CallsHeard("InitOnline").empty(); }));
    const auto& init = *CallsHeard("InitOnline").front();
    std::string name;
    int level = 0, view = 0;
    ASSERT_TRUE(engine::NetCodec<std::string>::FromNet(init.arguments.at(0), name));
    ASSERT_TRUE(engine::NetCodec<int>::FromNet(init.arguments.at(1), level));
    ASSERT_TRUE(engine::NetCodec<int>::FromNet(init.arguments.at(2), view));
    EXPECT_EQ(name, "<color=yellow>Creatures.Traider  </color>\n Traders.Test");
    EXPECT_GE(level, 50);
    EXPECT_LE(level, 73);
    EXPECT_EQ(view, 41);
    EXPECT_EQ(Everywhere().front()->stats->Name(), name) << "this client too";
}

TEST_F(StalkerNpcSpawnerRoomTest, ATemplateMarkedToLiveOnThisClientIsMadeHereAtOnceAndNeverForTheRoom) {
    // IsSpawnedLocally is what sets this template apart, and it carries no NetworkView.
    content.Write("templates/test/local.json", R"({"name": "local", "components": [
        {"type": "NPCStats", "levelText": "Level#UiText"},
        {"type": "NPCEquipment", "isDecorativeNpc": true, "Humanoid": ".#Humanoid"},
        {"type": "Humanoid", "doll": "Doll", "EntityName": "Stalker", "fraction": "configs/fractions/Neutrals.json",
         "NPCEquipment": ".#NPCEquipment", "IsSpawnedLocally": true}],
        "children": [{"name": "Doll"}, {"name": "Level", "components": [{"type": "UiText"}]}]})");
    EngineOpensOtherJoins();
    Spawner(Of("local", 1, 1), {3, 3}, nullptr, 43);
    GlobalEvents::SendOnNewPlayerJoined();
    Run(0.5);
    ASSERT_EQ(Made().size(), 1u) << "no wait for a room object";
    const std::string name = Made().front()->stats->Name();
    // Six seconds go past the wait of about 5 s for a room object, so a second copy or an
    // InitOnline call would have appeared by now.
    Run(6);
    EXPECT_EQ(Everywhere().size(), 1u);
    EXPECT_TRUE(CallsHeard("InitOnline").empty());
    EXPECT_EQ(Made().front()->stats->Name(), name) << "it keeps the name it was given here";
}

TEST_F(StalkerNpcSpawnerRoomTest, AGuestDecidesNothing) {
    // The other player opens the room and is its master, so this client is a guest. The same news
    // that makes a master decide must leave the spawner untouched, with isAlreadySpawned still
    // false.
    OtherOpens();
    EngineJoins();
    StalkerNPCSpawner& spawner = Spawner(Of("person", 2, 1), {3, 3}, nullptr, 42);
    GlobalEvents::SendOnNewPlayerJoined();
    Run(6);
    EXPECT_TRUE(Everywhere().empty());
    EXPECT_FALSE(spawner.isAlreadySpawned);
}

}  // namespace
}  // namespace greyfen
