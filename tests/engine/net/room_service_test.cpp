/*
 * Plays an engine's room service against a loopback server and checks what each player hears, then
 * checks the same service with no server. The engine under test is one player; raw clients, which
 * speak the protocol without an engine, are the others and can also send messages that do not fit.
 * Components in the templates write to one shared journal and raw clients write to their own
 * records, and the tests compare both with exact sequences. Frames and raw clients advance only
 * when a test steps them, so an expectation about something that crossed the network follows a
 * wait. The scene tests add a slow scene builder to the same set-up.
 */
#include "engine/net/room_service.h"

#include "engine/animation/animator.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/assets/template_builder.h"
#include "engine/net/network_animator.h"
#include "engine/net/network_transform.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"
#include "support/lasting_registry.h"
#include "support/loopback_server.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::NetArray;
using engine::NetDict;
using engine::NetValue;
using engine::protocol::CallTarget;

/// What the test components heard, in order, across every object.
std::vector<std::string>& Journal() {
    // Lives as long as the process, so lines would pass from one test to the next. The fixtures
    // clear it as they are built, and tests clear it again to drop the lines of their own set-up.
    static std::vector<std::string> journal;
    return journal;
}

// Ends the journal lines of the handlers that take a CallInfo: a live call from player 1 reads
// "from 1", the same call out of the room's memory "from 1 replayed".
std::string From(const engine::CallInfo& info) {
    return fmt::format("from {}{}", info.sender, info.replay ? " replayed" : "");
}

/// Takes the remote calls of the tests and notes its life.
class Target final : public engine::Component, public engine::NetworkCreated {
public:
    static void Describe(engine::Schema<Target>& schema) {
        // The string is the name that a call carries. Hit and Nest take a CallInfo after their
        // arguments and Paint does not, so both handler shapes are exercised.
        schema.Remote("Hit", &Target::Hit);
        schema.Remote("Paint", &Target::Paint);
        schema.Remote("Nest", &Target::Nest);
    }
    void Hit(int amount, const engine::CallInfo& info) {
        Journal().push_back(fmt::format("{} hit {} {}", Owner().Name(), amount, From(info)));
    }
    void Paint(std::string colour) { Journal().push_back("paint " + colour); }
    void Nest(int depth, const engine::CallInfo& info) {
        Journal().push_back(fmt::format("nest {} {}", depth, From(info)));
        // Calls again from inside the handler, through the view that delivered the call. The line
        // is written first, so depth 2 journals nest 2, nest 1, nest 0, and depth 0 ends the
        // chain.
        if (depth > 0) info.view->Call("Nest", CallTarget::all, depth - 1);
    }
    void OnNetworkCreated(const engine::NetPlayer& creator) override {
        Journal().push_back(fmt::format("{} made by {}", Owner().Name(), creator.number));
    }

protected:
    void OnCreate() override {
        const auto* view = Owner().GetComponent<engine::NetworkView>();
        // Reads the id while the component is being created, so the line shows whether the view
        // was numbered by then. An object without a view notes 0.
        Journal().push_back(fmt::format("{} created as {}", Owner().Name(), view ? view->ViewId() : 0));
    }
    void Start() override { Journal().push_back(Owner().Name() + " started"); }
};

/// A second taker of one of the same calls.
class Second final : public engine::Component {
public:
    // Takes Hit without the CallInfo, so its line names no sender. Beside Target on one object it
    // shows that a single call runs on both, Target first, as the template lists them.
    static void Describe(engine::Schema<Second>& schema) { schema.Remote("Hit", &Second::Hit); }
    void Hit(int amount) { Journal().push_back(fmt::format("second hit {}", amount)); }
};

/// Ends the connection as soon as its object is made, before the components after it hear of it.
class Quitter final : public engine::Component, public engine::NetworkCreated {
public:
    static void Describe(engine::Schema<Quitter>&) {}
    // Runs in the middle of the round that tells each component of the creator, so components
    // listed after this one in a template are told when the connection has already been ended.
    void OnNetworkCreated(const engine::NetPlayer&) override { engine::RoomService::Find()->Disconnect(); }
};

engine::ComponentRegistry& Registry() {
    // Templates name their components by these strings, so a new component used in a test's JSON
    // needs its line here as well.
    return testing_support::LastingRegistry([](engine::ComponentRegistry& made) {
        made.Register<engine::NetworkView>("NetworkView");
        made.Register<engine::NetworkTransform>("NetworkTransform");
        made.Register<engine::NetworkAnimator>("NetworkAnimator");
        made.Register<engine::Animator>("Animator");
        made.Register<Target>("Target");
        made.Register<Second>("Second");
        made.Register<Quitter>("Quitter");
    });
}

/// Everything a raw client hears, as lines, with the messages kept.
struct Heard final : engine::RoomClientListener {
    // Gives the order across the different kinds of message, while the kept messages below give
    // the fields that a line leaves out. Streamed states add no line, so their timing cannot upset
    // a comparison of lines.
    std::vector<std::string> lines;
    std::vector<engine::protocol::Instantiated> made;
    std::vector<engine::protocol::Called> calls;
    std::vector<engine::protocol::Streamed> streams;
    std::vector<std::int64_t> destroyed;
    // Turns true when the room's backlog has been heard and is not reset afterwards, so it marks
    // the first entry of a client only. RawJoins and RawCreates wait for it.
    bool replayed = false;

    void OnJoinedRoom() override { lines.push_back("joined"); }
    void OnReplayDone() override {
        replayed = true;
        lines.push_back("replay done");
    }
    void OnInstantiated(const engine::protocol::Instantiated& message) override {
        made.push_back(message);
        lines.push_back(fmt::format("made {} {}{}", message.object.templateName, message.object.viewId,
                                    message.replay ? " replayed" : ""));
    }
    void OnDestroyed(std::int64_t viewId) override {
        destroyed.push_back(viewId);
        lines.push_back(fmt::format("destroyed {}", viewId));
    }
    void OnOwnershipChanged(std::int64_t viewId, int owner) override {
        lines.push_back(fmt::format("owner of {} is {}", viewId, owner));
    }
    void OnCalled(const engine::protocol::Called& call) override {
        calls.push_back(call);
        // Shows the first argument only, as Describe writes it, which puts text in quotes: call
        // Paint "blue" from 1. A call without arguments leaves two spaces in that place.
        lines.push_back(fmt::format("call {} {} from {}{}", call.method,
                                    call.arguments.empty() ? "" : call.arguments[0].Describe(), call.sender,
                                    call.replay ? " replayed" : ""));
    }
    void OnStreamed(const engine::protocol::Streamed& message) override { streams.push_back(message); }
    void OnRoomPropertiesUpdate(const NetDict& changed) override {
        // Adds one line for each changed key, so an update of two properties gives two lines.
        for (const auto& [key, value] : changed) lines.push_back(fmt::format("room {} = {}", key, value.Describe()));
    }
};

/// The other player: a client of the room without an engine.
struct Raw {
    // Declared above the client, which is constructed with a reference to it. Members are
    // destroyed in reverse order, so the listener is still there while the client closes.
    Heard heard;
    engine::RoomClient client{heard};
};

/// The server runs before the engine and outlives it, so that its clients close cleanly.
using WithServer = testing_support::LoopbackServer;

// The order of the bases keeps that rule: they are built left to right and destroyed right to
// left, so swapping them would take the server away under the engine. The raw clients are members
// and close before either base goes.
class RoomServiceTest : public WithServer, public testing_support::EngineTest {
protected:
    RoomServiceTest() : store_(content_.Root()) {
        Journal().clear();
        // crate has two takers of Hit, runner adds streamed movement and animation, and bare has
        // no NetworkView, so it cannot be made as a networked object. Tests ask for them by file
        // name alone: "crate" finds templates/net/crate.json.
        content_.Write("templates/net/crate.json", R"({"components": [{"type": "NetworkView"}, {"type": "Target"},
                                                                      {"type": "Second"}]})");
        content_.Write("templates/net/runner.json", R"({"components": [
            {"type": "NetworkView"}, {"type": "NetworkTransform", "snapDistance": 5}, {"type": "Animator"},
            {"type": "NetworkAnimator"}, {"type": "Target"}]})");
        content_.Write("templates/bare.json", R"({"components": [{"type": "Target"}]})");
        engine_.ProjectContext().Bind(store_);
        engine_.ProjectContext().Bind(Registry());
        rooms_ = &engine_.AddSystem<engine::RoomService>(engine_);
        rooms_->Settings() = Settings("engine");
        // The offline fixture further down leaves this call out, and its objects are then made
        // without any room.
        rooms_->SetServerConfigured(true);
    }

    // Serves the engine and the raw clients alike, so that all of them reach the same loopback
    // server and differ by nickname only.
    engine::ConnectSettings Settings(std::string nick) const {
        engine::ConnectSettings settings;
        settings.server = address;
        settings.nickName = std::move(nick);
        settings.timeoutSeconds = 120;  // the manual clock runs far ahead of the real one here
        return settings;
    }

    /// Runs frames, and services the raw clients, until the condition holds or a few real seconds pass.
    bool Until(const std::function<bool()>& done) {
        // The limit is real time, because the traffic needs real time while the frames push the
        // manual clock ahead much faster. The condition is tested once after each frame, so at
        // least one frame runs even when it holds already, and a condition that collects or clears
        // data does so once a frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            Frame();
            // A raw client has no engine to drive it, so it is serviced by hand, on the same
            // manual clock as the frame.
            for (Raw* raw : raws_) raw->client.Service(clock_.Now());
            if (done()) return true;
            // Leaves real time for the traffic between two frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    /// A few frames for what is not expected to arrive.
    void Settle(int frames = 30) {
        // Shows absence only as far as these frames reach. Where they can, the tests send a marker
        // call after the doubtful one and wait for that instead, since calls arrive in the order
        // they were sent.
        for (int i = 0; i < frames; ++i) {
            Frame();
            for (Raw* raw : raws_) raw->client.Service(clock_.Now());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void EngineCreates(const std::string& name, engine::protocol::RoomOptions options = {}) {
        // As the creator the engine is player 1 and the master client, so the first object it
        // makes has the id 10001. An ASSERT in a helper returns from the helper alone: the test is
        // marked as failed but goes on with its next line.
        ASSERT_TRUE(rooms_->ConnectUsingSettings());
        ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
        ASSERT_TRUE(rooms_->CreateRoom(name, options));
        ASSERT_TRUE(Until([&] { return rooms_->InRoom(); }));
    }
    void EngineJoins(const std::string& name) {
        // For a room that a raw client made before, whose host is then player 1. InRoom can hold
        // before OnJoinedRoom is raised, namely while the room's scene still loads, so returning
        // from here does not mean that the handlers have run.
        ASSERT_TRUE(rooms_->ConnectUsingSettings());
        ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
        ASSERT_TRUE(rooms_->JoinRoom(name));
        ASSERT_TRUE(Until([&] { return rooms_->InRoom(); }));
    }

    Raw& AddRaw(const std::string& nick) {
        // Held by pointer, so that the returned reference and the address kept in raws_ stay valid
        // when owned_ grows.
        auto& raw = *owned_.emplace_back(std::make_unique<Raw>());
        // Listed before it connects, because Until services only the clients in raws_ and the wait
        // for readiness below depends on that.
        raws_.push_back(&raw);
        // EXPECT is used here and in the helpers below because a failed ASSERT returns without a
        // value, which a function that returns a reference or an id cannot do.
        EXPECT_TRUE(raw.client.Connect(Settings(nick)));
        EXPECT_TRUE(Until([&] { return raw.client.IsConnectedAndReady(); }));
        return raw;
    }
    // Returns once the backlog is heard, so the lines then hold "joined", the replayed messages
    // and "replay done". Players are numbered as they come: with the engine as creator, the first
    // raw client is player 2 and the second is 3.
    Raw& RawJoins(const std::string& room, const std::string& nick) {
        Raw& raw = AddRaw(nick);
        EXPECT_TRUE(raw.client.JoinRoom(room));
        EXPECT_TRUE(Until([&] { return raw.heard.replayed; }));
        return raw;
    }
    Raw& RawCreates(const std::string& room, const std::string& nick, engine::protocol::RoomOptions options = {}) {
        Raw& raw = AddRaw(nick);
        EXPECT_TRUE(raw.client.CreateRoom(room, options));
        // A creator is told that the replay is done as well, though its room is new, so the same
        // wait serves here.
        EXPECT_TRUE(Until([&] { return raw.heard.replayed; }));
        return raw;
    }
    /// An object that a raw client makes, as the engine would.
    std::int64_t RawMakes(Raw& raw, const std::string& templateName, glm::vec2 position = {}) {
        engine::protocol::Instantiate object;
        // The client picks the id itself, without waiting for the server, so it can be returned at
        // once and used in the very next message.
        object.viewId = raw.client.AllocateViewId();
        object.templateName = templateName;
        object.position = position;
        EXPECT_TRUE(raw.client.SendInstantiate(object));
        return object.viewId;
    }
    static void RawCalls(Raw& raw, std::int64_t viewId, std::string method, CallTarget target, NetArray arguments) {
        // The message has one more field, left at its default here: the number of the player that
        // CallTarget::player addresses. Tests that need it fill in the whole message themselves.
        EXPECT_TRUE(raw.client.SendCall({viewId, std::move(method), target, std::move(arguments), false}));
    }

    engine::NetworkView& ViewOf(engine::SceneObject* object) {
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<engine::NetworkView>();
    }

    // Has to stay above store_, which is constructed from this folder's root.
    testing_support::ContentFolder content_;
    engine::AssetStore store_;
    engine::RoomService* rooms_ = nullptr;
    std::vector<std::unique_ptr<Raw>> owned_;
    // The list that Until and Settle walk; owned_ keeps the same clients alive.
    std::vector<Raw*> raws_;
};

// Compares whole lines, so looking for "crate hit 3 from 1" does not find "crate hit 3 from 1
// replayed".
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(RoomServiceTest, ObjectsMadeByNameReachTheRoomAndReplayInOrderToLateJoiners) {
    EngineCreates("yard");
    Raw& early = RawJoins("yard", "early");

    // No frame runs from here to the check of the journal, so both objects are complete when
    // Instantiate returns. Their "started" lines are missing there because Start comes with a
    // later frame.
    engine::SceneObject* crate = rooms_->Instantiate("crate", {1, 2}, 90, 0, {NetValue("red")});
    engine::SceneObject* runner = rooms_->Instantiate("runner", {3, 4});
    engine::NetworkView& crateView = ViewOf(crate);
    // Player 1's ids count up from 10001. Numbers below 10000 belong to views placed in scenes, so
    // the two kinds do not meet.
    EXPECT_EQ(crateView.ViewId(), 10001);
    EXPECT_EQ(ViewOf(runner).ViewId(), 10002);
    EXPECT_TRUE(crateView.IsMine());
    EXPECT_EQ(crateView.OwnerNumber(), 1);
    EXPECT_EQ(crateView.TemplateName(), "crate");
    EXPECT_EQ(crateView.InstantiationData(), NetArray{NetValue("red")});
    EXPECT_EQ(crate->Position(), glm::vec2(1, 2));
    EXPECT_FLOAT_EQ(crate->Rotation(), 90);
    // The view had its id before the object's components came alive; the creator is told after.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"crate created as 10001", "crate made by 1",
                                                   "runner created as 10002", "runner made by 1"}));
    EXPECT_EQ(rooms_->FindView(10001), &crateView);

    ASSERT_TRUE(Until([&] { return early.heard.made.size() == 2; }));
    EXPECT_EQ(early.heard.made[0].object.templateName, "crate");
    EXPECT_EQ(early.heard.made[0].object.data, NetArray{NetValue("red")});
    EXPECT_EQ(early.heard.made[0].creator, 1);
    EXPECT_FALSE(early.heard.made[0].replay);

    // The earlier client heard the same objects as live messages; this one gets them marked as
    // replayed. The backlog has ended when RawJoins returns, so the list can be compared as a
    // whole.
    Raw& late = RawJoins("yard", "late");
    EXPECT_EQ(late.heard.lines, (std::vector<std::string>{"joined", "made crate 10001 replayed",
                                                          "made runner 10002 replayed", "replay done"}));
}

TEST_F(RoomServiceTest, ACallReachesEveryComponentThatDeclaresItHiddenOrDisabled) {
    EngineCreates("yard");
    Raw& other = RawJoins("yard", "other");
    engine::SceneObject* crate = rooms_->Instantiate("crate", {});
    const std::int64_t id = ViewOf(crate).ViewId();
    ASSERT_TRUE(Until([&] { return !other.heard.made.empty(); }));
    // Hides the whole object and disables one of the two takers on top of that. Both still have to
    // run Hit, so neither state may be used to filter calls.
    crate->SetActive(false);
    crate->GetComponent<Second>()->SetEnabled(false);
    Journal().clear();

    RawCalls(other, id, "Hit", CallTarget::others, {NetValue(5)});
    // What does not fit is dropped with a warning: a wrong argument, a method no one takes, an unknown view.
    RawCalls(other, id, "Hit", CallTarget::others, {NetValue("five")});
    RawCalls(other, id, "Jump", CallTarget::others, {});
    RawCalls(other, 99999, "Hit", CallTarget::others, {NetValue(6)});
    // A sound call sent last is the marker: once "paint blue" is in the journal, the three unfit
    // calls before it have been dealt with, and the exact comparison shows that they left nothing
    // behind.
    RawCalls(other, id, "Paint", CallTarget::all, {NetValue("blue")});
    ASSERT_TRUE(Until([&] { return Contains(Journal(), "paint blue"); }));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"crate hit 5 from 2", "second hit 5", "paint blue"}));
}

TEST_F(RoomServiceTest, ObjectsThatAPeerCannotHaveMadeAreDroppedWithAWarning) {
    EngineCreates("yard");
    Raw& other = RawJoins("yard", "other");
    struct Case {
        const char* templateName;
        // The largest float is about 3.4e38, so 1e300 is far outside its range and -1e39 is just
        // past the other end.
        double rotation;
    };
    // A template without a view, a turn that no float holds.
    for (const Case& made : {Case{"bare", 0}, Case{"crate", 1e300}, Case{"crate", -1e39}}) {
        // Filled in by hand because RawMakes has no parameter for the rotation.
        engine::protocol::Instantiate object;
        object.viewId = other.client.AllocateViewId();
        object.templateName = made.templateName;
        object.rotation = made.rotation;
        ASSERT_TRUE(other.client.SendInstantiate(object));
        Settle(10);
        EXPECT_EQ(rooms_->FindView(object.viewId), nullptr) << made.templateName << " " << made.rotation;
    }
    // A sound object at the end shows that this peer is still listened to, so the three missing
    // views were refused and not lost with the connection.
    const std::int64_t sound = RawMakes(other, "crate");
    ASSERT_TRUE(Until([&] { return rooms_->FindView(sound) != nullptr; }));
}

TEST_F(RoomServiceTest, APeersNamesReachTheLogShortAndOnOneLine) {
    EngineCreates("yard");
    Raw& other = RawJoins("yard", "other");
    const std::int64_t id = ViewOf(rooms_->Instantiate("crate", {})).ViewId();
    ASSERT_TRUE(Until([&] { return !other.heard.made.empty(); }));
    std::vector<std::string> lines;
    // Collects warnings and anything more severe. The listener writes into the local vector
    // through a reference and must not outlive it.
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        if (level >= engine::LogLevel::warning) lines.emplace_back(line);
    });
    // Written out as it is, this name would split the warning in two, the second line looking like
    // an error of its own, and would add 100000 characters to the log.
    const std::string name = "Hit\n[error] forged " + std::string(100000, 'x');
    engine::protocol::Instantiate object;  // a template that is not here
    object.viewId = other.client.AllocateViewId();
    object.templateName = name;
    ASSERT_TRUE(other.client.SendInstantiate(object));
    RawCalls(other, object.viewId, name, CallTarget::others, {});  // no view
    RawCalls(other, id, name, CallTarget::others, {});             // no taker
    RawCalls(other, id, "Paint", CallTarget::others, {NetValue("marker")});
    // The result is kept and asserted only after the listener is removed: an ASSERT at this point
    // would leave the test with the listener still pointing at a vector that is gone.
    const bool done = Until([&] { return Contains(Journal(), "paint marker"); });
    engine::Log::RemoveListener(listener);
    ASSERT_TRUE(done);
    // One warning for each unfit message: the unknown template, the unknown view and the method
    // without a taker. The marker call adds none.
    EXPECT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) {
        // The name alone is over 100000 characters long, so a line below 300 shows that it was cut
        // and not merely freed of its line break.
        EXPECT_LT(line.size(), 300u);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line.substr(0, 80);
    }
}

TEST_F(RoomServiceTest, AHeldQueueKeepsWhatArrivesInOrderUntilItRunsAgain) {
    EngineCreates("yard");
    Raw& other = RawJoins("yard", "other");
    const std::int64_t id = ViewOf(rooms_->Instantiate("crate", {})).ViewId();
    ASSERT_TRUE(Until([&] { return !other.heard.made.empty(); }));
    Journal().clear();
    // Frames keep running while the queue is held, so the calls do arrive. They have to be kept
    // rather than run or dropped, and come out in the order they were sent.
    rooms_->SetMessageQueueRunning(false);
    RawCalls(other, id, "Paint", CallTarget::others, {NetValue("red")});
    RawCalls(other, id, "Paint", CallTarget::others, {NetValue("blue")});
    Settle(30);
    EXPECT_TRUE(Journal().empty());
    rooms_->SetMessageQueueRunning(true);
    ASSERT_TRUE(Until([&] { return Journal().size() == 2; }));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"paint red", "paint blue"}));
}

TEST_F(RoomServiceTest, BufferedCallsReplayAfterTheirObjectIsMadeAndBeforeItStarts) {
    Raw& host = RawCreates("cellar", "host");
    const std::int64_t id = RawMakes(host, "crate", {7, 8});
    RawCalls(host, id, "Hit", CallTarget::allBuffered, {NetValue(3)});
    RawCalls(host, id, "Hit", CallTarget::all, {NetValue(4)});  // not kept
    // Owner 0 is the room itself: the view then counts as a room object, and the master client,
    // here the host, controls it.
    ASSERT_TRUE(host.client.SendTransferOwnership(id, 0));
    // Gives the server time to take all of this in before the engine connects, so that the engine
    // meets it as a backlog and not as live traffic.
    Settle(5);

    EngineJoins("cellar");
    // Start comes last in the sequence, so waiting for it means that the earlier lines are all
    // there. Hit 3 gives two lines because crate has two takers; Hit 4 went out live, before the
    // engine came, and is absent.
    ASSERT_TRUE(Until([&] { return Contains(Journal(), "crate started"); }));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"crate created as 10001", "crate made by 1",
                                                   "crate hit 3 from 1 replayed", "second hit 3", "crate started"}));
    engine::NetworkView* view = rooms_->FindView(id);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Owner().Position(), glm::vec2(7, 8));
    EXPECT_EQ(view->CreatorNumber(), 1);
    EXPECT_EQ(view->OwnerNumber(), 0);
    EXPECT_TRUE(view->IsRoomObject());
    EXPECT_FALSE(view->IsMine());  // the room's, so the master's

    // A live call is told apart from a replay.
    Journal().clear();
    RawCalls(host, id, "Hit", CallTarget::others, {NetValue(1)});
    ASSERT_TRUE(Until([&] { return !Journal().empty(); }));
    EXPECT_EQ(Journal().front(), "crate hit 1 from 1");
}

TEST_F(RoomServiceTest, AnObjectMadeHiddenStillTakesItsReplayedCalls) {
    // Written after the store was bound to the folder, and found all the same. The object stays
    // hidden, so the test waits for the replayed hit and not for a "started" line.
    content_.Write("templates/net/ghost.json", R"({"active": false, "components": [{"type": "NetworkView"},
                                                                                   {"type": "Target"}]})");
    Raw& host = RawCreates("cellar", "host");
    const std::int64_t id = RawMakes(host, "ghost");
    RawCalls(host, id, "Hit", CallTarget::allBuffered, {NetValue(3)});
    Settle(5);

    EngineJoins("cellar");
    ASSERT_TRUE(Until([&] { return Contains(Journal(), "ghost hit 3 from 1 replayed"); }));
    ASSERT_NE(rooms_->FindView(id), nullptr);
    EXPECT_FALSE(rooms_->FindView(id)->Owner().ActiveInHierarchy());
}

TEST_F(RoomServiceTest, ASupersedingCallLeavesOnlyTheLatestForLaterJoiners) {
    EngineCreates("yard");
    engine::NetworkView& view = ViewOf(rooms_->Instantiate("crate", {}));
    Journal().clear();
    view.CallSuperseding("Paint", std::string("red"));
    // Placed between the two paints on purpose. In the replay the surviving paint follows this
    // hit, so it takes the place of the latest call and not that of the first.
    view.Call("Hit", CallTarget::allBuffered, 2);
    view.CallSuperseding("Paint", std::string("blue"));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"paint red", "crate hit 2 from 1", "second hit 2", "paint blue"}));
    Settle(10);  // the latest paint goes with the network tick

    Raw& late = RawJoins("yard", "late");
    EXPECT_EQ(late.heard.lines,
              (std::vector<std::string>{"joined", "made crate 10001 replayed", "call Hit 2 from 1 replayed",
                                        "call Paint \"blue\" from 1 replayed", "replay done"}));
}

TEST_F(RoomServiceTest, LatestCallsRunHereAtOnceAndTheOthersHearTheTicksLastBeforeTheViewGoes) {
    EngineCreates("yard");
    Raw& other = RawJoins("yard", "other");
    engine::NetworkView& view = ViewOf(rooms_->Instantiate("crate", {}));
    Settle(10);
    Journal().clear();
    // Remembers how many lines there were, so that heardSince returns only those that follow. The
    // lines before belong to the joining and the creation.
    const std::size_t heard = other.heard.lines.size();
    const auto heardSince = [&] {
        return std::vector<std::string>(other.heard.lines.begin() + static_cast<std::ptrdiff_t>(heard),
                                        other.heard.lines.end());
    };
    // All three run here within the same frame, one after the other. The other player hears one
    // call for the three, with the last colour.
    for (const char* colour : {"red", "green", "blue"}) view.CallLatest("Paint", std::string(colour));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"paint red", "paint green", "paint blue"}));
    ASSERT_TRUE(Until([&] { return !heardSince().empty(); }));
    // Further frames after the first line, in which red or green would still turn up if they had
    // only been delayed.
    Settle(10);
    EXPECT_EQ(heardSince(), (std::vector<std::string>{"call Paint \"blue\" from 1"}));

    // What waits goes before the view's destruction.
    view.CallLatest("Paint", std::string("grey"));
    rooms_->Destroy(view);
    ASSERT_TRUE(Until([&] { return heardSince().size() >= 3; }));
    // Index 0 is the earlier blue. Grey has to stand right behind it, ahead of the destruction
    // that makes the third line.
    EXPECT_EQ(heardSince()[1], "call Paint \"grey\" from 1");
}

TEST_F(RoomServiceTest, OwnCallsRunAtOnceAndReentrantlyAndTheOthersHearThemInOrder) {
    EngineCreates("yard");
    Raw& other = RawJoins("yard", "other");
    engine::NetworkView& view = ViewOf(rooms_->Instantiate("crate", {}));
    Journal().clear();

    // Each handler calls the next depth from inside itself. The message of a call therefore has to
    // leave before its own handler runs here; sent afterwards, the other player would hear 0, 1, 2
    // instead of 2, 1, 0.
    view.Call("Nest", CallTarget::all, 2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"nest 2 from 1", "nest 1 from 1", "nest 0 from 1"}));
    view.Call("Paint", CallTarget::others, std::string("green"));  // not run here
    EXPECT_EQ(Journal().size(), 3u);

    ASSERT_TRUE(Until([&] { return other.heard.calls.size() == 4; }));
    // The wait above saw four calls and each of them added a line, so stepping back four stays
    // within the list.
    std::vector<std::string> heard(other.heard.lines.end() - 4, other.heard.lines.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"call Nest 2 from 1", "call Nest 1 from 1", "call Nest 0 from 1",
                                               "call Paint \"green\" from 1"}));
}

TEST_F(RoomServiceTest, CallsToTheMasterRunOnTheMasterOnly) {
    EngineCreates("yard");
    Raw& other = RawJoins("yard", "other");
    engine::NetworkView& view = ViewOf(rooms_->Instantiate("crate", {}));
    ASSERT_TRUE(Until([&] { return !other.heard.made.empty(); }));
    Journal().clear();

    // The master's own call to the master is not sent: it runs here, at once.
    view.Call("Hit", CallTarget::master, 9);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"crate hit 9 from 1", "second hit 9"}));
    // Follows the master's own Hit as a marker: had that call been sent, the other client would
    // hold two calls, with Hit ahead of Paint.
    view.Call("Paint", CallTarget::others, std::string("marker"));
    RawCalls(other, view.ViewId(), "Hit", CallTarget::master, {NetValue(4)});
    ASSERT_TRUE(Until([&] { return Contains(Journal(), "crate hit 4 from 2"); }));
    ASSERT_TRUE(Until([&] { return !other.heard.calls.empty(); }));
    EXPECT_EQ(other.heard.calls.size(), 1u);
    EXPECT_EQ(other.heard.calls[0].method, "Paint");

    // Once the master is another, a call to the master goes there and does not run here.
    rooms_->LeaveRoom(false);
    // The room lives on with the other client, which becomes its master. Leaving with false gives
    // up the engine's place, so it comes back as player 3, the sender named at the end of this
    // test.
    ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady() && other.client.IsMasterClient(); }));
    ASSERT_TRUE(rooms_->JoinRoom("yard"));
    ASSERT_TRUE(Until([&] { return rooms_->InRoom(); }));
    const std::int64_t id = RawMakes(other, "crate");
    ASSERT_TRUE(Until([&] { return rooms_->FindView(id) != nullptr; }));
    Journal().clear();
    // Drops the earlier Paint, which would satisfy the wait below at once.
    other.heard.calls.clear();
    rooms_->FindView(id)->Call("Hit", CallTarget::master, 6);
    EXPECT_TRUE(Journal().empty());
    ASSERT_TRUE(Until([&] { return !other.heard.calls.empty(); }));
    EXPECT_EQ(other.heard.lines.back(), "call Hit 6 from 3");
}

TEST_F(RoomServiceTest, ACallToOnePlayerReachesThatPlayerAloneAndToItselfRunsOnlyHere) {
    EngineCreates("yard");
    Raw& second = RawJoins("yard", "second");
    Raw& third = RawJoins("yard", "third");
    engine::NetworkView& view = ViewOf(rooms_->Instantiate("crate", {}));
    ASSERT_TRUE(Until([&] { return !second.heard.made.empty() && !third.heard.made.empty(); }));
    Journal().clear();

    // Player 3 is the client named third, since numbers follow the order of joining. Nothing runs
    // here because the call names someone else.
    view.CallTo(3, "Paint", std::string("red"));
    EXPECT_TRUE(Journal().empty());
    view.CallTo(1, "Hit", 4);  // this client itself: run here at once, not sent
    EXPECT_EQ(Journal(), (std::vector<std::string>{"crate hit 4 from 1", "second hit 4"}));
    view.CallTo(9, "Paint", std::string("nobody"));  // no such player: the server drops it
    view.Call("Paint", CallTarget::others, std::string("marker"));
    // The third client gets red and the marker, the second the marker alone. The frames after this
    // wait leave room for a stray extra call before the lists are compared.
    ASSERT_TRUE(Until([&] { return second.heard.calls.size() == 1 && third.heard.calls.size() == 2; }));
    Settle();
    EXPECT_EQ(std::vector<std::string>(third.heard.lines.end() - 2, third.heard.lines.end()),
              (std::vector<std::string>{"call Paint \"red\" from 1", "call Paint \"marker\" from 1"}));
    ASSERT_EQ(second.heard.calls.size(), 1u);
    EXPECT_EQ(second.heard.lines.back(), "call Paint \"marker\" from 1");
    EXPECT_EQ(third.heard.calls.size(), 2u);

    // A peer's call to this client arrives here as any other.
    RawCalls(second, view.ViewId(), "Hit", CallTarget::player, {NetValue(6)});  // names player 0: nowhere
    // Written out in full to name player 1, the engine. It leaves after the call that names
    // nobody, so once hit 7 is here a delivered hit 6 would be in the journal too.
    EXPECT_TRUE(second.client.SendCall({view.ViewId(), "Hit", CallTarget::player, {NetValue(7)}, false, 1}));
    ASSERT_TRUE(Until([&] { return Contains(Journal(), "crate hit 7 from 2"); }));
    EXPECT_FALSE(Contains(Journal(), "crate hit 6 from 2"));
    EXPECT_EQ(third.heard.calls.size(), 2u);
}

TEST_F(RoomServiceTest, DestroyingTwiceOrAfterTheServerIsNoFault) {
    engine::protocol::RoomOptions options;
    // Makes the server destroy a leaver's objects as well, so that in the second half of the test
    // both the server and the game's handler want the same object gone.
    options.cleanupCacheOnLeave = true;
    EngineCreates("yard", options);
    Raw& other = RawJoins("yard", "other");
    engine::SceneObject* crate = rooms_->Instantiate("crate", {});
    engine::NetworkView& view = ViewOf(crate);
    const std::int64_t id = view.ViewId();
    // Asks three times for the same end, twice by the view and once by the object. No frame runs
    // in between, so both references still hold, and the peer must hear of one destruction only.
    rooms_->Destroy(view);
    rooms_->Destroy(view);
    rooms_->Destroy(*crate);
    EXPECT_TRUE(crate->Destroying());
    Settle(5);
    EXPECT_EQ(rooms_->FindView(id), nullptr);
    RawCalls(other, id, "Paint", CallTarget::others, {NetValue("marker")});  // a call just after the end
    ASSERT_TRUE(Until([&] { return !other.heard.destroyed.empty(); }));
    Settle(10);
    EXPECT_EQ(other.heard.destroyed, std::vector<std::int64_t>{id});

    // A leaver's object: the game destroys it as the player goes, and so does the server.
    const std::int64_t theirs = RawMakes(other, "crate");
    ASSERT_TRUE(Until([&] { return rooms_->FindView(theirs) != nullptr; }));
    // A Ref turns false when its object is gone, which lets the test wait for the end of an object
    // that it does not destroy itself.
    engine::Ref<engine::SceneObject> copy = rooms_->FindView(theirs)->Owner();
    EXPECT_FALSE(rooms_->FindView(theirs)->IsMine());
    // The game keeps the player's character as its tag object and destroys it when the player leaves.
    rooms_->FindPlayer(2)->tagObject = copy;
    struct Leaving {
        engine::RoomService* rooms;
        void Left(const engine::NetPlayer& player) {
            if (player.tagObject) rooms->Destroy(*player.tagObject);
        }
    };
    auto leaving = std::make_unique<Leaving>(Leaving{rooms_});
    rooms_->OnPlayerLeftRoom.Add(leaving.get(), &Leaving::Left);
    other.client.LeaveRoom(false);
    ASSERT_TRUE(Until([&] { return !copy; }));
    Settle(10);
    EXPECT_EQ(rooms_->FindView(theirs), nullptr);
    // The handler was added with a pointer to a local object that ends with the test, while the
    // service lives on in the fixture.
    rooms_->OnPlayerLeftRoom.Remove(leaving.get(), &Leaving::Left);
}

TEST_F(RoomServiceTest, AHandlerThatDisconnectsLeavesTheLaterHandlersASoundPlayer) {
    EngineCreates("yard");
    struct Watch {
        engine::RoomService* rooms;
        std::vector<std::string> heard;
        void Quit(const engine::NetPlayer&) { rooms->Disconnect(); }
        void Note(const engine::NetPlayer& player) { heard.push_back(player.nickName); }
    } watch{rooms_, {}};
    // Added before Note, so Note runs when the connection has already been closed. It reads the
    // nickname of the player it was handed, which therefore may not be cleared together with the
    // room.
    rooms_->OnPlayerEnteredRoom.Add(&watch, &Watch::Quit);
    rooms_->OnPlayerEnteredRoom.Add(&watch, &Watch::Note);
    RawJoins("yard", "other");
    ASSERT_TRUE(Until([&] { return !watch.heard.empty(); }));
    EXPECT_EQ(watch.heard, std::vector<std::string>{"other"});
    EXPECT_FALSE(rooms_->IsConnected());
    rooms_->OnPlayerEnteredRoom.Remove(&watch, &Watch::Note);
    rooms_->OnPlayerEnteredRoom.Remove(&watch, &Watch::Quit);

    // The same for the components of a new object, told of its creator one after the other.
    content_.Write("templates/net/quitter.json", R"({"components": [{"type": "NetworkView"}, {"type": "Quitter"},
                                                                      {"type": "Target"}]})");
    // Connects afresh after the disconnect above. In the new template Target stands after Quitter,
    // so its "made by" line can only be written once the connection has ended.
    EngineCreates("porch");
    Raw& other = RawJoins("porch", "again");
    RawMakes(other, "quitter");
    ASSERT_TRUE(Until([&] { return Contains(Journal(), "quitter made by 2"); }));
    EXPECT_FALSE(rooms_->IsConnected());
}

TEST_F(RoomServiceTest, ARejoinerKeepsItsObjectsWithoutCopies) {
    engine::protocol::RoomOptions options;
    // With these options the engine's place and its objects stay in the room while it is away, so
    // it can come back as the same player.
    options.playerTtl = -1;
    options.cleanupCacheOnLeave = false;
    EngineCreates("yard", options);
    Raw& other = RawJoins("yard", "other");
    engine::NetworkView& view = ViewOf(rooms_->Instantiate("crate", {}));
    ASSERT_TRUE(rooms_->LeaveRoom(true));
    ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady() && other.client.IsMasterClient(); }));
    ASSERT_TRUE(rooms_->RejoinRoom("yard"));
    ASSERT_TRUE(Until([&] { return rooms_->InRoom(); }));
    Settle(5);
    std::size_t crates = 0;
    // Adds one for each root object of that name. The room replays the creation of an object that
    // is still here, and a count of 2 would mean that the replay had made a second copy.
    for (std::size_t i = 0; i < scene_->RootCount(); ++i) crates += scene_->Root(i).Name() == "crate";
    EXPECT_EQ(crates, 1u);
    EXPECT_EQ(rooms_->FindView(view.ViewId()), &view);
    EXPECT_TRUE(view.IsMine());
    // The numbering goes on where it stopped. Had it begun again, the new crate would have got
    // 10001, which the first one still holds.
    EXPECT_EQ(ViewOf(rooms_->Instantiate("crate", {})).ViewId(), view.ViewId() + 1);
}

TEST_F(RoomServiceTest, ARejoinerDropsTheCopiesThatTheRoomNoLongerHas) {
    engine::protocol::RoomOptions options;
    options.playerTtl = -1;
    options.cleanupCacheOnLeave = false;
    EngineCreates("yard", options);
    Raw& other = RawJoins("yard", "other");
    // Three crates for three fates: the first is destroyed while the engine is away, the second is
    // replaced under its own id, and the third is left alone.
    const std::int64_t gone = RawMakes(other, "crate");
    const std::int64_t reused = RawMakes(other, "crate");
    const std::int64_t kept = RawMakes(other, "crate");
    ASSERT_TRUE(Until([&] { return rooms_->FindView(kept) != nullptr; }));
    engine::Ref<engine::SceneObject> goneCopy = rooms_->FindView(gone)->Owner();
    engine::Ref<engine::SceneObject> keptCopy = rooms_->FindView(kept)->Owner();
    ASSERT_TRUE(rooms_->LeaveRoom(true));
    ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady() && other.client.IsMasterClient(); }));

    // While this client is away, one object goes and another takes the id of a second one.
    ASSERT_TRUE(other.client.SendDestroy(gone));
    ASSERT_TRUE(other.client.SendDestroy(reused));
    engine::protocol::Instantiate runner;
    runner.viewId = reused;
    runner.templateName = "runner";
    ASSERT_TRUE(other.client.SendInstantiate(runner));
    Settle(5);
    // On the way back the engine has to compare its copies with what the room holds. Matching ids
    // are not enough: the reused id would keep the old crate, although the room now has a runner
    // there.
    ASSERT_TRUE(rooms_->RejoinRoom("yard"));
    ASSERT_TRUE(Until([&] { return rooms_->InRoom(); }));
    Settle(5);
    EXPECT_FALSE(goneCopy);
    EXPECT_EQ(rooms_->FindView(gone), nullptr);
    ASSERT_NE(rooms_->FindView(reused), nullptr);
    EXPECT_EQ(rooms_->FindView(reused)->TemplateName(), "runner");
    EXPECT_TRUE(keptCopy);
    EXPECT_EQ(rooms_->FindView(kept), &*keptCopy->GetComponent<engine::NetworkView>());
    std::size_t crates = 0;
    for (std::size_t i = 0; i < scene_->RootCount(); ++i) crates += scene_->Root(i).Name() == "crate";
    // Of the three crates one is left, as one was destroyed and one is now a runner.
    EXPECT_EQ(crates, 1u);
}

TEST_F(RoomServiceTest, AnObjectMadeAsTheRoomIsCreatedStays) {
    struct Maker {
        engine::RoomService* rooms;
        engine::Ref<engine::SceneObject> made;
        // Runs while the service is still announcing its new room. Clearing out old views at the
        // wrong moment would take this object along, and the Ref checked below would be empty.
        void Created() { made = rooms->Instantiate("crate", {}); }
    } maker{rooms_, {}};
    rooms_->OnCreatedRoom.Add(&maker, &Maker::Created);
    EngineCreates("yard");
    Settle(5);
    rooms_->OnCreatedRoom.Remove(&maker, &Maker::Created);
    ASSERT_TRUE(maker.made);
    EXPECT_EQ(ViewOf(maker.made.Get()).ViewId(), 10001);
}

TEST_F(RoomServiceTest, GivingAnObjectAwayFlipsWhoseItIs) {
    EngineCreates("yard");
    Raw& other = RawJoins("yard", "other");
    engine::NetworkView& view = ViewOf(rooms_->Instantiate("crate", {}));
    EXPECT_TRUE(view.IsMine());
    // The change holds here at once, without waiting for the server, as no frame runs before the
    // next two checks.
    view.TransferOwnership(2);
    EXPECT_FALSE(view.IsMine());
    EXPECT_EQ(view.ControllerNumber(), 2);
    ASSERT_TRUE(Until([&] { return Contains(other.heard.lines, "owner of 10001 is 2"); }));

    ASSERT_TRUE(other.client.SendTransferOwnership(view.ViewId(), 1));
    // In this direction the change comes from the other player, so it needs frames to arrive.
    ASSERT_TRUE(Until([&] { return view.IsMine(); }));
    EXPECT_EQ(view.OwnerNumber(), 1);

    // An owner who leaves hands the object's control to the master client until it is back.
    const std::int64_t id = RawMakes(other, "crate");
    ASSERT_TRUE(Until([&] { return rooms_->FindView(id) != nullptr; }));
    EXPECT_FALSE(rooms_->FindView(id)->IsMine());
}

TEST_F(RoomServiceTest, AScenePlacedViewTakesTheOwnerThatTheRoomKeepsForItsId) {
    EngineCreates("yard");
    Raw& other = RawJoins("yard", "other");
    engine::TemplateBuilder builder(store_, Registry());
    // Builds the door as an entry of a scene, with an id written in the data instead of one given
    // out at run time.
    auto place = [&](bool shown) -> engine::NetworkView& {
        const auto door = nlohmann::json{
            {"name", "Door"}, {"active", shown}, {"components", {{{"type", "NetworkView"}, {"viewId", 42}}}}};
        return *builder.InstantiateEntry(door, "scenes/test.json", "Door", *scene_).GetComponent<engine::NetworkView>();
    };
    engine::NetworkView& door = place(true);
    door.TransferOwnership(2);
    ASSERT_TRUE(Until([&] { return Contains(other.heard.lines, "owner of 42 is 2"); }));
    Settle(5);

    // The scene comes again, its door shown or hidden: the door is the player's still, as for a late joiner.
    engine::Ref<engine::SceneObject> last = door.Owner();
    for (const bool shown : {true, false}) {
        last->Destroy();
        // A frame in between lets the old door go, so that its id is free when the new one claims
        // it.
        Frame();
        engine::NetworkView& again = place(shown);
        last = again.Owner();
        ASSERT_EQ(rooms_->FindView(42), &again);
        // No one has told this new view about its owner: it has to ask the service what the room
        // last said about id 42.
        EXPECT_EQ(again.OwnerNumber(), 2) << shown;
    }
    // This client was not there for the transfer, so the line shows that the room itself remembers
    // the owner of a scene view.
    Raw& late = RawJoins("yard", "late");
    EXPECT_TRUE(Contains(late.heard.lines, "owner of 42 is 2"));
}

TEST_F(RoomServiceTest, RemoteCopiesFollowTheStreamedPlaceFacingAndAnimator) {
    EngineCreates("yard");
    Raw& other = RawJoins("yard", "other");
    const std::int64_t id = RawMakes(other, "runner");
    ASSERT_TRUE(Until([&] { return rooms_->FindView(id) != nullptr; }));
    engine::SceneObject& copy = rooms_->FindView(id)->Owner();
    auto& animator = *copy.GetComponent<engine::Animator>();

    // Builds one message with one entry, the view id followed by its state. A state lists
    // position, a second value held at 0.0 here, facing, animator parameters and triggers, in that
    // order.
    auto stream = [&](glm::vec2 position, int facing, NetDict parameters, NetArray triggers) {
        NetArray state{NetValue(position), NetValue(0.0), NetValue(facing), NetValue(std::move(parameters)),
                       NetValue(std::move(triggers))};
        other.client.SendStream({NetValue(NetArray{NetValue(id), NetValue(std::move(state))})});
    };
    stream({1, 0}, -1, {{"Speed", NetValue(2.5)}, {"Armed", NetValue(true)}, {"Ammo", NetValue(3)}},
           {NetValue("Fire")});
    ASSERT_TRUE(Until([&] { return copy.Position() == glm::vec2(1, 0); }));  // the first state is taken at once
    // Facing -1 shows as a mirrored copy, with the horizontal scale below zero.
    EXPECT_LT(copy.LocalScale().x, 0);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.5f);
    EXPECT_TRUE(animator.GetBool("Armed"));
    EXPECT_EQ(animator.GetInt("Ammo"), 3);
    EXPECT_TRUE(animator.Parameters().at("Fire").flag);

    // A step within reach is walked, arriving about as the next state is due; a still copy stays put.
    stream({2, 0}, 1, {}, {});
    // The step is 1 unit, well within the template's snapDistance of 5, so the copy is caught on
    // its way between 1 and 2.
    ASSERT_TRUE(Until([&] { return copy.Position().x > 1; }));
    EXPECT_LT(copy.Position().x, 2);
    EXPECT_GT(copy.LocalScale().x, 0);
    // Two of the tenth-of-a-second ticks, enough for the walk to have ended.
    Advance(0.2);
    EXPECT_EQ(copy.Position(), glm::vec2(2, 0));
    stream({2, 0}, 1, {}, {});
    Settle(20);
    EXPECT_EQ(copy.Position(), glm::vec2(2, 0));
    // Far off: a jump.
    stream({40, 0}, 1, {}, {});
    // From 2 to 40 is 38 units, beyond the snapDistance of 5.
    ASSERT_TRUE(Until([&] { return copy.Position() == glm::vec2(40, 0); }));

    // The engine's own object streams its state, a trigger once.
    engine::SceneObject* mine = rooms_->Instantiate("runner", {});
    const std::int64_t mineId = ViewOf(mine).ViewId();
    mine->SetPosition({3, 4});
    mine->SetLocalScale({-1, 1});
    auto& own = *mine->GetComponent<engine::Animator>();
    own.SetFloat("Speed", 1.5f);
    own.SetTrigger("Jump");
    std::vector<NetArray> states;
    // Keeps the states of the engine's own object only and empties the list after reading, so that
    // none is taken twice. Two are wanted: the first carries the trigger, the second must not.
    ASSERT_TRUE(Until([&] {
        for (const auto& streamed : other.heard.streams)
            for (const NetValue& entry : streamed.entries)
                if ((*entry.AsArray())[0] == NetValue(mineId)) states.push_back(*(*entry.AsArray())[1].AsArray());
        other.heard.streams.clear();
        return states.size() >= 2;
    }));
    // Ten ticks a second while it moves; standing still, about one, and at once again for a newcomer.
    const auto ticks = [&] {
        // Counts the entries since the last call and empties the list, so a call whose result is
        // ignored merely starts a new count.
        std::size_t heard = 0;
        for (const auto& streamed : other.heard.streams)
            for (const NetValue& entry : streamed.entries) heard += (*entry.AsArray())[0] == NetValue(mineId);
        other.heard.streams.clear();
        return heard;
    };
    ticks();
    for (int frame = 0; frame < 60; ++frame) {
        // Moves a little every frame, so that no tick finds the object still. Sixty frames are
        // about one second here, which gives ten states, give or take one for where the ticks
        // fall.
        mine->SetPosition({3 + 0.01f * static_cast<float>(frame), 4});
        Settle(1);
    }
    std::size_t heard = ticks();
    EXPECT_GE(heard, 9u);
    EXPECT_LE(heard, 11u);
    mine->SetPosition({3, 4});
    Settle(10);
    // Throws away the states of the step back to its old place, so that the next count covers an
    // object at rest.
    ticks();
    Settle(60);
    heard = ticks();
    EXPECT_GE(heard, 1u);
    EXPECT_LE(heard, 2u);
    // At ten ticks a second, 1000 quiet ticks are about 100 seconds. No repeat falls due within
    // this test, so the state that is heard after the next player joins is sent on account of that
    // player.
    rooms_->SetQuietTicks(1000);
    Settle(30);
    EXPECT_EQ(ticks(), 0u);
    RawJoins("yard", "late");
    EXPECT_TRUE(Until([&] { return ticks() > 0; }));

    ASSERT_EQ(states[0].size(), 5u);
    EXPECT_EQ(states[0][0], NetValue(glm::vec2(3, 4)));
    EXPECT_EQ(states[0][2], NetValue(-1));
    // Only the parameter that was set is sent. The trigger is not among the parameters but in a
    // list of its own, which is empty again in the second state.
    EXPECT_EQ(states[0][3], NetValue(NetDict{{"Speed", NetValue(1.5)}}));
    EXPECT_EQ(states[0][4], NetValue(NetArray{NetValue("Jump")}));
    EXPECT_EQ(states[1][4], NetValue(NetArray{}));

    // State from a player who does not control the object is not taken.
    other.client.SendStream(
        {NetValue(NetArray{NetValue(mineId), NetValue(NetArray{NetValue(glm::vec2(9, 9)), NetValue(0.0), NetValue(1),
                                                               NetValue(NetDict{}), NetValue(NetArray{})})})});
    Settle(20);
    EXPECT_EQ(mine->Position(), glm::vec2(3, 4));
}

TEST_F(RoomServiceTest, AStillObjectDrivenAgainAfterAnotherPlayerDroveItStreamsItsStateAtOnce) {
    EngineCreates("yard");
    Raw& other = RawJoins("yard", "other");
    engine::SceneObject* runner = rooms_->Instantiate("runner", {3, 4});
    engine::NetworkView& view = ViewOf(runner);
    // Empties the list as it reads, so each call answers for the time since the last one.
    const auto heardOwn = [&] {
        bool heard = false;
        for (const auto& streamed : other.heard.streams)
            for (const NetValue& entry : streamed.entries)
                heard = heard || (*entry.AsArray())[0] == NetValue(view.ViewId());
        other.heard.streams.clear();
        return heard;
    };
    ASSERT_TRUE(Until(heardOwn));
    rooms_->SetQuietTicks(1000);  // from here on a still object is never repeated for its own sake
    Settle(20);
    EXPECT_FALSE(heardOwn());

    // The other player drives it for a while and hands it back: what the room last heard is theirs.
    view.TransferOwnership(2);
    ASSERT_TRUE(
        Until([&] { return Contains(other.heard.lines, "owner of " + std::to_string(view.ViewId()) + " is 2"); }));
    Settle(20);
    ASSERT_TRUE(other.client.SendTransferOwnership(view.ViewId(), 1));
    ASSERT_TRUE(Until([&] { return view.IsMine(); }));
    // The object has not moved and a repeat is far off, so it is the regained control that has to
    // bring this state.
    EXPECT_TRUE(Until(heardOwn));
}

/// Scenes that take a few frames to build, each with a floor that notes when it starts.
class SceneSyncTest : public RoomServiceTest {
protected:
    SceneSyncTest() {
        engine_.Scenes().SetBuilder([this](engine::Scene& scene, engine::SceneLoad&) -> engine::Task<> {
            // Counted before the first wait, so the number covers builds that have begun and not
            // only those that are complete.
            ++builds_;
            // The two waits leave a span in which the scene is loading but not yet live, and the
            // tests below act within it. The floor is made last, so finding it means that the
            // build ran to its end.
            co_await engine::NextFrame();
            co_await engine::NextFrame();
            scene.CreateObject("Floor");
        });
        rooms_->SetAutomaticallySyncScene(true);
        rooms_->OnJoinedRoom.Add(this, &SceneSyncTest::Joined);
    }
    // The handler was added with a pointer to this object. This destructor runs before those of
    // the fixtures that hold the service, so the service is still there to take it off.
    ~SceneSyncTest() override { rooms_->OnJoinedRoom.Remove(this, &SceneSyncTest::Joined); }

    void Joined() {
        engine::Scene* scene = engine_.Scenes().ActiveScene();
        // Notes the state of the scene at the moment the room is announced. "(none)" would mean
        // that the announcement came too early, and the field stays empty until the handler has
        // run.
        joinedIn_ = scene && scene->IsLive() && scene->Find("Floor") ? scene->Name() : "(none)";
    }

    int builds_ = 0;
    std::string joinedIn_;
};

TEST_F(SceneSyncTest, TheCreatorHearsOfItsRoomOnceItsSceneIsUpAndTheOthersFollow) {
    ASSERT_TRUE(rooms_->ConnectUsingSettings());
    ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
    ASSERT_TRUE(rooms_->CreateRoom("sync", {}));
    // Asked for straight after CreateRoom, with no frame in between, so the request comes before
    // the server's answer. OnJoinedRoom then has to wait for Arena.
    rooms_->LoadScene("Arena");
    ASSERT_TRUE(Until([&] { return !joinedIn_.empty(); }));
    EXPECT_EQ(joinedIn_, "Arena");

    Raw& other = RawJoins("sync", "other");
    // The scene travels as an ordinary room property, so a client that joins later gets it with
    // the room.
    EXPECT_EQ(other.client.CurrentRoom()->properties.at("@scene"), NetValue("Arena"));
    rooms_->LoadScene("Cellar");
    ASSERT_TRUE(Until([&] { return Contains(other.heard.lines, "room @scene = \"Cellar\""); }));
    // One build for each scene: the engine must not load a second time when its own change is
    // reported to the room.
    EXPECT_EQ(builds_, 2);
}

TEST_F(SceneSyncTest, AnObjectMadeAsTheNextSceneStartsLoadingGoesIntoIt) {
    EngineCreates("sync");
    rooms_->LoadScene("Arena");
    ASSERT_TRUE(Until([&] { return engine_.Scenes().Find("Arena") && engine_.Scenes().Find("Arena")->IsLive(); }));
    Raw& other = RawJoins("sync", "other");

    rooms_->LoadScene("Cellar");
    // No frame has run since LoadScene, so Cellar has only been asked for. An object put into
    // Arena now would vanish with it.
    engine::Ref<engine::SceneObject> crate = rooms_->Instantiate("crate", {});
    ASSERT_TRUE(Until([&] { return engine_.Scenes().Find("Cellar") && engine_.Scenes().Find("Cellar")->IsLive(); }));
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->GetScene().Name(), "Cellar");
    ASSERT_TRUE(Until([&] { return !other.heard.made.empty(); }));
}

TEST_F(SceneSyncTest, AJoinerLoadsTheRoomsSceneBeforeItsObjectsUnlessItIsThereAlready) {
    Raw& host = RawCreates("sync", "host");
    // The raw host has no engine to load scenes, so it sets by hand the property that LoadScene
    // would set.
    ASSERT_TRUE(host.client.SetRoomProperties({{"@scene", NetValue("Arena")}}));
    const std::int64_t id = RawMakes(host, "crate");
    RawCalls(host, id, "Hit", CallTarget::allBuffered, {NetValue(3)});
    Settle(5);

    EngineJoins("sync");
    ASSERT_TRUE(Until([&] { return Contains(Journal(), "crate started"); }));
    EXPECT_EQ(joinedIn_, "Arena");
    // The same sequence as in a room without a scene: the backlog is held until Arena is up and
    // then runs in its usual order.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"crate created as 10001", "crate made by 1",
                                                   "crate hit 3 from 1 replayed", "second hit 3", "crate started"}));
    EXPECT_EQ(rooms_->FindView(id)->Owner().GetScene().Name(), "Arena");
    EXPECT_EQ(builds_, 1);

    // Back into the same room with the scene still up: nothing is loaded again.
    engine::Ref<engine::Scene> arena = engine_.Scenes().Find("Arena");
    rooms_->LeaveRoom(false);
    ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
    // Emptied so that the wait below is for the second join and does not pass on the result of the
    // first.
    joinedIn_.clear();
    ASSERT_TRUE(rooms_->JoinRoom("sync"));
    ASSERT_TRUE(Until([&] { return !joinedIn_.empty(); }));
    EXPECT_EQ(builds_, 1);
    // The count shows that no build began, and this shows that the scene kept is the very one from
    // before.
    EXPECT_TRUE(arena);
}

TEST_F(SceneSyncTest, ADisconnectWhileTheRoomsSceneLoadsEndsTheReportsOfThatRoom) {
    Raw& host = RawCreates("sync", "host");
    ASSERT_TRUE(host.client.SetRoomProperties({{"@scene", NetValue("Arena")}}));
    Settle(5);
    struct Watch {
        std::vector<engine::protocol::DisconnectCause> causes;
        void Heard(engine::protocol::DisconnectCause cause) { causes.push_back(cause); }
    } watch;
    rooms_->OnDisconnected.Add(&watch, &Watch::Heard);

    EngineJoins("sync");
    // The build has begun but still has frames to wait for, which is the moment this test needs.
    ASSERT_EQ(builds_, 1);
    ASSERT_EQ(joinedIn_, "");  // the scene is still on its way
    rooms_->Disconnect();
    // Waits for the scene as well, because its load runs on after the disconnect. Only when Arena
    // is live could a late announcement of the abandoned room turn up.
    ASSERT_TRUE(Until([&] {
        const engine::Scene* arena = engine_.Scenes().Find("Arena");
        return !watch.causes.empty() && arena && arena->IsLive();
    }));
    Settle(5);
    EXPECT_EQ(joinedIn_, "");
    // Compares the whole list, so a second report of the same end would fail here.
    EXPECT_EQ(watch.causes, std::vector{engine::protocol::DisconnectCause::disconnectByClientLogic});
    rooms_->OnDisconnected.Remove(&watch, &Watch::Heard);
}

/// Offline: no room, no server.
class OfflineRoomServiceTest : public testing_support::EngineTest {
protected:
    // Has no server among its bases and does not tell the service of one, so Instantiate works at
    // once, without connecting or joining.
    OfflineRoomServiceTest() : store_(content_.Root()) {
        Journal().clear();
        content_.Write("templates/net/crate.json", R"({"components": [{"type": "NetworkView"}, {"type": "Target"},
                                                                      {"type": "Second"}]})");
        content_.Write("templates/bare.json", R"({"components": [{"type": "Target"}]})");
        engine_.ProjectContext().Bind(store_);
        engine_.ProjectContext().Bind(Registry());
        rooms_ = &engine_.AddSystem<engine::RoomService>(engine_);
    }

    testing_support::ContentFolder content_;
    engine::AssetStore store_;
    engine::RoomService* rooms_ = nullptr;
};

TEST_F(OfflineRoomServiceTest, ObjectsAreOnesOwnAndCallsRunHere) {
    engine::SceneObject* crate = rooms_->Instantiate("crate", {2, 2});
    ASSERT_NE(crate, nullptr);
    engine::NetworkView& view = *crate->GetComponent<engine::NetworkView>();
    // Offline ids are negative, which keeps them apart from those of scene views and from those
    // given out in a room.
    EXPECT_LT(view.ViewId(), 0);
    EXPECT_TRUE(view.IsMine());
    EXPECT_EQ(rooms_->FindView(view.ViewId()), &view);
    EXPECT_NE(rooms_->InstantiateRoomObject("crate", {})->GetComponent<engine::NetworkView>()->ViewId(), view.ViewId());
    Journal().clear();

    // Offline the sender is player 0. A call to all, buffered or not, and a call to the master run
    // here; a call to the others finds nobody, so "unseen" must not appear.
    view.Call("Nest", CallTarget::allBuffered, 1);
    view.Call("Paint", CallTarget::others, std::string("unseen"));
    view.Call("Hit", CallTarget::master, 4);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"nest 1 from 0", "nest 0 from 0", "crate hit 4 from 0", "second hit 4"}));
    rooms_->Destroy(view);
    rooms_->Destroy(*crate);
    EXPECT_TRUE(crate->Destroying());
}

TEST_F(OfflineRoomServiceTest, CallsReachTheObjectsBelowAViewButNotThoseWithAViewOfTheirOwn) {
    content_.Write("templates/net/cart.json", R"({"components": [{"type": "NetworkView"}, {"type": "Target"}],
        "children": [{"name": "Wheel", "active": false, "components": [{"type": "Second"}],
                      "children": [{"name": "Hub", "components": [{"type": "Target"}]}]},
                     {"name": "Trailer", "components": [{"type": "NetworkView"}, {"type": "Second"}]}]})");
    engine::SceneObject* cart = rooms_->Instantiate("cart", {});
    ASSERT_NE(cart, nullptr);
    Journal().clear();
    // Hit runs on the cart, on its hidden Wheel and on the Hub below that, parents before
    // children. Trailer has a view of its own, so its Second stays silent and "second hit 3"
    // appears once.
    cart->GetComponent<engine::NetworkView>()->Call("Hit", CallTarget::all, 3);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"cart hit 3 from 0", "second hit 3", "Hub hit 3 from 0"}));
}

TEST_F(OfflineRoomServiceTest, ScenePlacedViewsAreFoundHiddenOrNot) {
    engine::TemplateBuilder builder(store_, Registry());
    // Built hidden, so the view has to be found by its id although its object is not active.
    builder.InstantiateEntry(nlohmann::json::parse(R"({"name": "Door", "active": false,
                                                       "components": [{"type": "NetworkView", "viewId": 42}]})"),
                             "scenes/test.json", "Door", *scene_);
    engine::NetworkView* door = rooms_->FindView(42);
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->IsSceneView());
    EXPECT_EQ(door->Owner().Name(), "Door");
    EXPECT_EQ(rooms_->FindView(43), nullptr);

    // A scene id is a whole number above 0 and below 10000, so both ends are tried, then a
    // negative number, a fraction and a number written as text. The doubled braces below are how
    // fmt writes a single one.
    for (const char* id : {"0", "10000", "-3", "2.5", "\"7\""}) {
        const auto entry = nlohmann::json::parse(
            fmt::format(R"({{"name": "Bad", "components": [{{"type": "NetworkView", "viewId": {}}}]}})", id));
        EXPECT_THROW(builder.CheckEntry(entry, "scenes/test.json", "Bad"), engine::ContentError) << id;
    }
}

TEST_F(OfflineRoomServiceTest, ContentFaultsAreErrorsAndLeaveNothing) {
    // Templates are asked for by file name without the folder, so two files of the same name leave
    // it open which is meant.
    content_.Write("templates/a/twin.json", R"({"components": [{"type": "NetworkView"}]})");
    content_.Write("templates/b/twin.json", R"({"components": [{"type": "NetworkView"}]})");
    const std::size_t roots = scene_->RootCount();
    EXPECT_EQ(rooms_->Instantiate("missing", {}), nullptr);
    EXPECT_EQ(rooms_->Instantiate("bare", {}), nullptr);
    EXPECT_EQ(rooms_->Instantiate("twin", {}), nullptr);
    Frame();
    // Counted after a frame, so that an object given up halfway would have left the scene by now.
    EXPECT_EQ(scene_->RootCount(), roots);
    std::string errors;
    // Joined into one text because only the presence of each fault is checked, not the order or
    // the number of the messages.
    for (const auto& line : TakeErrors()) errors += line + "\n";
    for (const char* fault : {"no template named \"missing\"", "needs a NetworkView", "two templates named twin",
                              "no template named \"twin\""})
        EXPECT_NE(errors.find(fault), std::string::npos) << fault << " not in:\n" << errors;
}

TEST_F(OfflineRoomServiceTest, NoServerToBeHadIsReportedAsAFailedConnection) {
    // Answers the request for a local server with no address, so the connection fails before
    // anything is sent.
    rooms_->SetLocalServer([] { return std::optional<engine::ServerAddress>(); });
    std::vector<engine::protocol::DisconnectCause> causes;
    struct Watch {
        std::vector<engine::protocol::DisconnectCause>* causes;
        void Heard(engine::protocol::DisconnectCause cause) { causes->push_back(cause); }
    } watch{&causes};
    rooms_->OnDisconnected.Add(&watch, &Watch::Heard);
    EXPECT_FALSE(rooms_->ConnectUsingSettings());
    // The failure is returned at once but reported to handlers only in the next frame, so a caller
    // does not hear OnDisconnected from inside its own call.
    EXPECT_TRUE(causes.empty());
    Frame();
    EXPECT_EQ(causes, std::vector{engine::protocol::DisconnectCause::exceptionOnConnect});
    EXPECT_FALSE(rooms_->IsConnected());
    rooms_->OnDisconnected.Remove(&watch, &Watch::Heard);
}

}  // namespace
