#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "player/combat/player_weapon_controller.h"
#include "support/room_fixture.h"
#include "weapon_views_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace greyfen {
namespace {

class PlayerWeaponControllerRoomTest : public testing_support::RoomTest<testing_support::WeaponViewsTest> {
protected:
    PlayerWeaponControllerRoomTest() {
        content.Write("templates/net/hands_figure.json", R"({"components": [{"type": "NetworkView"}],
          "children": [{"name": "Hands", "components": [{"type": "PlayerWeaponController"}]}]})");
        UseRooms();  // the store is bound already
    }

    PlayerWeaponController* HandsOf(std::int64_t viewId) {
        engine::NetworkView* view = CopyOf(viewId);
        return view ? view->Owner().Find("Hands")->GetComponent<PlayerWeaponController>() : nullptr;
    }
};

TEST_F(PlayerWeaponControllerRoomTest, ALaterJoinerAppliesTheOwnersCallsInTheirOrderAndCannotToggleItself) {
    // The owner swaps twice, the second time with a sight, and then holsters the weapon: all before the
    // engine joins, so that it hears them as the room replays them.
    OtherOpens();
    const std::int64_t figure = OtherMakes("hands_figure");
    using engine::ToNet;
    const auto buffered = engine::protocol::CallTarget::allBuffered;
    OtherCalls(figure, "UpdateWeaponRPC", buffered, {ToNet(std::string("long")), ToNet(std::string()), ToNet(false)});
    OtherCalls(figure, "UpdateWeaponRPC", buffered,
               {ToNet(std::string("rifle")), ToNet(std::string("sight")), ToNet(true)});
    OtherCalls(figure, "TogglePrefabRpc", buffered, {ToNet(false)});
    EngineJoins();
    PlayerWeaponController* hands = HandsOf(figure);
    ASSERT_NE(hands, nullptr);
    ASSERT_TRUE(Until([&] { return hands->WeaponPrefab && hands->WeaponPrefab->ID == "rifle"; }));
    Serve(5);
    EXPECT_EQ(hands->WeaponPrefab->ID, "rifle");
    EXPECT_EQ(Shown(hands->WeaponPrefab->SightSprite.Get()), "sight");
    EXPECT_EQ(Shown(hands->WeaponPrefab->LauncherSprite.Get()), "launcher");
    EXPECT_FALSE(hands->PrefabShown()) << "the holstering came last";

    // A copy of another player's character sends nothing and changes nothing by itself.
    const std::size_t heard = CallsHeard("TogglePrefabRpc").size();
    hands->TogglePrefabOnline(true);
    Serve(5);
    EXPECT_FALSE(hands->PrefabShown());
    EXPECT_EQ(CallsHeard("TogglePrefabRpc").size(), heard);

    // The owner's next call arrives live and shows it again.
    OtherCalls(figure, "TogglePrefabRpc", buffered, {ToNet(true)});
    EXPECT_TRUE(Until([&] { return hands->PrefabShown(); }));
}

}  // namespace
}  // namespace greyfen
