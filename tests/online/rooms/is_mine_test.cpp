/*
 * Checks that a ReloadIsMine call through the network view turns on the components listed in
 * IsMine where this client drives the object, and turns them off on its copy of another player's
 * object. Steering is listed and Shown is not, so the pair shows that unlisted behaviours are left
 * alone. One fixture works without a room; the other lets a second player own the runner before
 * this client joins, so the switch reaches the copy as a buffered call.
 */
#include "online/rooms/is_mine.h"

#include "engine/assets/content_folder.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"
#include "support/lasting_registry.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

using engine::protocol::CallTarget;

/// A behaviour that only the object's driver should run.
class Steering final : public engine::Component {
public:
    static void Describe(engine::Schema<Steering>&) {}
};

/// A behaviour that every copy runs.
class Shown final : public engine::Component {
public:
    static void Describe(engine::Schema<Shown>&) {}
};

// The names must match the "type" entries of runner.json below, or the template could not be built
// from them.
engine::ComponentRegistry& Registry() {
    return testing_support::LastingRegistry([](engine::ComponentRegistry& made) {
        made.Register<engine::NetworkView>("NetworkView");
        made.Register<IsMine>("IsMine");
        made.Register<Steering>("Steering");
        made.Register<Shown>("Shown");
    });
}

class IsMineOfflineTest : public testing_support::EngineTest {
protected:
    IsMineOfflineTest() { engine_.ProjectContext().Bind(Registry()); }
};

TEST_F(IsMineOfflineTest, OutsideARoomEveryListedBehaviourRunsAndTheRestIsLeftAlone) {
    auto& object = scene_->CreateObject("Runner");
    auto& steering = object.AddComponent<Steering>();
    auto& shown = object.AddComponent<Shown>();
    auto& view = object.AddComponent<engine::NetworkView>();
    object.AddComponent<IsMine>().components = {engine::Ref<engine::Component>(&steering)};
    // Both are switched off first, so an enabled Steering after the call shows that the call
    // turned it on, while Shown staying off shows it was not touched.
    steering.SetEnabled(false);
    shown.SetEnabled(false);

    view.Call("ReloadIsMine", CallTarget::allBuffered);
    EXPECT_TRUE(steering.Enabled());
    EXPECT_FALSE(shown.Enabled());
}

class IsMineRoomTest : public testing_support::RoomTest<testing_support::EngineTest> {
protected:
    IsMineRoomTest() : store_(content_.Root()) {
        // The list names only the runner's own Steering, the same choice as in the offline test.
        content_.Write("templates/net/runner.json", R"({"components": [
            {"type": "NetworkView"}, {"type": "Steering"}, {"type": "Shown"},
            {"type": "IsMine", "components": [".#Steering"]}]})");
        engine_.ProjectContext().Bind(Registry());
        UseRooms(store_);
    }

    /// The other player opens the room with a runner that it drives, switched by its own buffered call; this
    /// client joins later. The copy of the runner here.
    engine::SceneObject* TheirRunner() {
        OtherOpens();
        const std::int64_t theirs = OtherMakes("runner");
        // Sent before this client joins, and buffered so that the room keeps it for later joiners;
        // a plain call to all would have gone by unheard.
        OtherCalls(theirs, "ReloadIsMine", CallTarget::allBuffered);
        EngineJoins();
        engine::NetworkView* view = CopyOf(theirs);
        // Null when no copy has arrived, so callers assert on the result before using it.
        return view ? &view->Owner() : nullptr;
    }

    // Must stay declared before store_, whose initialiser reads this folder's root.
    testing_support::ContentFolder content_;
    engine::AssetStore store_;
};

TEST_F(IsMineRoomTest, ALateJoinerSwitchesOffWhatOnlyTheOwnerRunsAndKeepsItsOwnOn) {
    engine::SceneObject* copy = TheirRunner();
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(Until([&] { return !copy->GetComponent<Steering>()->Enabled(); }));
    EXPECT_TRUE(copy->GetComponent<Shown>()->Enabled());

    engine::SceneObject* mine = rooms_->Instantiate("runner", {});
    ASSERT_NE(mine, nullptr);
    // Switched off by hand so that the call has something to change on the client's own runner.
    mine->GetComponent<Steering>()->SetEnabled(false);
    mine->GetComponent<engine::NetworkView>()->Call("ReloadIsMine", CallTarget::allBuffered);
    EXPECT_TRUE(mine->GetComponent<Steering>()->Enabled());
}

TEST_F(IsMineRoomTest, OnlyTheOwnerSpeaksForItsObject) {
    engine::SceneObject* copy = TheirRunner();
    ASSERT_NE(copy, nullptr);
    auto* steering = copy->GetComponent<Steering>();
    // Waits for the buffered call to take effect first; still on its way, it could switch Steering
    // off after the manual change below and blur the result.
    ASSERT_TRUE(Until([&] { return !steering->Enabled(); }));

    // Turned on by hand, a call of this client on the other's object changes nothing.
    steering->SetEnabled(true);
    copy->GetComponent<engine::NetworkView>()->Call("ReloadIsMine", CallTarget::all);
    EXPECT_TRUE(steering->Enabled());
}

}  // namespace
}  // namespace greyfen
