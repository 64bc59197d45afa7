#include "npc/equipment/equipment_fixture.h"

#include "app/game.h"
#include "core/saves/item_data_getter.h"
#include "core/saves/session_data.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "npc/bodies/npc_missed_part.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace greyfen {
namespace {

using engine::NetValue;
using engine::protocol::CallTarget;

std::string Body(const char* equipment) {
    return std::string(R"({"components": [{"type": "NetworkView"}, {"type": "NPCStats"}, {"type": "Humanoid"},
        {"type": ")") +
           equipment + R"(", "IsNotRandom": true, "IsHiddenStash": true, "IsNPCContainer": true, "Humanoid": ".",
         "slotContainer": "Slots"}],
        "children": [{"name": "Slots", "children": [{"name": "C0", "components": [{"type": "ItemSlot"}]},
                                                    {"name": "C1", "components": [{"type": "ItemSlot"}]},
                                                    {"name": "C2", "components": [{"type": "ItemSlot"}]}]}]})";
}

/// A body that this client drives in a room of a loopback server, beside a bare second player.
class EquipmentRoomTest : public testing_support::RoomTest<testing_support::EquipmentTest> {
protected:
    EquipmentRoomTest() : store_(content_.Root()) {
        RegisterAllComponents();
        content_.Write("templates/net/body.json", Body("NPCEquipment"));
        content_.Write("templates/net/boss.json", Body("BeastEquipment"));
        content_.Write("templates/net/corpse.json", R"({"components": [{"type": "NetworkView"},
            {"type": "DeadEnemyContainer", "slotContainer": "Slots"}],
            "children": [{"name": "Slots", "children": [{"name": "C0", "components": [{"type": "ItemSlot"}]}]}]})");
        UseRooms(store_);
    }

    /// Lets that much time pass, serving the room as it goes.
    void Pass(double seconds) {
        for (double passed = 0; passed < seconds; passed += 10) {
            Advance(10);
            Serve(2);
        }
    }

    /// This client opens the room and makes the body; before its start step the test may author it.
    template <class E = NPCEquipment>
    E* MakeOwn(const char* templateName) {
        if (!rooms_->ConnectUsingSettings()) return nullptr;
        if (!Until([&] { return rooms_->IsConnectedAndReady(); }) || !rooms_->CreateRoom("yard", {})) return nullptr;
        if (!Until([&] { return rooms_->InRoom(); })) return nullptr;
        engine::SceneObject* made = rooms_->Instantiate(templateName, {0, 0});
        if (!made) return nullptr;
        id = made->GetComponent<engine::NetworkView>()->ViewId();
        auto* equipment = made->GetComponent<E>();
        equipment->Init(stash, controller);
        return equipment;
    }
    /// The other player, driving the view, answers this client's question for the cells: all of them empty.
    void OtherAnswersEmpty(std::int64_t viewId, std::size_t cells) {
        OtherCalls(viewId, "ContentsRPC", CallTarget::all,
                   {NetValue(rooms_->LocalPlayer()->number), NetValue(0),
                    engine::NetCodec<std::vector<int>>::ToNet(std::vector<int>(cells, -1)),
                    engine::NetCodec<std::vector<std::string>>::ToNet(std::vector<std::string>(cells)),
                    engine::NetCodec<std::vector<int>>::ToNet(std::vector<int>(cells, 0)), NetValue(-1.0)});
    }
    void OtherJoins() {
        ASSERT_TRUE(other_.client.Connect(Settings("other")));
        ASSERT_TRUE(Until([&] { return other_.client.IsConnectedAndReady(); }));
        ASSERT_TRUE(other_.client.JoinRoom("yard"));
        ASSERT_TRUE(Until([&] { return other_.replayed; }));
    }

    /// This client makes the body, the other player joins and opens it; none when that does not come about.
    NPCEquipment* OwnBodyThatTheGuestOpens() {
        auto* body = MakeOwn("body");
        if (!body) return nullptr;
        Serve(5);
        OtherJoins();
        OtherCalls(id, "SyncOpenedByPlayer", CallTarget::all, {NetValue(true)});
        return Until([&] { return body->isOpenedByPlayerNow; }) ? body : nullptr;
    }

    testing_support::ContentFolder content_;
    engine::AssetStore store_;
    std::int64_t id = 0;
};

TEST_F(EquipmentRoomTest, ABossDropComesToAPlayerWhoJoinsLater) {
    auto* boss = MakeOwn<BeastEquipment>("boss");
    ASSERT_NE(boss, nullptr);
    boss->bossUniqueMechanic = true;
    boss->RandomItems = {Template<Item>("talisman"), Template<Item>("talisman"), Template<Item>("talisman")};
    Serve(5);
    ASSERT_FALSE(boss->CheckIsEmpty());
    OtherJoins();
    Serve(10);
    const auto heard = CallsHeard("AddBossItemRPC");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0]->replay);
}

TEST_F(EquipmentRoomTest, ClosingTheWindowOnACreatureWithoutItsHelmetTakesTheHelmetFromEveryDrawing) {
    auto* boss = MakeOwn<BeastEquipment>("boss");
    ASSERT_NE(boss, nullptr);
    boss->PresetItems = {Template<Item>("helmet")};
    auto& part = boss->Owner().AddComponent<NPCMissedPart>();
    part.head = Template<Item>("helmet")->itemName;
    Serve(5);
    OtherJoins();
    boss->Use(character);
    ASSERT_TRUE(stash->IsShowing());
    for (ItemSlot* cell : stash->UsableSlots()) cell->SetItem(nullptr);
    stash->CloseContainer();
    EXPECT_TRUE(Until([&] { return CallsHeard("RemoveHeadRpc").size() == 1; }));
}

TEST_F(EquipmentRoomTest, AnOutfitOrOpenMarkFromAPlayerWhoDoesNotDriveTheBodyChangesNothing) {
    auto* body = MakeOwn("body");
    ASSERT_NE(body, nullptr);
    Serve(5);
    OtherJoins();
    auto vest = Copy("vest");
    OtherCalls(id, "SyncEquipment", CallTarget::all,
               {NetValue(RecordToJson(ItemDataGetter::GetItemData(*vest))), NetValue(std::string()),
                NetValue(std::string()), NetValue(std::string()), NetValue(std::string()), NetValue(5)});
    // The other player opens the body; this client walking past lets nothing go.
    OtherCalls(id, "SyncOpenedByPlayer", CallTarget::all, {NetValue(true)});
    ASSERT_TRUE(Until([&] { return body->isOpenedByPlayerNow; }));
    EXPECT_TRUE(body->NpcItems.empty());
    EXPECT_FALSE(body->Chest);
    const std::size_t before = CallsHeard("SyncOpenedByPlayer").size();
    body->OnDeselected();
    Serve(20);
    EXPECT_TRUE(body->isOpenedByPlayerNow);
    EXPECT_EQ(CallsHeard("SyncOpenedByPlayer").size(), before);
    // When the opener leaves, the body is free again.
    ASSERT_TRUE(other_.client.LeaveRoom(false));
    EXPECT_TRUE(Until([&] { return !body->isOpenedByPlayerNow; }));
}

TEST_F(EquipmentRoomTest, TheOpenerLettingGoFreesTheBodyForEveryone) {
    auto* body = MakeOwn("body");
    ASSERT_NE(body, nullptr);
    Serve(5);
    OtherJoins();
    body->Use(character);
    ASSERT_TRUE(Until([&] { return !CallsHeard("SyncOpenedByPlayer").empty(); }));
    // Another body coming nearer takes the interaction target while the window still shows this one: the
    // opener is still looting, so the mark stays.
    body->OnDeselected();
    Serve(20);
    EXPECT_EQ(CallsHeard("SyncOpenedByPlayer").size(), 1u);
    EXPECT_TRUE(body->isOpenedByPlayerNow);
    // Closing the window lets it go for everyone and re-dresses the body on every client.
    stash->CloseContainer();
    ASSERT_TRUE(Until([&] { return CallsHeard("SyncOpenedByPlayer").size() >= 2; }));
    EXPECT_EQ(CallsHeard("SyncOpenedByPlayer")[1]->arguments[0].AsBool(), std::optional<bool>(false));
    EXPECT_FALSE(body->isOpenedByPlayerNow);
    EXPECT_TRUE(Until([&] { return !CallsHeard("UpdateSkin").empty(); }));
    // Walking away afterwards sends nothing more.
    const std::size_t closed = CallsHeard("SyncOpenedByPlayer").size();
    body->OnDeselected();
    Serve(20);
    EXPECT_EQ(CallsHeard("SyncOpenedByPlayer").size(), closed);
}

TEST_F(EquipmentRoomTest, ABodyThatAGuestOpensFirstGoesForEveryoneAtItsTime) {
    // The guest opens it; this client, which drives the body, never does.
    NPCEquipment* body = OwnBodyThatTheGuestOpens();
    ASSERT_NE(body, nullptr);
    engine::Ref<NPCEquipment> held(*body);
    Pass(NPCEquipment::kBodySeconds - 10);
    EXPECT_TRUE(held) << "gone before its time";
    Pass(20);
    EXPECT_FALSE(held) << "the guest who opened it may not remove it, so its driver must";
}

TEST_F(EquipmentRoomTest, TheWindowOnACopyClosesWhenTheDriverRemovesTheBodyOrCorpse) {
    content_.Write("templates/net/other_body.json", Body("NPCEquipment"));
    OtherOpens();
    EngineJoins();
    for (const char* templateName : {"other_body", "corpse"}) {
        SCOPED_TRACE(templateName);
        const std::int64_t made = OtherMakes(templateName);
        engine::NetworkView* view = CopyOf(made);
        ASSERT_NE(view, nullptr);
        Serve(5);
        auto* copy = view->Owner().GetComponent<PlayerContainer>();
        copy->Init(stash, controller);
        OtherAnswersEmpty(made, copy->GetContainerSlot().size());
        ASSERT_TRUE(Until([&] { return !copy->WaitsForContents(); }));
        copy->Use(character);
        ASSERT_TRUE(stash->IsShowing());
        ASSERT_EQ(stash->DropContainer(), copy);
        ASSERT_TRUE(other_.client.SendDestroy(made));
        ASSERT_TRUE(Until([&] { return rooms_->FindView(made) == nullptr; }));
        Serve(2);
        EXPECT_FALSE(stash->IsShowing()) << "the window acts on a container that is gone";
    }
}

TEST_F(EquipmentRoomTest, ACopyOfABodyHoldsWhatItsDriverHoldsNotItsOwnRolls) {
    content_.Write("templates/net/other_body.json", Body("NPCEquipment"));
    OtherOpens();
    const std::int64_t made = OtherMakes("other_body");
    EngineJoins();
    engine::NetworkView* view = CopyOf(made);
    ASSERT_NE(view, nullptr);
    auto* copy = view->Owner().GetComponent<NPCEquipment>();
    // The copy asks the body's driver for the cells once it has put its own loot in them.
    ASSERT_TRUE(Until([&] { return !CallsHeard("AskContentsRPC").empty(); }));
    EXPECT_TRUE(copy->Started());
    auto vest = Copy("vest");
    OtherCalls(
        made, "ContentsRPC", CallTarget::all,
        {NetValue(rooms_->LocalPlayer()->number), NetValue(0), engine::NetCodec<std::vector<int>>::ToNet({0, -1, -1}),
         engine::NetCodec<std::vector<std::string>>::ToNet({RecordToJson(ItemDataGetter::GetItemData(*vest)), "", ""}),
         engine::NetCodec<std::vector<int>>::ToNet({1, 0, 0}), NetValue(-1.0)});
    EXPECT_TRUE(Until([&] { return copy->GetContainerSlot()[0]->HasItem(); }));
    EXPECT_EQ(copy->GetContainerSlot()[0]->GetItem()->ID(), "vest");
}

TEST_F(EquipmentRoomTest, AGuestWhoAsksBeforeTheDriversStartGetsTheCellsTheStartFilled) {
    EngineOpensOtherJoins();
    engine::SceneObject* made = rooms_->InstantiateRoomObject("boss", {0, 0});
    ASSERT_NE(made, nullptr);
    id = made->GetComponent<engine::NetworkView>()->ViewId();
    auto* beast = made->GetComponent<BeastEquipment>();
    beast->Init(stash, controller);
    beast->PresetItems = {Template<Item>("talisman")};
    // The guest's copy asks the moment it is made: here the request is in before the driver's start step runs.
    OtherCalls(id, "AskContentsRPC", CallTarget::all);
    ServeOthers();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(Until([&] { return !CallsHeard("ContentsRPC").empty(); }));
    ASSERT_TRUE(beast->Started());
    const auto& answer = *CallsHeard("ContentsRPC").front();
    std::vector<int> kinds;
    std::vector<std::string> records;
    ASSERT_TRUE(engine::NetCodec<std::vector<int>>::FromNet(answer.arguments[2], kinds));
    ASSERT_TRUE(engine::NetCodec<std::vector<std::string>>::FromNet(answer.arguments[3], records));
    ASSERT_FALSE(kinds.empty());
    EXPECT_NE(kinds[0], -1) << "the driver answered with the cells as they were before its loot was put in";
    EXPECT_NE(records[0].find("talisman"), std::string::npos) << records[0];
    Serve(5);
    EXPECT_EQ(CallsHeard("ContentsRPC").size(), 1u) << "one question, one answer";
}

// The opening marks are kept for nobody: a joiner learns of a body's removal, and the time it has left, from the
// body's driver with the cells. Should the joiner come to drive the body, it removes it at that time.
TEST_F(EquipmentRoomTest, TheDriverTellsAJoinerTheTimeLeftOfABodyOpenedBeforeItCame) {
    NPCEquipment* body = OwnBodyThatTheGuestOpens();
    ASSERT_NE(body, nullptr);
    OtherCalls(id, "SyncOpenedByPlayer", CallTarget::all, {NetValue(false)});
    ASSERT_TRUE(Until([&] { return !body->isOpenedByPlayerNow; }));
    Pass(10);
    OtherCalls(id, "AskContentsRPC", CallTarget::all);
    ASSERT_TRUE(Until([&] { return !CallsHeard("ContentsRPC").empty(); }));
    const engine::NetArray& answer = CallsHeard("ContentsRPC").front()->arguments;
    ASSERT_EQ(answer.size(), 6u);
    const double left = answer[5].AsNumber().value_or(-1);
    EXPECT_GT(left, NPCEquipment::kBodySeconds - 30);
    EXPECT_LT(left, NPCEquipment::kBodySeconds - 5);
}

// A joiner's copy of a body holds what it made itself until the driver's loot comes: a press of the use button
// waits for it, and neither begins the body's removal nor tells anyone it is open before.
TEST_F(EquipmentRoomTest, AJoinersCopyOfABodyOpensOnlyWithTheDriversLoot) {
    content_.Write("templates/net/room_body.json", Body("NPCEquipment"));
    OtherOpens();
    const std::int64_t made = OtherMakes("room_body", {}, true);
    EngineJoins();
    engine::NetworkView* view = CopyOf(made);
    ASSERT_NE(view, nullptr);
    auto* body = view->Owner().GetComponent<NPCEquipment>();
    body->Init(stash, controller);
    ASSERT_TRUE(Until([&] { return !CallsHeard("AskContentsRPC").empty(); }));
    body->Use(character);
    Serve(5);
    EXPECT_FALSE(stash->IsShowing());
    EXPECT_FALSE(body->IsAlreadyLooted);
    EXPECT_TRUE(CallsHeard("SyncOpenedByPlayer").empty());

    const std::string ammo = RecordToJson(ItemDataGetter::GetItemData(*Copy("ammo_r56")));
    OtherCalls(
        made, "ContentsRPC", CallTarget::all,
        {NetValue(rooms_->LocalPlayer()->number), NetValue(0), engine::NetCodec<std::vector<int>>::ToNet({-1, 0, -1}),
         engine::NetCodec<std::vector<std::string>>::ToNet({"", ammo, ""}),
         engine::NetCodec<std::vector<int>>::ToNet({0, 9, 0}), NetValue(-1.0)});
    ASSERT_TRUE(Until([&] { return stash->IsShowing(); }));
    EXPECT_EQ(Held(stash->UsableSlots()), (std::vector<std::string>{"-", "ammo_r56 x9", "-"}));
    EXPECT_TRUE(body->IsAlreadyLooted);
    EXPECT_TRUE(Until([&] { return !CallsHeard("SyncOpenedByPlayer").empty(); }));
}

/// Whether the body was opened, and its removal begun here, before the driver's answer came.
class EquipmentRoomRemovalTest : public EquipmentRoomTest, public testing::WithParamInterface<bool> {};

TEST_P(EquipmentRoomRemovalTest, ABodyWhoseDriverToldOfItsRemovalGoesAtThatTimeOnceTheJoinerDrivesIt) {
    content_.Write("templates/net/room_body.json", Body("NPCEquipment"));
    OtherOpens();
    const std::int64_t made = OtherMakes("room_body", {}, true);  // a room object of the other player, the master
    EngineJoins();
    engine::NetworkView* view = CopyOf(made);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Until([&] { return !CallsHeard("AskContentsRPC").empty(); }));
    if (GetParam()) {
        // The opening reaches this copy first: its own full removal time runs until the answer tells the rest.
        OtherCalls(made, "SyncOpenedByPlayer", CallTarget::all, {NetValue(true)});
        Serve(5);
    }
    OtherCalls(
        made, "ContentsRPC", CallTarget::all,
        {NetValue(rooms_->LocalPlayer()->number), NetValue(0), engine::NetCodec<std::vector<int>>::ToNet({-1, -1, -1}),
         engine::NetCodec<std::vector<std::string>>::ToNet({"", "", ""}),
         engine::NetCodec<std::vector<int>>::ToNet({0, 0, 0}), NetValue(50.0)});
    Serve(10);
    other_.client.Disconnect();
    ASSERT_TRUE(Until([&] { return rooms_->IsMasterClient(); }));
    engine::Ref<engine::NetworkView> held(*view);
    Pass(30);
    EXPECT_TRUE(held) << "gone before its time";
    Pass(30);
    EXPECT_FALSE(held) << "the body stayed after its time";
}

INSTANTIATE_TEST_SUITE_P(OpenedHereFirst, EquipmentRoomRemovalTest, testing::Bool());

}  // namespace
}  // namespace greyfen
