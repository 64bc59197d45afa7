/*
 * Builds a radiation, a save and a swamp zone around another player's character and checks that
 * neither that character nor this client's own is affected. The fixture registers the components
 * and writes the template for the other's character. The test spawns the local character, has the
 * other side make theirs, joins, and only then adds the zones on the same spot. Stats, flags and
 * sent calls are compared after four seconds.
 */
#include "app/game.h"
#include "engine/net/network_view.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene_object.h"
#include "model/items/item_fixture.h"
#include "model/stats/formula_stat.h"
#include "model/stats/modifiable_stat.h"
#include "player/character/character.h"
#include "player/needs/needs_fixture.h"
#include "support/room_fixture.h"
#include "world/zones/radiation_zone.h"
#include "world/zones/save_zone.h"
#include "world/zones/swamp_zone.h"
#include "world/zones/zone_maker.h"

#include <gtest/gtest.h>

#include <memory>

namespace greyfen {
namespace {

using testing_support::MakeZone;

/// A room with the other player's character beside this client's own, which stands far off: the zones made
/// over the other's character must leave both alone.
class RemoteZonesTest : public testing_support::RoomTest<testing_support::NeedsTest> {
protected:
    RemoteZonesTest() {
        RegisterAllComponents();
        // The member content is already constructed when this body runs, so the template can be
        // written here, ahead of UseRooms taking the store.
        content.Write("templates/net/remote_player.json",
                      R"({"components": [{"type": "NetworkView"}, {"type": "Character"},
                          {"type": "Rigidbody", "bodyType": "kinematic"}, {"type": "CircleCollider", "radius": 0.3}]})");
        UseRooms(content.store);
    }

    testing_support::ItemContent content;
};

TEST_F(RemoteZonesTest, AnotherPlayersCharacterInAZoneChangesNothingHere) {
    SpawnCharacter().Owner().SetPosition({-50, -50});
    StartNeeds();
    OtherOpens();
    const auto theirs = OtherMakes("remote_player", {5, 5});
    EngineJoins();
    engine::NetworkView* view = CopyOf(theirs);
    ASSERT_NE(view, nullptr);
    Character* other = view->Owner().GetComponent<Character>();
    ASSERT_NE(other, nullptr);
    // Were the copy this client's own, the checks below would prove nothing, so the test stops
    // here.
    ASSERT_FALSE(other->IsMine());

    // Read before the swamp exists. Its modifier of -0.5 would halve this value if it reached the
    // local stats.
    const float speed = stats->MoveSpeed()->Value();
    RadiationZone& radiation = MakeZone<RadiationZone>(*scene_, "Zone", {5, 5});
    radiation.roentgenPerTick = 20;
    MakeZone<SaveZone>(*scene_, "Zone", {5, 5});
    SwampZone& swamp = MakeZone<SwampZone>(*scene_, "Zone", {5, 5});
    swamp.swampSpeedModifier = std::make_shared<StatsSystem::StatModifier>(-0.5f, StatsSystem::StatModType::PercentAdd);
    swamp.swampSpeedModifier->CurrentValue = -0.5f;
    Serve(4 * 60);  // past the swamp's restart

    EXPECT_FALSE(radiation.isInZone);
    EXPECT_FALSE(needs->InRadiationZone());
    EXPECT_FLOAT_EQ(stats->RadiationLevel()->Value(), 0) << "their radiation is not this player's";
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), speed);
    EXPECT_FALSE(other->IsInSaveZone);
    EXPECT_FALSE(character->IsInSaveZone);
    EXPECT_TRUE(other->CanEquipActiveWeapon());
    EXPECT_TRUE(CallsHeard("SyncIsTargeted").empty()) << "nobody speaks for their character here";
}

}  // namespace
}  // namespace greyfen
