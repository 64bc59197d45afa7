/*
 * Drives components through whole frames of a test engine and checks the order of their callbacks,
 * what hiding and destruction do to them, and how systems and scenes are found and loaded.
 * Recorder components append their label and the callback's name to one shared list, so the order
 * across several components can be compared as a single sequence. What belongs to creation is
 * checked straight after the call that causes it, while Start, Update and destruction need a
 * Frame() first.
 */
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testing_support::EngineTest;

// Being at namespace scope, the list outlives each test's engine, so a callback that runs during
// teardown still has somewhere to write.
std::vector<std::string> calls;

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    int updates = 0;

protected:
    void Inject(engine::Container&) override { calls.push_back(label_ + ".Inject"); }
    void OnCreate() override { calls.push_back(label_ + ".OnCreate"); }
    void OnEnable() override { calls.push_back(label_ + ".OnEnable"); }
    void Start() override { calls.push_back(label_ + ".Start"); }
    // Counted and not listed: an entry per frame would break the checks of the list's last items
    // and of its full contents.
    void Update() override { ++updates; }
    void OnDisable() override { calls.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label_ + ".OnDestroy"); }

private:
    std::string label_;
};

class LifecycleTest : public EngineTest {
protected:
    // The list lasts as long as the process, so without this a test would also see the calls of
    // the one before it.
    LifecycleTest() { calls.clear(); }
};

struct FirstSystem final : engine::System {};
struct SecondSystem final : engine::System {};

// Systems are found by a number of their class, kept by each engine: an engine finds only what it was given.
TEST_F(LifecycleTest, EachEngineFindsTheLastSystemOfAClassThatItWasGiven) {
    EXPECT_EQ(engine_.GetSystem<SecondSystem>(), nullptr);
    auto& second = engine_.AddSystem<SecondSystem>();
    EXPECT_EQ(engine_.GetSystem<SecondSystem>(), &second);
    EXPECT_EQ(engine_.GetSystem<FirstSystem>(), nullptr);
    {
        // Two engines are alive at once here, and each is given a class that the other lacks. If
        // they shared their systems, one of the lookups inside or after this block would find
        // something.
        engine::Engine other;
        EXPECT_EQ(other.GetSystem<SecondSystem>(), nullptr);
        auto& first = other.AddSystem<FirstSystem>();
        EXPECT_EQ(other.GetSystem<FirstSystem>(), &first);
        EXPECT_EQ(other.GetSystem<SecondSystem>(), nullptr);
    }
    EXPECT_EQ(engine_.GetSystem<FirstSystem>(), nullptr);
    // Adding a class a second time is allowed, and the lookup then gives the newer system.
    auto& again = engine_.AddSystem<SecondSystem>();
    EXPECT_EQ(engine_.GetSystem<SecondSystem>(), &again);
}

TEST_F(LifecycleTest, CreateAndEnableRunInsideTheCallAndStartLater) {
    auto& object = scene_->CreateObject("Doll");
    object.AddComponent<Recorder>("a");
    // The comparison is exact, so it also shows that Start has not run yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Inject", "a.OnCreate", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(calls.back(), "a.Start");
}

TEST_F(LifecycleTest, HiddenObjectIsCreatedWhenFirstShown) {
    auto& parent = scene_->CreateObject("Parent");
    parent.SetActive(false);
    auto& child = parent.CreateChild("Child");
    auto& recorder = child.AddComponent<Recorder>("c");
    Frame();
    // A whole frame has passed under the hidden parent, and not even Inject has run.
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Inject", "c.OnCreate", "c.OnEnable"}));
    Frame();
    // One update for the one frame since it was shown; the frame spent hidden was not made up for.
    EXPECT_EQ(recorder.updates, 1);
    parent.SetActive(false);
    EXPECT_EQ(calls.back(), "c.OnDisable");
    Frame();
    EXPECT_EQ(recorder.updates, 1);
}

TEST_F(LifecycleTest, DestructionHappensAtTheEndOfTheFrameAndEmptiesRefs) {
    auto& object = scene_->CreateObject("Crate");
    engine::Ref<Recorder> recorder = object.AddComponent<Recorder>("r");
    engine::Ref<engine::SceneObject> ref = object;
    Frame();
    object.Destroy();
    // Destroy() leaves the object in place until the frame ends, so the reference still finds it
    // here.
    EXPECT_TRUE(ref);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(calls[calls.size() - 2], "r.OnDisable");
    EXPECT_EQ(calls.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, InstallersBindBeforeAnyComponentIsInjected) {
    struct Service : engine::Component {};
    struct Client : engine::Component {
        engine::Ref<Service> service;
        void Inject(engine::Container& context) override { service = context.Resolve<Service>(); }
    };
    struct Binder : engine::Installer {
        engine::Ref<Service> service;
        void InstallBindings(engine::Container& context) override { context.Bind<Service>(*service); }
    };
    auto& root = scene_->CreateObject("Root");
    // Hidden while the tree is built, so that nothing is injected before all of it stands. The
    // binder is added last, yet the client's Resolve finds the service only if InstallBindings has
    // run by then.
    root.SetActive(false);
    auto& serviceObject = root.CreateChild("Service");
    auto& service = serviceObject.AddComponent<Service>();
    auto& client = root.CreateChild("Client").AddComponent<Client>();
    // This must be set before the root is shown, because InstallBindings dereferences it.
    root.AddComponent<Binder>().service = service;
    root.SetActive(true);
    EXPECT_EQ(client.service.Get(), &service);
}

TEST_F(LifecycleTest, AnExceptionEndsOnlyThatCallAndIsLoggedWithThePath) {
    struct Faulty : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    auto& first = scene_->CreateObject("Yard").CreateChild("Faulty");
    first.AddComponent<Faulty>();
    auto& healthy = scene_->CreateObject("Healthy").AddComponent<Recorder>("h");
    Frame();
    Frame();
    // The faulty component throws in both frames, which gives the two errors below: a throw
    // neither switches it off nor keeps the other object from its updates.
    EXPECT_EQ(healthy.updates, 2);
    auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Yard/Faulty"), std::string::npos);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, ObjectsAreFoundByTagInEveryScene) {
    auto& hidden = scene_->CreateObject("Hidden");
    hidden.SetActive(false);
    hidden.CreateChild("Stalker").SetTag("Player");
    scene_->CreateObject("Guide").SetTag("Npc");
    auto& lasting = engine_.Scenes().LastingScene().CreateObject("Kept");
    lasting.SetTag("Player");
    // Hidden objects are found too, and the lasting scene's objects come first although this one
    // was made last.
    const auto players = engine_.Scenes().FindWithTag("Player");
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0], &lasting);
    EXPECT_EQ(players[1]->Path(), "Hidden/Stalker");
}

TEST_F(LifecycleTest, WorldTransformFollowsParents) {
    auto& parent = scene_->CreateObject("Parent");
    parent.SetPosition({10, 0});
    parent.SetRotation(90);
    auto& child = parent.CreateChild("Child");
    child.SetLocalPosition({1, 0});
    // The parent's turn by 90 degrees takes the local (1, 0) to (0, 1), and its position (10, 0)
    // makes that (10, 1).
    EXPECT_NEAR(child.Position().x, 10, 1e-5);
    EXPECT_NEAR(child.Position().y, 1, 1e-5);
    // Leaving the parent keeps the place in the world, so the turn of 90 degrees becomes the
    // child's own.
    child.SetParent(nullptr);
    EXPECT_NEAR(child.Position().y, 1, 1e-5);
    EXPECT_NEAR(child.Rotation(), 90, 1e-5);
}

TEST_F(LifecycleTest, SceneLoadsSingleAndAdditiveByNameWithoutRegardToCase) {
    // The wait for the next frame holds the load open, so it cannot be done within the call to
    // Load.
    engine_.Scenes().SetBuilder([](engine::Scene& scene, engine::SceneLoad& load) -> engine::Task<> {
        scene.CreateObject("Marker").AddComponent<Recorder>(scene.Name());
        load.SetProgress(0.5f);
        co_await engine::NextFrame();
    });
    auto menu = engine_.Scenes().Load("Menu");
    EXPECT_FALSE(menu->Done());
    Frame();
    Frame();
    ASSERT_TRUE(menu->Done());
    EXPECT_NE(engine_.Scenes().Find("menu"), nullptr);
    EXPECT_EQ(engine_.Scenes().Find("Test"), nullptr);  // a single load replaced it
    auto sector = engine_.Scenes().Load("Sector13", engine::LoadMode::additive);
    Frame();
    Frame();
    EXPECT_TRUE(sector->Done());
    EXPECT_NE(engine_.Scenes().Find("MENU"), nullptr);
    EXPECT_NE(engine_.Scenes().Find("sector13"), nullptr);
    // The single load took the fixture's scene away, so the pointer must not be used after it.
    scene_ = nullptr;
}

TEST_F(LifecycleTest, EveryRootOfALoadedSceneComesAliveThoughOneBeforeItIsKeptAcrossLoads) {
    struct Lasting : engine::Component {
        void OnCreate() override {
            calls.push_back(Owner().Name() + ".OnCreate");
            // This runs while the scene is still waking its roots. If that walk went by index and
            // Keeper left the list at 0, Panel would move down to 0 and be skipped.
            Owner().KeepAcrossLoads();
        }
    };
    engine_.Scenes().SetBuilder([](engine::Scene& scene, engine::SceneLoad&) -> engine::Task<> {
        scene.CreateObject("Keeper").AddComponent<Lasting>();
        scene.CreateObject("Panel").AddComponent<Recorder>("Panel");
        scene.CreateObject("Last").AddComponent<Recorder>("Last");
        co_return;
    });
    auto game = engine_.Scenes().Load("Game");
    Frame();
    Frame();
    ASSERT_TRUE(game->Done());
    const engine::Scene* loaded = engine_.Scenes().Find("Game");
    ASSERT_NE(loaded, nullptr);
    for (std::size_t i = 0; i < loaded->RootCount(); ++i)
        EXPECT_TRUE(loaded->Root(i).ActiveInHierarchy()) << loaded->Root(i).Name();
    // Each object is created and enabled before the next one is, and Start comes only after all of
    // them.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Keeper.OnCreate", "Panel.Inject", "Panel.OnCreate", "Panel.OnEnable",
                                        "Last.Inject", "Last.OnCreate", "Last.OnEnable", "Panel.Start", "Last.Start"}));
    scene_ = nullptr;
}

}  // namespace
