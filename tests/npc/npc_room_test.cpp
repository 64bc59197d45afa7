#include "app/game.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/scene/scene_object.h"
#include "model/stats/requirement.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "player/combat/combat_fixture.h"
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

}  // namespace
}  // namespace greyfen
