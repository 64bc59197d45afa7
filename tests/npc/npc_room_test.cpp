#include "app/game.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "model/stats/requirement.h"
#include "npc/bodies/humanoid.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "player/combat/combat_fixture.h"
#include "player/combat/dummy.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace greyfen {
namespace {

/// A creature that the other player made in the room, and this client's copy of it.
class NPCRoomTest : public testing_support::RoomTest<testing_support::CombatTest> {
protected:
    NPCRoomTest() {
        RegisterAllComponents();
        content.Write("templates/net/creature.json", R"({"components": [{"type": "NetworkView"},
            {"type": "NPCStats"}, {"type": "NPC"}]})");
        content.Write("templates/net/zombie.json", R"({"components": [{"type": "NetworkView"},
            {"type": "NPCStats", "health": 120}, {"type": "ZombieNPC"}, {"type": "Humanoid"}]})");
        content.Write("templates/net/target.json", R"({"components": [{"type": "NetworkView"},
            {"type": "NPCStats"}, {"type": "Dummy"}]})");
        content.Write("templates/net/walker.json", R"({"components": [{"type": "NetworkView"},
            {"type": "NPCStats"}, {"type": "Humanoid", "DoNotDisable": true}]})");
        UseRooms(content.store);
    }

    float Health() const { return creature->stats->Health()->CurrentValue(); }

    void Arrive() {
        OtherOpens();
        id = OtherMakes("creature");
        EngineJoins();
        engine::NetworkView* view = CopyOf(id);
        ASSERT_NE(view, nullptr);
        creature = view->Owner().GetComponent<NPC>();
        ASSERT_NE(creature, nullptr);
        view->Owner().GetComponent<NPCStats>()->Init("Enemy");
        otherNumber = view->OwnerNumber();
    }

    std::int64_t id = 0;
    int otherNumber = 0;
    NPC* creature = nullptr;
};

TEST_F(NPCRoomTest, AShotCountsOnlyWhenItNamesItsOwnSenderAndNeverHeals) {
    Arrive();
    ASSERT_NE(otherNumber, 0);
    const float full = Health();
    struct Case {
        double damage;
        int shooter;
        float loss;  ///< the health lost by the copy
    } cases[] = {
        {10, otherNumber + 1, 0},  // a shot in someone else's name
        {-30, otherNumber, 0},     // a "hit" that would heal
        {10, otherNumber, 10},
    };
    float expected = full;
    for (const Case& c : cases) {
        OtherCalls(id, "NPCGetDamageRPC", engine::protocol::CallTarget::all,
                   {engine::NetValue(c.damage), engine::NetValue(c.shooter)});
        // A marker call after it: once the marker has come back, the shot has arrived too.
        OtherCalls(id, "NPCGetDamageRPC", engine::protocol::CallTarget::all,
                   {engine::NetValue(0.0), engine::NetValue(otherNumber)});
        Serve(30);
        expected -= c.loss;
        EXPECT_FLOAT_EQ(Health(), expected) << c.damage << " from " << c.shooter;
    }
}

TEST_F(NPCRoomTest, AJoinerBuildsTheBufferedIdentityBeforeTheStartSoTheNPCWalksAtItsBaseSpeed) {
    OtherOpens();
    id = OtherMakes("creature");
    OtherCalls(id, "InitOnline", engine::protocol::CallTarget::allBuffered,
               {engine::NetValue(std::string("Vasil Tamsett")), engine::NetValue(7), engine::NetValue(0)});
    EngineJoins();
    engine::NetworkView* view = CopyOf(id);
    ASSERT_NE(view, nullptr);
    auto* block = view->Owner().GetComponent<NPCStats>();
    ASSERT_TRUE(Until([&] { return block->Name() == "Vasil Tamsett"; }));
    Serve(10);
    EXPECT_EQ(view->Owner().GetComponent<NPC>()->LevelNumber(), 7);
    EXPECT_EQ(block->level, 7);
    // Built on level 7 after the identity: the base speed, not twice the level.
    EXPECT_FLOAT_EQ(block->MoveSpeed()->Value(), 3);
    EXPECT_FLOAT_EQ(block->Health()->maxValue().Value(), NPCStats::kHumanHealth);
    TakeErrors();  // no zone of view 0 in this room
}

TEST_F(NPCRoomTest, AJoinersZombieKeepsTheLevelItWasNamedWithThroughItsStart) {
    OtherOpens();
    id = OtherMakes("zombie");
    OtherCalls(id, "InitOnline", engine::protocol::CallTarget::allBuffered,
               {engine::NetValue(std::string("Zombie")), engine::NetValue(9), engine::NetValue(0)});
    EngineJoins();
    engine::NetworkView* view = CopyOf(id);
    ASSERT_NE(view, nullptr);
    auto* block = view->Owner().GetComponent<NPCStats>();
    ASSERT_TRUE(Until([&] { return block->Name() == "Zombie"; }));
    Serve(10);
    EXPECT_EQ(view->Owner().GetComponent<NPC>()->LevelNumber(), 9);
    EXPECT_FLOAT_EQ(block->Health()->maxValue().Value(), 120);
    TakeErrors();  // no zone of view 0 in this room
}

TEST_F(NPCRoomTest, TheTrainingDummyKeepsItsOwnHealthThroughTheOnlineStart) {
    OtherOpens();
    id = OtherMakes("target");
    EngineJoins();
    engine::NetworkView* view = CopyOf(id);
    ASSERT_NE(view, nullptr);
    Serve(10);
    const StatsSystem::Requirement* health = view->Owner().GetComponent<NPCStats>()->Health();
    EXPECT_FLOAT_EQ(health->maxValue().Value(), Dummy::kMaxHealth);
    EXPECT_TRUE(health->OnTickMethod);
}

/// The engine leads the room, and the creature is its room object; the other player only plays.
class NPCLedRoomTest : public NPCRoomTest {
protected:
    void Lead() {
        EngineOpensOtherJoins();
        engine::SceneObject* made = rooms_->InstantiateRoomObject("creature", {0, 0});
        ASSERT_NE(made, nullptr);
        creature = made->GetComponent<NPC>();
        id = made->GetComponent<engine::NetworkView>()->ViewId();
        Serve(10);
        otherNumber = other_.client.LocalPlayer()->number;
    }
};

TEST_F(NPCLedRoomTest, ThePlayerWhoNeitherOwnsNorLeadsTheNPCCannotNameItNorHitInAnNPCsName) {
    Lead();
    const float full = Health();
    OtherCalls(id, "InitOnline", engine::protocol::CallTarget::all,
               {engine::NetValue(std::string("Forged")), engine::NetValue(30), engine::NetValue(0)});
    OtherCalls(id, "NPCGetDamageRPC", engine::protocol::CallTarget::all,
               {engine::NetValue(40.0), engine::NetValue(-1)});
    // Its own shot, in its own name, counts; the marker that the calls before it have come.
    OtherCalls(id, "NPCGetDamageRPC", engine::protocol::CallTarget::all,
               {engine::NetValue(10.0), engine::NetValue(otherNumber)});
    ASSERT_TRUE(Until([&] { return Health() < full; }));
    EXPECT_FLOAT_EQ(Health(), full - 10);
    EXPECT_NE(creature->stats->Name(), "Forged");
    EXPECT_NE(creature->LevelNumber(), 30);
    EXPECT_EQ(creature->LastHittedCharacter, otherNumber);
    // The master's own identity call is taken.
    creature->View()->Call("InitOnline", engine::protocol::CallTarget::allBuffered, std::string("Amos"), 5, 0);
    EXPECT_EQ(creature->stats->Name(), "Amos");
    EXPECT_EQ(creature->LevelNumber(), 5);
    TakeErrors();  // no zone of view 0 in this room
}

TEST_F(NPCRoomTest, AGuestsCopyWaitsWhereTheNPCWasMadeUntilItsFirstStreamedPosition) {
    OtherOpens();
    id = OtherMakes("walker", {30, 40});
    EngineJoins();
    engine::NetworkView* view = CopyOf(id);
    ASSERT_NE(view, nullptr);
    Serve(20);  // the other player streams nothing
    EXPECT_EQ(view->Owner().Position(), glm::vec2(30, 40));
}

}  // namespace
}  // namespace greyfen
