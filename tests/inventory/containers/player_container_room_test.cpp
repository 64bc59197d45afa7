#include "app/game.h"
#include "core/saves/get_item_from_json.h"
#include "core/saves/item_data_getter.h"
#include "core/saves/session_data.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "inventory/containers/container_fixture.h"
#include "inventory/drops/drop_manager.h"
#include "model/items/module.h"
#include "model/items/spare_part.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "player/stats/player_stats.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using engine::NetArray;
using engine::NetValue;
using engine::protocol::CallTarget;
using Contents = std::vector<std::string>;

std::string Pile(bool isDrop, bool personal = false) {
    std::string cells;
    for (int i = 0; i < 4; ++i)
        cells += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) +
                 R"(", "components": [{"type": "ItemSlot"}]})";
    return std::string(R"({"components": [{"type": "NetworkView"}, {"type": "PlayerContainer", "slotContainer": "Slots",
        "IsDropContainer": )") +
           (isDrop ? "true" : "false") + (personal ? R"(, "isPersonalStash": true)" : "") +
           R"(}], "children": [{"name": "Slots", "children": [)" + cells + "]}]}";
}

/// A pile of four cells in a room of a loopback server, with the container window and the bag of
/// ContainerTest on this client and a bare second player who sends whatever a test gives it.
class PlayerContainerRoomTest : public testing_support::RoomTest<testing_support::ContainerTest> {
protected:
    PlayerContainerRoomTest() : store_(content_.Root()) {
        RegisterAllComponents();
        content_.Write("templates/net/pile.json", Pile(true));
        content_.Write("templates/net/crate.json", Pile(false));
        content_.Write("templates/net/stash.json", Pile(false, true));
        UseRooms(store_);
    }

    /// The other player opens the room and makes a pile; this client joins and takes its copy.
    PlayerContainer* JoinOthersPile(const char* templateName = "pile") {
        OtherOpens();
        return JoinWhatOtherMakes(templateName);
    }
    PlayerContainer* JoinWhatOtherMakes(const char* templateName) {
        id = OtherMakes(templateName);
        EngineJoins();
        engine::NetworkView* view = CopyOf(id);
        if (!view) return nullptr;
        auto* container = view->Owner().GetComponent<PlayerContainer>();
        container->Init(stash, controller);
        otherNumber = view->OwnerNumber();
        return container;
    }
    /// The same with a third player in the room before the pile is made; this client's question is out.
    PlayerContainer* JoinOthersPileBeside(testing_support::OtherPlayer& third) {
        OtherOpens();
        ThirdJoins(third);
        PlayerContainer* pile = JoinWhatOtherMakes("pile");
        if (pile && !Until([&] { return !CallsHeard("AskContentsRPC").empty(); })) return nullptr;
        return pile;
    }
    /// This client opens the room and makes a container that the other player then sees.
    PlayerContainer* MakeOwnAndLetOtherJoin(const char* templateName = "pile") {
        EngineOpensOtherJoins();
        engine::SceneObject* made = rooms_->Instantiate(templateName, {0, 0});
        if (!made) return nullptr;
        auto* container = made->GetComponent<PlayerContainer>();
        container->Init(stash, controller);
        id = made->GetComponent<engine::NetworkView>()->ViewId();
        otherNumber = other_.client.LocalPlayer()->number;
        Serve(10);
        return container;
    }

    /// Sends the call, then asks for the contents, and serves until the answer is back: calls arrive in
    /// order, so the first one has been handled by then. For a container that this client drives.
    void OtherSends(std::string method, NetArray arguments) {
        OtherCalls(id, std::move(method), CallTarget::all, std::move(arguments));
        const std::size_t before = CallsHeard("ContentsRPC").size();
        OtherCalls(id, "AskContentsRPC", CallTarget::all);
        EXPECT_TRUE(Until([&] { return CallsHeard("ContentsRPC").size() > before; }));
    }
    /// The same for a container that the other player drives: the other player's open mark comes back.
    void OtherSendsToItsOwn(PlayerContainer& container, std::string method, NetArray arguments) {
        OtherCalls(id, std::move(method), CallTarget::all, std::move(arguments));
        OtherCalls(id, "SyncOpenedByPlayer", CallTarget::all, {NetValue(true)});
        EXPECT_TRUE(Until([&] { return container.isOpenedByPlayerNow; }));
        OtherCalls(id, "SyncOpenedByPlayer", CallTarget::all, {NetValue(false)});
        EXPECT_TRUE(Until([&] { return !container.isOpenedByPlayerNow; }));
    }

    /// The other player, driving the pile, answers this client's question: the pile holds nothing.
    bool TakesEmptyCells(PlayerContainer& pile) {
        if (!Until([&] { return !CallsHeard("AskContentsRPC").empty(); })) return false;
        OtherCalls(id, "ContentsRPC", CallTarget::all, EmptyAnswer());
        return Until([&] { return !pile.WaitsForContents(); });
    }
    /// The driver's answer, for this client, that the pile holds nothing and nobody has it open.
    NetArray EmptyAnswer() const {
        return {
            NetValue(rooms_->LocalPlayer()->number),         NetValue(0),
            engine::ToNet(std::vector<int>{-1, -1, -1, -1}), engine::ToNet(std::vector<std::string>{"", "", "", ""}),
            engine::ToNet(std::vector<int>{0, 0, 0, 0}),     NetValue(-1.0)};
    }

    /// A third player joins the room and is served from then on.
    void ThirdJoins(testing_support::OtherPlayer& third) {
        furtherPlayers_.push_back(&third);
        ASSERT_TRUE(third.client.Connect(Settings("third")));
        ASSERT_TRUE(Until([&] { return third.client.IsConnectedAndReady(); }));
        ASSERT_TRUE(third.client.JoinRoom("yard"));
        ASSERT_TRUE(Until([&] { return third.replayed; }));
    }
    /// The other player's pile, its cells received, with a third player in the room.
    PlayerContainer* JoinOthersFilledPileWithThird(testing_support::OtherPlayer& third) {
        PlayerContainer* pile = JoinOthersPile();
        if (!pile || !TakesEmptyCells(*pile)) return nullptr;
        ThirdJoins(third);
        return HasFatalFailure() ? nullptr : pile;
    }
    template <class T>
    static T Argument(const engine::protocol::Called& call, std::size_t i) {
        T value{};
        EXPECT_TRUE(i < call.arguments.size() && engine::NetCodec<T>::FromNet(call.arguments[i], value));
        return value;
    }
    /// The driver's answer to a request for an add, as the given player sends it.
    static engine::protocol::Call Answer(std::int64_t view, int kind, const std::string& record, int asker, int request,
                                         bool added) {
        return {view,
                "AddAskedRPC",
                CallTarget::all,
                {NetValue(kind), NetValue(added ? record : std::string()), NetValue(asker), NetValue(request),
                 NetValue(added)},
                false};
    }

    static std::string ItemJson(Item& item) { return RecordToJson(ItemDataGetter::GetItemData(item)); }
    static std::string WeaponJson(const Weapon& weapon) { return RecordToJson(ItemDataGetter::GetWeaponsData(weapon)); }

    /// A rifle with a sight and 13 of 30 rounds, and a vest modified to 33 physical armour, with the level, weight
    /// and price that its modification gave it.
    std::shared_ptr<Weapon> ScopedRifle() {
        auto rifle = Copy<Weapon>("rifle");
        rifle->Sight = std::static_pointer_cast<const SightModule>(ItemDatabase::GetItemReference("sight"));
        rifle->Ammo.x = 13;
        rifle->Durability = 61;
        return rifle;
    }
    std::shared_ptr<WearableItem> ModifiedVest() {
        auto vest = Copy<WearableItem>("vest");
        vest->Signature = "Kessler";
        vest->rarityType = RarityConfig::RarityType::Modified;
        vest->MaxDurability = 140;
        vest->Durability = 97;
        vest->additiveMods.front().modifier->BaseValue = 33;
        vest->requiredLevel = 14;
        vest->Weight = 3.35F;
        vest->BuyPrice = 4100;
        return vest;
    }
    static void ExpectScopedRifle(const Item* item) {
        const auto* rifle = dynamic_cast<const Weapon*>(item);
        ASSERT_NE(rifle, nullptr);
        EXPECT_EQ(rifle->ID(), "rifle");
        ASSERT_NE(rifle->Sight, nullptr);
        EXPECT_EQ(rifle->Sight->ID(), "sight");
        EXPECT_EQ(rifle->Ammo.x, 13);
        EXPECT_EQ(rifle->Durability, 61);
    }
    static void ExpectModifiedVest(const Item* item) {
        const auto* vest = dynamic_cast<const WearableItem*>(item);
        ASSERT_NE(vest, nullptr);
        EXPECT_EQ(vest->Signature, "Kessler");
        EXPECT_EQ(vest->rarityType, RarityConfig::RarityType::Modified);
        EXPECT_EQ(vest->MaxDurability, 140);
        EXPECT_EQ(vest->Durability, 97);
        EXPECT_FLOAT_EQ(vest->additiveMods.front().modifier->BaseValue, 33);
        EXPECT_EQ(vest->requiredLevel, 14);
        EXPECT_FLOAT_EQ(vest->Weight, 3.35F);
        EXPECT_EQ(vest->BuyPrice, 4100);
    }

    testing_support::ContentFolder content_;
    engine::AssetStore store_;
    std::int64_t id = 0;
    int otherNumber = 0;
};

TEST_F(PlayerContainerRoomTest, AJoinerAsksForThePileAndTakesItsOwnersCellsAsTheyAre) {
    PlayerContainer* pile = JoinOthersPile();
    ASSERT_NE(pile, nullptr);
    ASSERT_TRUE(Until([&] { return !CallsHeard("AskContentsRPC").empty(); }));
    const int me = rooms_->LocalPlayer()->number;

    auto rifle = ScopedRifle();
    auto vest = ModifiedVest();
    auto ammo = Copy("ammo_r56");
    const std::vector<int> kinds = {1, -1, 0, 0};
    const std::vector<std::string> records = {WeaponJson(*rifle), "", ItemJson(*vest), ItemJson(*ammo)};
    const std::vector<int> amounts = {1, 0, 1, 17};
    // For someone else, or with a cell that does not fit: nothing changes.
    OtherSendsToItsOwn(*pile, "ContentsRPC",
                       {NetValue(me + 7), NetValue(otherNumber), engine::ToNet(kinds), engine::ToNet(records),
                        engine::ToNet(amounts), NetValue(-1.0)});
    OtherSendsToItsOwn(*pile, "ContentsRPC",
                       {NetValue(me), NetValue(0), engine::ToNet(kinds), engine::ToNet(records),
                        engine::ToNet(std::vector<int>{1, 0, 1, 31}), NetValue(-1.0)});
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"-", "-", "-", "-"}));

    OtherCalls(id, "ContentsRPC", CallTarget::all,
               {NetValue(me), NetValue(otherNumber), engine::ToNet(kinds), engine::ToNet(records),
                engine::ToNet(amounts), NetValue(-1.0)});
    ASSERT_TRUE(Until([&] { return Own(*pile, 3).HasItem(); }));
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"rifle x1", "-", "vest x1", "ammo_r56 x17"}));
    ExpectScopedRifle(Own(*pile, 0).GetItem().get());
    ExpectModifiedVest(Own(*pile, 2).GetItem().get());
    // The owner had it open: the joiner cannot take from it meanwhile.
    EXPECT_TRUE(pile->isOpenedByPlayerNow);
    pile->Use(character);
    EXPECT_FALSE(stash->IsShowing());
}

// A loot box's spare parts are copies of the part templates, which came from no item: they reach a joiner too.
TEST_F(PlayerContainerRoomTest, AJoinerTakesTheSparePartsOfABoxThatCameFromNoItem) {
    PlayerContainer* pile = JoinOthersPile();
    ASSERT_NE(pile, nullptr);
    ASSERT_TRUE(Until([&] { return !CallsHeard("AskContentsRPC").empty(); }));
    auto bare = Copy<SparePart>("part_spring");
    bare->rarityType = RarityConfig::RarityType::Rare;
    OtherCalls(id, "ContentsRPC", CallTarget::all,
               {NetValue(rooms_->LocalPlayer()->number), NetValue(0), engine::ToNet(std::vector<int>{0, 0, -1, -1}),
                engine::ToNet(std::vector<std::string>{ItemJson(*bare), ItemJson(*bare), "", ""}),
                engine::ToNet(std::vector<int>{1, 1, 0, 0}), NetValue(-1.0)});
    ASSERT_TRUE(Until([&] { return !pile->WaitsForContents(); }));
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"part_spring x1", "part_spring x1", "-", "-"}));
    const auto* part = dynamic_cast<const SparePart*>(Own(*pile, 0).GetItem().get());
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->used.empty());
    EXPECT_EQ(part->rarityType, RarityConfig::RarityType::Rare);
}

// A copy asks its driver for the cells when it starts. Until the answer comes it holds what it made itself, so
// it is not opened: the press of the use button waits for the answer and then opens the driver's cells. What is
// put into the window stays, closing writes the driver's loot back with it, and an answer to a question asked
// twice changes nothing afterwards.
TEST_F(PlayerContainerRoomTest, ACopyOpensOnlyOnceItsDriversCellsHaveCome) {
    PlayerContainer* pile = JoinOthersPile();
    ASSERT_NE(pile, nullptr);
    ASSERT_TRUE(Until([&] { return !CallsHeard("AskContentsRPC").empty(); }));
    // Cells that take what is put into them, as a stash's do.
    for (ItemSlot* cell : pile->GetContainerSlot()) cell->ItemSlotType = ItemSlotType::personalStash;
    const int me = rooms_->LocalPlayer()->number;
    EXPECT_TRUE(pile->WaitsForContents());
    pile->Use(character);
    Serve(10);
    EXPECT_FALSE(stash->IsShowing()) << "the copy opened before the driver's cells came";
    EXPECT_TRUE(CallsHeard("SyncOpenedByPlayer").empty());

    const std::string vest = ItemJson(*ModifiedVest());
    const std::string ammo = ItemJson(*Copy("ammo_r56"));
    OtherCalls(id, "ContentsRPC", CallTarget::all,
               {NetValue(me), NetValue(0), engine::ToNet(std::vector<int>{0, -1, 0, -1}),
                engine::ToNet(std::vector<std::string>{vest, "", ammo, ""}),
                engine::ToNet(std::vector<int>{1, 0, 17, 0}), NetValue(-1.0)});
    ASSERT_TRUE(Until([&] { return stash->IsShowing(); })) << "the press was not kept for the answer";
    EXPECT_FALSE(pile->WaitsForContents());
    EXPECT_EQ(pile->OpenedBy(), me);
    EXPECT_EQ(Held(stash->UsableSlots()), (Contents{"vest x1", "-", "ammo_r56 x17", "-"}));

    Put(Cell(0), "bandage", 2);
    Move(Cell(0), Shown(1));
    other_.calls.clear();
    stash->CloseContainer();
    ASSERT_TRUE(Until([&] { return CallsHeard("UpdateEmptyItemRPC").size() == 1; }));
    EXPECT_EQ(CallsHeard("UpdateItemRPCByJSON").size(), 3u);
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"vest x1", "bandage x2", "ammo_r56 x17", "-"}));
    ExpectModifiedVest(Own(*pile, 0).GetItem().get());

    OtherCalls(id, "ContentsRPC", CallTarget::all,
               {NetValue(me), NetValue(0), engine::ToNet(std::vector<int>{-1, -1, -1, -1}),
                engine::ToNet(std::vector<std::string>{"", "", "", ""}), engine::ToNet(std::vector<int>{0, 0, 0, 0}),
                NetValue(-1.0)});
    Serve(30);
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"vest x1", "bandage x2", "ammo_r56 x17", "-"}));
}

// A press kept while waiting belongs to the container that the player faced: turning away lets it go.
TEST_F(PlayerContainerRoomTest, APressKeptWhileWaitingEndsWhenThePlayerTurnsAway) {
    PlayerContainer* pile = JoinOthersPile();
    ASSERT_NE(pile, nullptr);
    ASSERT_TRUE(Until([&] { return !CallsHeard("AskContentsRPC").empty(); }));
    pile->Use(character);
    pile->OnDeselected();
    OtherCalls(id, "ContentsRPC", CallTarget::all,
               {NetValue(rooms_->LocalPlayer()->number), NetValue(0), engine::ToNet(std::vector<int>{-1, -1, -1, -1}),
                engine::ToNet(std::vector<std::string>{"", "", "", ""}), engine::ToNet(std::vector<int>{0, 0, 0, 0}),
                NetValue(-1.0)});
    ASSERT_TRUE(Until([&] { return !pile->WaitsForContents(); }));
    Serve(10);
    EXPECT_FALSE(stash->IsShowing());
    pile->Use(character);
    EXPECT_TRUE(stash->IsShowing());
}

// The character who pressed may be gone when the answer comes: nobody is shown the container then.
TEST_F(PlayerContainerRoomTest, APressKeptWhileWaitingEndsWhenItsCharacterHasGone) {
    PlayerContainer* pile = JoinOthersPile();
    ASSERT_NE(pile, nullptr);
    ASSERT_TRUE(Until([&] { return !CallsHeard("AskContentsRPC").empty(); }));
    auto& passer = scene_->CreateObject("Passer");
    pile->Use(&passer.AddComponent<Character>());
    passer.Destroy();
    Serve(2);
    OtherCalls(id, "ContentsRPC", CallTarget::all, EmptyAnswer());
    ASSERT_TRUE(Until([&] { return !pile->WaitsForContents(); }));
    Serve(10);
    EXPECT_FALSE(stash->IsShowing());
}

TEST_F(PlayerContainerRoomTest, APressKeptWhileWaitingEndsWhenThePlayerHasFallenMeanwhile) {
    PlayerContainer* pile = JoinOthersPile();
    ASSERT_NE(pile, nullptr);
    ASSERT_TRUE(Until([&] { return !CallsHeard("AskContentsRPC").empty(); }));
    PlayerStats* stats = PlayerStats::Instance();
    ASSERT_NE(stats, nullptr);
    pile->Use(character);
    stats->IsDead = true;
    Serve(2);
    OtherCalls(id, "ContentsRPC", CallTarget::all, EmptyAnswer());
    ASSERT_TRUE(Until([&] { return !pile->WaitsForContents(); }));
    Serve(10);
    EXPECT_FALSE(stash->IsShowing());
    EXPECT_TRUE(CallsHeard("SyncOpenedByPlayer").empty());
}

// An answer of the driver asked that cannot be used ends the question: the copy stays shut, for its own cells
// are not the pile's, and the next press asks again, so that the copy is not shut for good.
enum class Unusable { tooFewCells, unfitCell, refusedSender };

class PlayerContainerUnusableAnswerTest : public PlayerContainerRoomTest,
                                          public ::testing::WithParamInterface<Unusable> {};

TEST_P(PlayerContainerUnusableAnswerTest, EndsTheQuestionAndTheNextPressAsksAgain) {
    PlayerContainer* pile = JoinOthersPile();
    ASSERT_NE(pile, nullptr);
    ASSERT_TRUE(Until([&] { return CallsHeard("AskContentsRPC").size() == 1; }));
    const int me = rooms_->LocalPlayer()->number;
    const std::string ammo = ItemJson(*Copy("ammo_r56"));
    pile->Use(character);
    switch (GetParam()) {
        case Unusable::tooFewCells:
            OtherCalls(id, "ContentsRPC", CallTarget::all,
                       {NetValue(me), NetValue(0), engine::ToNet(std::vector<int>{-1, -1, -1}),
                        engine::ToNet(std::vector<std::string>{"", "", ""}), engine::ToNet(std::vector<int>{0, 0, 0}),
                        NetValue(-1.0)});
            break;
        case Unusable::unfitCell:
            OtherCalls(id, "ContentsRPC", CallTarget::all,
                       {NetValue(me), NetValue(0), engine::ToNet(std::vector<int>{0, -1, -1, -1}),
                        engine::ToNet(std::vector<std::string>{R"({"Id": "nothing"})", "", "", ""}),
                        engine::ToNet(std::vector<int>{1, 0, 0, 0}), NetValue(-1.0)});
            break;
        case Unusable::refusedSender:
            // The one asked, marked by the server as no longer driving the pile when it answered.
            pile->ContentsRPC(me, 0, {-1, -1, -1, -1}, {"", "", "", ""}, {0, 0, 0, 0}, -1,
                              engine::CallInfo{.sender = otherNumber, .view = pile->networkView.Get()});
            break;
    }
    ASSERT_TRUE(Until([&] { return !pile->AskingForContents(); })) << "the copy still waits for that answer";
    EXPECT_TRUE(pile->WaitsForContents());
    EXPECT_FALSE(stash->IsShowing());
    EXPECT_EQ(CallsHeard("AskContentsRPC").size(), 1u);

    pile->Use(character);
    ASSERT_TRUE(Until([&] { return CallsHeard("AskContentsRPC").size() == 2; })) << "the press did not ask again";
    EXPECT_FALSE(stash->IsShowing());
    OtherCalls(id, "ContentsRPC", CallTarget::all,
               {NetValue(me), NetValue(0), engine::ToNet(std::vector<int>{-1, 0, -1, -1}),
                engine::ToNet(std::vector<std::string>{"", ammo, "", ""}), engine::ToNet(std::vector<int>{0, 4, 0, 0}),
                NetValue(-1.0)});
    ASSERT_TRUE(Until([&] { return stash->IsShowing(); }));
    EXPECT_EQ(Held(stash->UsableSlots()), (Contents{"-", "ammo_r56 x4", "-", "-"}));
}

INSTANTIATE_TEST_SUITE_P(Answers, PlayerContainerUnusableAnswerTest,
                         ::testing::Values(Unusable::tooFewCells, Unusable::unfitCell, Unusable::refusedSender));

// A driver that never answers: after a few seconds the copy gives the question up and drops the press, so that
// the window does not spring open long after; the next press asks again, as does a player who enters (the
// view's owner may be coming back).
TEST_F(PlayerContainerRoomTest, AnUnansweredQuestionIsGivenUpAndAskedAgainByAPressOrAnEntry) {
    PlayerContainer* pile = JoinOthersPile();
    ASSERT_NE(pile, nullptr);
    ASSERT_TRUE(Until([&] { return CallsHeard("AskContentsRPC").size() == 1; }));
    pile->Use(character);
    Serve(static_cast<int>(PlayerContainer::kAnswerSeconds * 60) + 5);
    EXPECT_FALSE(pile->AskingForContents());
    EXPECT_TRUE(pile->WaitsForContents());

    testing_support::OtherPlayer third;
    furtherPlayers_ = {&third};
    ASSERT_TRUE(third.client.Connect(Settings("third")));
    ASSERT_TRUE(Until([&] { return third.client.IsConnectedAndReady(); }));
    ASSERT_TRUE(third.client.JoinRoom("yard"));
    ASSERT_TRUE(Until([&] { return CallsHeard("AskContentsRPC").size() == 2; })) << "an entry did not ask again";
    // The answer to that question opens nothing: the press was given up with the first one.
    OtherCalls(id, "ContentsRPC", CallTarget::all, EmptyAnswer());
    ASSERT_TRUE(Until([&] { return !pile->WaitsForContents(); }));
    Serve(10);
    EXPECT_FALSE(stash->IsShowing());
    pile->Use(character);
    EXPECT_TRUE(stash->IsShowing());
    furtherPlayers_.clear();
}

// A personal stash is the player's own: its copy neither asks anyone for its cells nor waits to be opened.
TEST_F(PlayerContainerRoomTest, APersonalStashAsksNobodyForItsCells) {
    PlayerContainer* own = JoinOthersPile("stash");
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(own->isPersonalStash);
    Serve(30);
    EXPECT_TRUE(CallsHeard("AskContentsRPC").empty());
    EXPECT_FALSE(own->WaitsForContents());
    own->Use(character);
    EXPECT_TRUE(stash->IsShowing());
}

/// Whether a third player stays in the room when the master, who drives the pile and was asked, leaves.
class PlayerContainerDriverGoneTest : public PlayerContainerRoomTest, public ::testing::WithParamInterface<bool> {};

// The answer that a copy waits for may never come: its driver leaves. The new master drives the pile then and is
// asked again. When that is this client, its own cells were never the pile's: it stays shut rather than open
// them, and has nothing to answer a joiner with.
TEST_P(PlayerContainerDriverGoneTest, ACopyWhoseDriverLeavesAsksTheNewOneOrDrivesItself) {
    const bool thirdStays = GetParam();
    OtherOpens();
    testing_support::OtherPlayer third;
    if (thirdStays) {
        furtherPlayers_ = {&third};
        ASSERT_TRUE(third.client.Connect(Settings("third")));
        ASSERT_TRUE(Until([&] { return third.client.IsConnectedAndReady(); }));
        ASSERT_TRUE(third.client.JoinRoom("yard"));
        ASSERT_TRUE(Until([&] { return third.replayed; }));
    }
    id = OtherMakes("pile", {}, true);  // a room object: the master drives it
    EngineJoins();
    engine::NetworkView* view = CopyOf(id);
    ASSERT_NE(view, nullptr);
    auto* pile = view->Owner().GetComponent<PlayerContainer>();
    pile->Init(stash, controller);
    const auto askedThird = [&] {
        return std::count_if(third.calls.begin(), third.calls.end(),
                             [](const auto& call) { return call.method == "AskContentsRPC"; });
    };
    ASSERT_TRUE(Until([&] { return !CallsHeard("AskContentsRPC").empty() && (!thirdStays || askedThird() == 1); }));
    pile->Use(character);
    Serve(5);
    ASSERT_FALSE(stash->IsShowing());

    other_.client.Disconnect();
    if (!thirdStays) {
        ASSERT_TRUE(Until([&] { return rooms_->IsMasterClient(); }));
        Serve(10);
        pile->Use(character);
        Serve(10);
        EXPECT_FALSE(stash->IsShowing()) << "a copy that drives the pile opened cells it never had";
        EXPECT_EQ(pile->OpenedBy(), 0);
        EXPECT_TRUE(pile->WaitsForContents());
        ThirdJoins(third);
        ASSERT_TRUE(Until([&] { return askedThird() >= 1; }));
        ASSERT_TRUE(third.client.SendCall({id, "AskContentsRPC", CallTarget::all, {}, false}));
        Serve(20);
        EXPECT_TRUE(Heard(third, "ContentsRPC").empty()) << "the heir answered with cells it never had";
        furtherPlayers_.clear();
        return;
    }
    ASSERT_TRUE(Until([&] { return askedThird() > 1; })) << "the new driver was not asked";
    EXPECT_FALSE(stash->IsShowing());
    const std::string ammo = ItemJson(*Copy("ammo_r56"));
    ASSERT_TRUE(third.client.SendCall(
        {id,
         "ContentsRPC",
         CallTarget::all,
         {NetValue(rooms_->LocalPlayer()->number), NetValue(0), engine::ToNet(std::vector<int>{-1, 0, -1, -1}),
          engine::ToNet(std::vector<std::string>{"", ammo, "", ""}), engine::ToNet(std::vector<int>{0, 4, 0, 0}),
          NetValue(-1.0)},
         false}));
    ASSERT_TRUE(Until([&] { return stash->IsShowing(); }));
    EXPECT_EQ(Held(stash->UsableSlots()), (Contents{"-", "ammo_r56 x4", "-", "-"}));
    furtherPlayers_.clear();
}

INSTANTIATE_TEST_SUITE_P(ThirdPlayer, PlayerContainerDriverGoneTest, ::testing::Bool());

// An add counts by what the server marked its sender as when sending, not by who drives the pile here now.
TEST_F(PlayerContainerRoomTest, AnAddCountsByTheSendersMarksNotByWhoDrivesThePileHereNow) {
    PlayerContainer* pile = JoinOthersPile();
    ASSERT_NE(pile, nullptr);
    ASSERT_EQ(pile->networkView->ControllerNumber(), otherNumber);
    const std::string ammo = ItemJson(*Copy("ammo_r56"));
    pile->AddItemRPCByJSON(ammo, engine::CallInfo{.sender = otherNumber, .view = pile->networkView.Get()});
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"-", "-", "-", "-"}));
    // The master of its time, with the owner present, did not drive it; the driver of its time did.
    pile->AddItemRPCByJSON(
        ammo, engine::CallInfo{
                  .sender = otherNumber + 40, .replay = true, .view = pile->networkView.Get(), .fromMaster = true});
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"-", "-", "-", "-"}));
    pile->AddItemRPCByJSON(ammo, engine::CallInfo{.sender = otherNumber + 40,
                                                  .replay = true,
                                                  .view = pile->networkView.Get(),
                                                  .fromOwner = true,
                                                  .fromController = true});
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"ammo_r56 x1", "-", "-", "-"}));
}

TEST_F(PlayerContainerRoomTest, TheOwnerAnswersAJoinerAloneWithTheCellsAndWhoHasItOpen) {
    PlayerContainer* pile = MakeOwnAndLetOtherJoin();
    ASSERT_NE(pile, nullptr);
    // A third player, who does not ask.
    testing_support::OtherPlayer third;
    const auto serveThird = [&] { third.client.Service(clock_.Now()); };
    ASSERT_TRUE(third.client.Connect(Settings("third")));
    ASSERT_TRUE(Until([&] { return serveThird(), third.client.IsConnectedAndReady(); }));
    ASSERT_TRUE(third.client.JoinRoom("yard"));
    ASSERT_TRUE(Until([&] { return serveThird(), third.replayed; }));

    Own(*pile, 1).SetItem(ScopedRifle());
    Own(*pile, 1).SetAmount(1);
    Put(Own(*pile, 3), "bandage", 4);
    OtherCalls(id, "AskContentsRPC", CallTarget::all);
    ASSERT_TRUE(Until([&] { return !CallsHeard("ContentsRPC").empty(); }));
    // The answer went to the one who asked: a call to everyone sent after it reaches the third player alone.
    pile->SendOpened(false);
    const auto heardByThird = [&](const std::string& method) {
        return std::count_if(third.calls.begin(), third.calls.end(),
                             [&](const auto& call) { return call.method == method; });
    };
    ASSERT_TRUE(Until([&] { return serveThird(), heardByThird("SyncOpenedByPlayer") == 1; }));
    EXPECT_EQ(heardByThird("AskContentsRPC"), 1);
    EXPECT_EQ(heardByThird("ContentsRPC"), 0);
    const auto answers = CallsHeard("ContentsRPC");
    ASSERT_EQ(answers.size(), 1u);
    const NetArray& arguments = answers.front()->arguments;
    ASSERT_EQ(arguments.size(), 6u);
    EXPECT_EQ(arguments[0].AsInt(), otherNumber);
    std::vector<std::string> records;
    ASSERT_TRUE(engine::NetCodec<std::vector<std::string>>::FromNet(arguments[3], records));
    ASSERT_EQ(records.size(), 4u);
    ExpectScopedRifle(GetItemFromJson::GetWeaponByJson(records[1]).get());
    EXPECT_EQ(records[0], "");
}

TEST_F(PlayerContainerRoomTest, APeersCallsThatDoNotFitChangeNothing) {
    PlayerContainer* pile = MakeOwnAndLetOtherJoin();
    ASSERT_NE(pile, nullptr);
    Put(Own(*pile, 0), "anvil");
    auto ammo = Copy("ammo_r56");
    auto rifle = Copy<Weapon>("rifle");
    const std::string good = ItemJson(*ammo);
    // Before the other player has it open, no write of theirs counts.
    OtherSends("UpdateItemRPCByJSON", {NetValue(good), NetValue(1), NetValue(5)});
    OtherSends("DeleteAllItemsFromContainer", {});
    OtherSends("AddItemRPCByJSON", {NetValue(good)});  // adds come from the pile's owner only
    OtherSends("AddItemRPC2", {NetValue(std::string("ammo_r56"))});
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"anvil x1", "-", "-", "-"}));

    OtherSends("SyncOpenedByPlayer", {NetValue(true)});
    ASSERT_TRUE(pile->isOpenedByPlayerNow);
    EXPECT_EQ(pile->OpenedBy(), otherNumber);
    struct Case {
        const char* method;
        NetArray arguments;
    } cases[] = {
        {"UpdateItemRPCByJSON", {NetValue(good), NetValue(-1), NetValue(5)}},
        {"UpdateItemRPCByJSON", {NetValue(good), NetValue(4), NetValue(5)}},
        {"UpdateItemRPCByJSON", {NetValue(good), NetValue(300), NetValue(5)}},
        {"UpdateItemRPCByJSON", {NetValue(good), NetValue(1), NetValue(0)}},
        {"UpdateItemRPCByJSON", {NetValue(good), NetValue(1), NetValue(31)}},
        {"UpdateItemRPCByJSON", {NetValue(good), NetValue(1), NetValue(-5)}},
        {"UpdateItemRPCByJSON", {NetValue(std::string("{not json")), NetValue(1), NetValue(5)}},
        {"UpdateItemRPCByJSON", {NetValue(std::string(R"({"Id": "nothing"})")), NetValue(1), NetValue(5)}},
        {"UpdateItemRPCByJSON", {NetValue(ItemJson(*rifle)), NetValue(1), NetValue(1)}},  // a weapon as an item
        {"UpdateItemRPCByJSON",
         {NetValue(std::string(PlayerContainer::kMaxRecordBytes + 1, ' ')), NetValue(1), NetValue(5)}},
        {"UpdateItemRPCByJSON", {NetValue(3.5), NetValue(1), NetValue(5)}},
        {"UpdateWeaponRPCByJSON", {NetValue(good), NetValue(1)}},  // an item as a weapon
        {"UpdateDetectorRPCByJSON", {NetValue(WeaponJson(*rifle)), NetValue(1)}},
        {"UpdateEmptyItemRPC", {NetValue(9)}},
        {"UpdateEmptyItemRPC", {NetValue(std::string("0"))}},
        {"ContentsRPC",
         {NetValue(rooms_->LocalPlayer()->number), NetValue(0), engine::ToNet(std::vector<int>{-1, -1, -1, -1}),
          engine::ToNet(std::vector<std::string>{"", "", "", ""}), engine::ToNet(std::vector<int>{0, 0, 0, 0}),
          NetValue(-1.0)}},
    };
    for (const Case& c : cases) {
        OtherSends(c.method, c.arguments);
        EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"anvil x1", "-", "-", "-"})) << c.method;
    }
    OtherSends("UpdateItemRPCByJSON", {NetValue(good), NetValue(1), NetValue(5)});
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"anvil x1", "ammo_r56 x5", "-", "-"}));
    // The holder's take-all empties it.
    OtherSends("DeleteAllItemsFromContainer", {});
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"-", "-", "-", "-"}));
}

TEST_F(PlayerContainerRoomTest, ADropBesideAnotherPlayersPileReachesEveryoneOnceThroughItsOwner) {
    PlayerContainer* pile = JoinOthersPile();
    ASSERT_NE(pile, nullptr);
    pile->AddItemRPC(ModifiedVest());
    ASSERT_TRUE(Until([&] { return !CallsHeard("AskAddRPC").empty(); }));
    Serve(20);
    // Not added here yet: the owner adds it for everyone, this client included.
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"-", "-", "-", "-"}));
    const auto asked = CallsHeard("AskAddRPC");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(CallsHeard("AddItemRPCByJSON").empty());
    const auto record = Argument<std::string>(*asked.front(), 1);
    const int request = Argument<int>(*asked.front(), 2);
    EXPECT_EQ(pile->PendingAdds(), 1u);
    const int me = rooms_->LocalPlayer()->number;
    ASSERT_TRUE(other_.client.SendCall(Answer(id, 0, record, me, request, true)));
    ASSERT_TRUE(Until([&] { return Own(*pile, 0).HasItem(); }));
    // The same answer twice (a request that reached two drivers) adds nothing more.
    ASSERT_TRUE(other_.client.SendCall(Answer(id, 0, record, me, request, true)));
    Serve(10);
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"vest x1", "-", "-", "-"}));
    ExpectModifiedVest(Own(*pile, 0).GetItem().get());
    EXPECT_EQ(pile->PendingAdds(), 0u);
}

TEST_F(PlayerContainerRoomTest, TheOwnerPassesAnotherPlayersDropOnToEveryone) {
    PlayerContainer* pile = MakeOwnAndLetOtherJoin();
    ASSERT_NE(pile, nullptr);
    auto rifle = ScopedRifle();
    OtherSends("AskAddRPC", {NetValue(1), NetValue(WeaponJson(*rifle)), NetValue(1)});
    OtherSends("AskAddRPC", {NetValue(0), NetValue(WeaponJson(*rifle)), NetValue(2)});  // a weapon as an item
    OtherSends("AskAddRPC", {NetValue(7), NetValue(WeaponJson(*rifle)), NetValue(3)});
    OtherSends("AskAddRPC", {NetValue(1), NetValue(WeaponJson(*rifle)), NetValue(0)});  // not numbered
    const auto answered = CallsHeard("AddAskedRPC");
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(Argument<int>(*answered.front(), 2), otherNumber);
    EXPECT_EQ(Argument<int>(*answered.front(), 3), 1);
    EXPECT_TRUE(Argument<bool>(*answered.front(), 4));
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"rifle x1", "-", "-", "-"}));
    ExpectScopedRifle(Own(*pile, 0).GetItem().get());
}

// A request comes again whenever its asker saw the driver change before the answer: the one answered, by this
// driver or by the one before it, is not made twice, and a new one is. A pile without room says so rather than
// dropping the item.
TEST_F(PlayerContainerRoomTest, ARequestIsMadeOnceWhicheverDriverItReachesAndAFullPileRefusesIt) {
    testing_support::OtherPlayer third;
    PlayerContainer* pile = JoinOthersFilledPileWithThird(third);
    ASSERT_NE(pile, nullptr);
    const int asker = third.client.LocalPlayer()->number;
    const std::string ammo = ItemJson(*Copy("ammo_r56"));
    // The driver answered the third player's first request, then gave the pile to this client.
    ASSERT_TRUE(other_.client.SendCall(Answer(id, 0, ammo, asker, 1, true)));
    ASSERT_TRUE(other_.client.SendTransferOwnership(id, rooms_->LocalPlayer()->number));
    ASSERT_TRUE(Until([&] { return pile->networkView->IsMine(); }));
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"ammo_r56 x1", "-", "-", "-"}));

    const auto ask = [&](int request, const std::string& record) {
        ASSERT_TRUE(third.client.SendCall(
            {id, "AskAddRPC", CallTarget::all, {NetValue(0), NetValue(record), NetValue(request)}, false}));
    };
    ask(1, ammo);
    ask(2, ammo);
    ask(2, ammo);
    // The old driver's answer and this client's, of request 2; then nothing more.
    ASSERT_TRUE(Until([&] { return Heard(third, "AddAskedRPC").size() >= 2; }));
    Serve(20);
    const auto answers = Heard(third, "AddAskedRPC");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(Argument<int>(*answers.back(), 3), 2);
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"ammo_r56 x2", "-", "-", "-"}));

    // Full: three cells taken by single items, the fourth by a full stack.
    for (std::size_t i = 0; i < 3; ++i) Put(Own(*pile, i), "vest", 1);
    Put(Own(*pile, 3), "ammo_r56", Copy("ammo_r56")->maximumStacks);
    const std::string vest = ItemJson(*ModifiedVest());
    ask(3, vest);
    ASSERT_TRUE(Until([&] { return Heard(third, "AddAskedRPC").size() == 3; }));
    EXPECT_FALSE(Argument<bool>(*Heard(third, "AddAskedRPC").back(), 4));
    EXPECT_EQ(Argument<std::string>(*Heard(third, "AddAskedRPC").back(), 1), "");
    furtherPlayers_.clear();
}

// Request numbers belong to the program, not to one copy: a copy made anew (the scene loaded again after a
// pause) does not repeat a number that a driver answered for an earlier copy, which every client remembers.
TEST_F(PlayerContainerRoomTest, ANewCopysRequestIsNotTakenForOneAnsweredBeforeItWasMade) {
    PlayerContainer* pile = JoinOthersPile();
    ASSERT_NE(pile, nullptr);
    ASSERT_TRUE(TakesEmptyCells(*pile));
    const int me = rooms_->LocalPlayer()->number;
    const std::string ammo = ItemJson(*Copy("ammo_r56"));
    // An earlier copy of this client's made the first two requests, and both were answered.
    for (const int request : {1, 2}) ASSERT_TRUE(other_.client.SendCall(Answer(id, 0, ammo, me, request, true)));
    ASSERT_TRUE(Until([&] { return Held(pile->GetContainerSlot()) == Contents{"ammo_r56 x2", "-", "-", "-"}; }));

    pile->AddItemRPC(ModifiedVest());
    ASSERT_TRUE(Until([&] { return !CallsHeard("AskAddRPC").empty(); }));
    const auto asked = *CallsHeard("AskAddRPC").back();
    ASSERT_TRUE(
        other_.client.SendCall(Answer(id, 0, Argument<std::string>(asked, 1), me, Argument<int>(asked, 2), true)));
    ASSERT_TRUE(Until([&] { return pile->PendingAdds() == 0; })) << "the answer was taken for an earlier request";
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"ammo_r56 x2", "vest x1", "-", "-"}));
}

// A guest's drop beside a pile is asked of its driver. When the driver hands the pile over before it made the
// add (the request reached it too late, and the heir too early), the guest asks the heir again; the heir's
// answer adds it once, and the request ends: a later change of driver asks nobody.
TEST_F(PlayerContainerRoomTest, ADropAskedWhileTheDriverHandsThePileOverIsAskedOfTheHeirAndMadeOnce) {
    testing_support::OtherPlayer third;
    PlayerContainer* pile = JoinOthersPileBeside(third);
    ASSERT_NE(pile, nullptr);
    ASSERT_TRUE(TakesEmptyCells(*pile));
    const int me = rooms_->LocalPlayer()->number;
    const int heir = third.client.LocalPlayer()->number;

    pile->AddItemRPC(ModifiedVest());
    ASSERT_TRUE(Until([&] { return !CallsHeard("AskAddRPC").empty() && !Heard(third, "AskAddRPC").empty(); }));
    const auto first = *CallsHeard("AskAddRPC").front();
    ASSERT_TRUE(other_.client.SendTransferOwnership(id, heir));
    ASSERT_TRUE(Until([&] { return Heard(third, "AskAddRPC").size() == 2; })) << "the heir was not asked";
    const auto again = *Heard(third, "AskAddRPC").back();
    EXPECT_EQ(Argument<std::string>(again, 1), Argument<std::string>(first, 1));
    EXPECT_EQ(Argument<int>(again, 2), Argument<int>(first, 2));
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"-", "-", "-", "-"}));

    ASSERT_TRUE(
        third.client.SendCall(Answer(id, 0, Argument<std::string>(again, 1), me, Argument<int>(again, 2), true)));
    ASSERT_TRUE(Until([&] { return Own(*pile, 0).HasItem(); }));
    ExpectModifiedVest(Own(*pile, 0).GetItem().get());
    EXPECT_EQ(pile->PendingAdds(), 0u);
    const std::size_t asked = CallsHeard("AskAddRPC").size();
    ASSERT_TRUE(third.client.SendTransferOwnership(id, otherNumber));
    ASSERT_TRUE(Until([&] { return pile->networkView->ControllerNumber() == otherNumber; }));
    Serve(20);
    EXPECT_EQ(CallsHeard("AskAddRPC").size(), asked);
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"vest x1", "-", "-", "-"}));
    furtherPlayers_.clear();
}

// What the driver could not take (no room), or a pile that the room removed while the request was out, does not
// take the item with it: it lies in a new pile at the asker's feet.
class PlayerContainerUnmadeAddTest : public PlayerContainerRoomTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayerContainerUnmadeAddTest, PutsTheItemIntoANewPileAtTheAskersFeet) {
    const bool pileRemoved = GetParam();
    content_.Write("templates/net/DropContainer.json", Pile(true));
    auto& drops = scene_->CreateObject("Drops");
    drops.AddComponent<DropManager>();
    PlayerContainer* pile = JoinOthersPile();
    ASSERT_NE(pile, nullptr);
    character->Owner().SetPosition({12, -3});
    pile->AddItemRPC(ScopedRifle());
    ASSERT_TRUE(Until([&] { return !CallsHeard("AskAddRPC").empty(); }));
    if (pileRemoved)
        ASSERT_TRUE(other_.client.SendDestroy(id));
    else
        ASSERT_TRUE(other_.client.SendCall(Answer(id, 1, "", rooms_->LocalPlayer()->number,
                                                  Argument<int>(*CallsHeard("AskAddRPC").front(), 2), false)));
    ASSERT_TRUE(Until([&] { return CallsHeard("AddWeaponRPCByJSON").size() == 1; })) << "no new pile was filled";
    const auto made = CallsHeard("AddWeaponRPCByJSON").front();
    engine::NetworkView* fresh = rooms_->FindView(made->viewId);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(made->viewId, id);
    EXPECT_EQ(fresh->Owner().Position(), glm::vec2(12, -3));
    auto* newPile = fresh->Owner().GetComponent<PlayerContainer>();
    EXPECT_EQ(Held(newPile->GetContainerSlot()), (Contents{"rifle x1", "-", "-", "-"}));
    ExpectScopedRifle(Own(*newPile, 0).GetItem().get());
    if (!pileRemoved) {
        EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"-", "-", "-", "-"}));
    }
}

INSTANTIATE_TEST_SUITE_P(RefusedOrRemoved, PlayerContainerUnmadeAddTest, ::testing::Bool());

// A copy whose question was never answered may come to drive the pile (its driver hands it over). Its own cells
// were never the pile's: it neither opens them nor answers with them, and asks the other copies; the first that
// has the cells answers, and the kept press and the requests held meanwhile are served from them.
TEST_F(PlayerContainerRoomTest, AnHeirWithoutTheCellsTakesThemFromAnotherCopyBeforeOpeningOrAdding) {
    testing_support::OtherPlayer third;
    PlayerContainer* pile = JoinOthersPileBeside(third);
    ASSERT_NE(pile, nullptr);
    const int me = rooms_->LocalPlayer()->number;
    const auto questionsOf = [](const testing_support::OtherPlayer& player) {
        return Heard(player, "AskContentsRPC").size();
    };
    const std::size_t before = questionsOf(third);

    ASSERT_TRUE(other_.client.SendTransferOwnership(id, me));
    ASSERT_TRUE(Until([&] { return pile->networkView->IsMine(); }));
    ASSERT_TRUE(Until([&] { return questionsOf(third) > before; })) << "the heir asked nobody for the cells";
    pile->Use(character);
    Serve(10);
    EXPECT_FALSE(stash->IsShowing()) << "the heir opened cells it never had";
    // A request that comes meanwhile waits for the cells; a joiner's question is not answered with them.
    const std::string ammo = ItemJson(*Copy("ammo_r56"));
    ASSERT_TRUE(
        third.client.SendCall({id, "AskAddRPC", CallTarget::all, {NetValue(0), NetValue(ammo), NetValue(1)}, false}));
    OtherCalls(id, "AskContentsRPC", CallTarget::all);
    Serve(20);
    EXPECT_TRUE(CallsHeard("AddAskedRPC").empty());
    EXPECT_TRUE(CallsHeard("ContentsRPC").empty());

    // An answer that does not fit is passed over; the third player's copy answers with the cells.
    ASSERT_TRUE(third.client.SendCall(
        {id,
         "ContentsRPC",
         CallTarget::all,
         {NetValue(me), NetValue(0), engine::ToNet(std::vector<int>{-1, -1}),
          engine::ToNet(std::vector<std::string>{"", ""}), engine::ToNet(std::vector<int>{0, 0}), NetValue(-1.0)},
         false}));
    Serve(10);
    EXPECT_FALSE(stash->IsShowing());
    ASSERT_TRUE(third.client.SendCall({id,
                                       "ContentsRPC",
                                       CallTarget::all,
                                       {NetValue(me), NetValue(0), engine::ToNet(std::vector<int>{-1, 0, -1, -1}),
                                        engine::ToNet(std::vector<std::string>{"", ItemJson(*ModifiedVest()), "", ""}),
                                        engine::ToNet(std::vector<int>{0, 1, 0, 0}), NetValue(-1.0)},
                                       false}));
    ASSERT_TRUE(Until([&] { return stash->IsShowing(); }));
    EXPECT_FALSE(pile->WaitsForContents());
    ASSERT_TRUE(Until([&] { return CallsHeard("AddAskedRPC").size() == 1; }));
    EXPECT_EQ(Held(stash->UsableSlots()), (Contents{"ammo_r56 x1", "vest x1", "-", "-"}));
    furtherPlayers_.clear();
}

// A controller that came to drive a pile without its cells, and whom no copy answers, cannot make the adds asked
// of it meanwhile: when it gives up waiting it refuses them, so that each asker puts its item into a new pile.
TEST_F(PlayerContainerRoomTest, AnHeirThatNobodyAnswersRefusesTheAddsItHeld) {
    testing_support::OtherPlayer third;
    PlayerContainer* pile = JoinOthersPileBeside(third);
    ASSERT_NE(pile, nullptr);
    ASSERT_TRUE(other_.client.SendTransferOwnership(id, rooms_->LocalPlayer()->number));
    ASSERT_TRUE(Until([&] { return pile->networkView->IsMine(); }));
    const std::string ammo = ItemJson(*Copy("ammo_r56"));
    ASSERT_TRUE(
        third.client.SendCall({id, "AskAddRPC", CallTarget::all, {NetValue(0), NetValue(ammo), NetValue(7)}, false}));
    Serve(20);
    EXPECT_TRUE(Heard(third, "AddAskedRPC").empty());

    // Each answer comes once the driver gives up, a few seconds of game time after its question, and then has
    // to reach the asker: the test waits for it, however slowly a loaded machine delivers.
    const int answerWait = 60;
    ASSERT_TRUE(Until([&] { return !Heard(third, "AddAskedRPC").empty(); }, answerWait))
        << "the held request was never answered";
    EXPECT_FALSE(pile->AskingForContents());
    const auto answers = Heard(third, "AddAskedRPC");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(Argument<int>(*answers.front(), 3), 7);
    EXPECT_FALSE(Argument<bool>(*answers.front(), 4));
    EXPECT_TRUE(pile->WaitsForContents());

    // A request that comes after the driver gave up asks the copies again, and is refused in its turn.
    ASSERT_TRUE(
        third.client.SendCall({id, "AskAddRPC", CallTarget::all, {NetValue(0), NetValue(ammo), NetValue(8)}, false}));
    ASSERT_TRUE(Until([&] { return pile->AskingForContents(); }));
    EXPECT_EQ(Heard(third, "AddAskedRPC").size(), 1u) << "the new request was not held while the copies are asked";
    ASSERT_TRUE(Until([&] { return Heard(third, "AddAskedRPC").size() == 2; }, answerWait))
        << "a request held after the give-up waits for good";
    EXPECT_EQ(Argument<int>(*Heard(third, "AddAskedRPC").back(), 3), 8);
    furtherPlayers_.clear();
}

// A copy that has the cells answers the question of a driver that lacks them, and nobody else's.
TEST_F(PlayerContainerRoomTest, ACopyAnswersOnlyItsDriversQuestionForTheCells) {
    testing_support::OtherPlayer third;
    PlayerContainer* pile = JoinOthersFilledPileWithThird(third);
    ASSERT_NE(pile, nullptr);
    ASSERT_TRUE(third.client.SendCall({id, "AskContentsRPC", CallTarget::all, {}, false}));
    Serve(20);
    EXPECT_TRUE(Heard(third, "ContentsRPC").empty());
    OtherCalls(id, "AskContentsRPC", CallTarget::all);
    ASSERT_TRUE(Until([&] { return CallsHeard("ContentsRPC").size() == 1; }));
    EXPECT_EQ(Argument<int>(*CallsHeard("ContentsRPC").front(), 0), otherNumber);
    furtherPlayers_.clear();
}

TEST_F(PlayerContainerRoomTest, TheMarkOfAPlayerWhoLeavesWithThePileOpenEndsWithThem) {
    PlayerContainer* pile = MakeOwnAndLetOtherJoin();
    ASSERT_NE(pile, nullptr);
    OtherSends("SyncOpenedByPlayer", {NetValue(true)});
    ASSERT_TRUE(pile->isOpenedByPlayerNow);
    other_.client.Disconnect();
    ASSERT_TRUE(Until([&] { return !pile->isOpenedByPlayerNow; }));
    pile->Use(character);
    EXPECT_TRUE(stash->IsShowing());
}

TEST_F(PlayerContainerRoomTest, ClosingOnlineSendsEachCellAndTheLastEmptiedCellRemovesOnlyAPile) {
    PlayerContainer* pile = MakeOwnAndLetOtherJoin();
    ASSERT_NE(pile, nullptr);
    const std::int64_t pileId = id;
    engine::SceneObject* crateObject = rooms_->Instantiate("crate", {4, 0});
    ASSERT_NE(crateObject, nullptr);
    auto* crate = crateObject->GetComponent<PlayerContainer>();
    crate->Init(stash, controller);
    const std::int64_t crateId = crateObject->GetComponent<engine::NetworkView>()->ViewId();
    Serve(10);
    struct Case {
        PlayerContainer* container;
        std::int64_t viewId;
        bool removed;
    } cases[] = {{crate, crateId, false}, {pile, pileId, true}};
    for (const Case& c : cases) {
        Put(Own(*c.container, 2), "bandage", 3);
        c.container->Use(character);
        ASSERT_TRUE(stash->IsShowing());
        EXPECT_EQ(c.container->ItemSlots(), stash->UsableSlots());
        Move(Shown(2), Cell(0));
        Cell(0).SetItem(nullptr);
        other_.calls.clear();
        stash->CloseContainer();
        if (!c.removed) {
            // One mark's end and one update a cell, empty cells included.
            ASSERT_TRUE(Until([&] { return CallsHeard("UpdateEmptyItemRPC").size() == 4; }));
            std::size_t ends = 0;
            for (const auto* call : CallsHeard("SyncOpenedByPlayer")) ends += call->arguments.at(0).AsBool() == false;
            EXPECT_EQ(ends, 4u);
        }
        Serve(10);
        EXPECT_EQ(rooms_->FindView(c.viewId) == nullptr, c.removed);
        if (!c.removed) {
            EXPECT_EQ(c.container->ItemSlots(), c.container->GetContainerSlot());
            EXPECT_FALSE(c.container->isOpenedByPlayerNow);
        }
    }
}

TEST_F(PlayerContainerRoomTest, AGestureOnTheWindowIsDeliveredOnceAfterOnlineCloses) {
    PlayerContainer* crate = MakeOwnAndLetOtherJoin("crate");
    ASSERT_NE(crate, nullptr);
    // Cells that take drops, so that a drop delivered twice would swap the item back out.
    for (ItemSlot* cell : crate->GetContainerSlot()) cell->ItemSlotType = ItemSlotType::personalStash;
    crate->Use(character);
    stash->CloseContainer();
    Serve(10);
    crate->Use(character);
    ASSERT_TRUE(stash->IsShowing());
    auto ammo = Put(Cell(0), "ammo_r56", 5);
    Move(Cell(0), Shown(1));
    EXPECT_EQ(Shown(1).GetItem(), ammo);
    EXPECT_FALSE(Cell(0).HasItem());
}

}  // namespace
}  // namespace greyfen
