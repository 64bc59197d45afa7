#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "inventory/containers/container_fixture.h"
#include "inventory/containers/drop_container.h"
#include "support/room_fixture.h"
#include "world/locations/current_location_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

using engine::NetValue;
using engine::protocol::CallTarget;

/// A loot box of four cells in a room of a loopback server: this client makes it, as the master's zone does,
/// and a bare second player sends whatever a test gives it.
class DropContainerRoomTest : public testing_support::RoomTest<testing_support::ContainerTest> {
protected:
    DropContainerRoomTest() : store_(content_.Root()) {
        RegisterAllComponents();
        content_.Write("templates/net/box.json", R"({"components": [{"type": "NetworkView"},
            {"type": "DropContainer", "stashType": "Ammo", "slotContainer": "Cells"}], "children": [{"name": "Cells",
            "children": [{"name": "C0", "components": [{"type": "ItemSlot"}]},
            {"name": "C1", "components": [{"type": "ItemSlot"}]}]}]})");
        UseRooms(store_);
    }

    /// This client makes a box of cartridges and bandages and draws its content; the other player is in the room.
    DropContainer* MakeBox(const engine::protocol::RoomOptions& options = {}) {
        EngineOpensOtherJoins(options);
        engine::SceneObject* made = rooms_->Instantiate("box", {0, 0});
        if (!made) return nullptr;
        auto* box = made->GetComponent<DropContainer>();
        box->Init(stash, controller);
        box->itemToDrop = {ItemDatabase::GetItemReference("ammo_r56"), ItemDatabase::GetItemReference("bandage")};
        box->Initialize(nullptr, {}, nullptr);
        id = made->GetComponent<engine::NetworkView>()->ViewId();
        Serve(10);
        return box;
    }
    int Units(DropContainer& box) {
        int units = 0;
        for (ItemSlot* cell : box.GetContainerSlot()) units += cell->HasItem() ? cell->Amount() : 0;
        return units;
    }
    int MyNumber() const { return rooms_->LocalPlayer()->number; }

    testing_support::ContentFolder content_;
    engine::AssetStore store_;
    std::int64_t id = 0;
};

TEST_F(DropContainerRoomTest, TheDriverSendsTheContentOnceAndNobodyElseRefillsIt) {
    DropContainer* box = MakeBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Until([&] { return !CallsHeard("InitializeItems").empty(); }));
    const auto numbers = CallsHeard("SyncRandomNumber");
    ASSERT_EQ(numbers.size(), 1u);
    const int sent = static_cast<int>(numbers[0]->arguments.at(1).AsInt().value_or(-1));
    EXPECT_EQ(Units(*box), sent) << "the driver builds its copy from the same call";
    EXPECT_LE(sent, 30);

    // Another player's content calls change nothing, however large.
    OtherCalls(id, "SyncRandomNumber", CallTarget::all, {NetValue(std::int64_t{0}), NetValue(std::int64_t{1000000})});
    OtherCalls(id, "InitializeItems", CallTarget::all);
    OtherCalls(id, "SyncIsOpened", CallTarget::all);
    Serve(20);
    EXPECT_EQ(Units(*box), sent);
    EXPECT_FALSE(box->isAlreadyOpened) << "only the player who holds the box opens it";
}

// A player hands what it drives over when it steps out of the room; the room keeps the content it sent for the
// box, and replays it to that player too when it comes back and finds the box anew.
TEST_F(DropContainerRoomTest, TheBoxesAPlayerMadeAreFilledAgainWhenItComesBackAfterHandingThemOver) {
    engine::protocol::RoomOptions keeps;  // as the game opens its rooms
    keeps.playerTtl = 240;
    keeps.cleanupCacheOnLeave = false;
    auto location = std::make_shared<Location>();  // where a copy made anew finds the box's candidates
    location->AmmoBox = {ItemDatabase::GetItemReference("ammo_r56"), ItemDatabase::GetItemReference("bandage")};
    scene_->CreateObject("Locations").AddComponent<CurrentLocationManager>().CurrentLocation = location;
    DropContainer* box = MakeBox(keeps);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Until([&] { return Units(*box) > 0; }));
    const int units = Units(*box);
    const int other = other_.client.LocalPlayer()->number;
    engine::NetworkView* view = box->Owner().GetComponent<engine::NetworkView>();
    view->TransferOwnership(other);
    ASSERT_TRUE(Until([&] { return view->OwnerNumber() == other; }));
    ASSERT_TRUE(rooms_->LeaveRoom(true));
    const engine::Ref<DropContainer> left(*box);
    // Out of the room at once, but back in the lobby only once the server has answered the leave: a rejoin
    // asked before that is refused.
    ASSERT_TRUE(Until([&] { return !rooms_->InRoom() && rooms_->IsConnectedAndReady(); }));
    if (DropContainer* still = left.Get()) still->Owner().Destroy();  // the scene goes with the room
    Serve(2);

    ASSERT_TRUE(rooms_->RejoinRoom("yard"));
    ASSERT_TRUE(Until([&] { return rooms_->InRoom(); }));
    engine::NetworkView* copy = CopyOf(id);
    ASSERT_NE(copy, nullptr);
    auto* again = copy->Owner().GetComponent<DropContainer>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Until([&] { return Units(*again) == units; })) << Units(*again) << " of " << units;
}

TEST_F(DropContainerRoomTest, ASparePartBoxSendsTheKindItHoldsSoThatEveryPlayerFindsTheSameParts) {
    auto location = std::make_shared<Location>();
    for (const char* id : {"part_plate", "part_strap", "ammo_r56"})
        location->DetailBox.push_back(ItemDatabase::GetItemReference(id));
    scene_->CreateObject("Locations").AddComponent<CurrentLocationManager>().CurrentLocation = location;
    content_.Write("templates/net/parts.json", R"({"components": [{"type": "NetworkView"},
        {"type": "DropContainer", "stashType": "Detail", "slotContainer": "Cells"}], "children": [{"name": "Cells",
        "children": [{"name": "C0", "components": [{"type": "ItemSlot"}]}]}]})");
    EngineOpensOtherJoins();
    // Each box draws its kind afresh; the sent number names that kind in the location's list, whatever the
    // luck makes of the box's own list.
    for (int box = 0; box < 6; ++box) {
        engine::SceneObject* made = rooms_->Instantiate("parts", {0, 0});
        ASSERT_NE(made, nullptr);
        auto* parts = made->GetComponent<DropContainer>();
        parts->Init(stash, controller);
        parts->Initialize(nullptr, {}, nullptr);
        const std::int64_t view = made->GetComponent<engine::NetworkView>()->ViewId();
        const engine::protocol::Called* numbers = nullptr;
        ASSERT_TRUE(Until([&] {
            for (const auto* call : CallsHeard("SyncRandomNumber"))
                if (call->viewId == view) numbers = call;
            return numbers && parts->GetContainerSlot()[0]->HasItem();
        }));
        const auto sent = numbers->arguments.at(0).AsInt().value_or(-1);
        ASSERT_GE(sent, 0);
        ASSERT_LT(sent, 3);
        EXPECT_EQ(parts->GetContainerSlot()[0]->GetItem()->ID(),
                  location->DetailBox[static_cast<std::size_t>(sent)]->ID());
    }
}

TEST_F(DropContainerRoomTest, OnlyThePlayerWhoHasTheBoxOpenLetsItGo) {
    DropContainer* box = MakeBox();
    ASSERT_NE(box, nullptr);
    OtherCalls(id, "SyncOpenedByPlayer", CallTarget::all, {NetValue(true)});
    ASSERT_TRUE(Until([&] { return box->isOpenedByPlayerNow; }));

    // This player passes by and turns away: the other player keeps the box.
    box->OnSelected();
    box->OnDeselected();
    box->Use(character);
    Serve(20);
    EXPECT_TRUE(box->isOpenedByPlayerNow);
    EXPECT_FALSE(stash->IsShowing());
    for (const auto* call : CallsHeard("SyncOpenedByPlayer"))
        EXPECT_NE(call->sender, MyNumber()) << "this client never touched the other player's mark";

    OtherCalls(id, "SyncOpenedByPlayer", CallTarget::all, {NetValue(false)});
    ASSERT_TRUE(Until([&] { return !box->isOpenedByPlayerNow; }));
}

TEST_F(DropContainerRoomTest, OnlyThePlayerWhoseOpeningSucceedsGainsTheFirstOpeningsExperience) {
    DropContainer* box = MakeBox();
    ASSERT_NE(box, nullptr);
    // The other player's mark comes while this player is still picking the lock; then the lock gives way here.
    OtherCalls(id, "SyncOpenedByPlayer", CallTarget::all, {NetValue(true)});
    ASSERT_TRUE(Until([&] { return box->isOpenedByPlayerNow; }));
    const int exp = stats->Exp();
    box->Open();
    Serve(10);
    EXPECT_EQ(stats->Exp(), exp);
    EXPECT_FALSE(stash->IsShowing());
    EXPECT_FALSE(box->isAlreadyOpened);
    EXPECT_TRUE(CallsHeard("SyncIsOpened").empty());

    // Once the other player lets it go, this player's opening is the first one.
    OtherCalls(id, "SyncOpenedByPlayer", CallTarget::all, {NetValue(false)});
    ASSERT_TRUE(Until([&] { return !box->isOpenedByPlayerNow; }));
    box->Open();
    EXPECT_TRUE(stash->IsShowing());
    EXPECT_NE(stats->Exp(), exp);
    EXPECT_TRUE(box->isAlreadyOpened);
}

}  // namespace
}  // namespace greyfen
