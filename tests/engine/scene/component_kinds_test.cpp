#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Component;
using testing_support::EngineTest;

std::vector<std::string> steps;

/// Has all three steps and writes down each call.
class Stepper : public Component {
public:
    explicit Stepper(std::string label = "") : label_(std::move(label)) {}

protected:
    void FixedUpdate() override { steps.push_back(label_ + ".FixedUpdate"); }
    void Update() override { steps.push_back(label_ + ".Update"); }
    void LateUpdate() override { steps.push_back(label_ + ".LateUpdate"); }

private:
    std::string label_;
};

/// In its Update, writes it down and then acts once on other components and objects.
class Actor : public Component {
public:
    std::function<void()> act;

protected:
    void Update() override {
        steps.push_back("actor.Update");
        if (!act) return;
        const auto once = std::move(act);
        act = nullptr;
        once();
    }
};

class Still : public Component {};
class LateOnly : public Component {
public:
    void LateUpdate() override {}
};
class FromABase : public LateOnly {};
class PrivateUpdate : public Component {
    void Update() override {}
};
class Installed : public Stepper {
    void Start() override {}
};

TEST(FrameWalkKindsTest, AClassHasTheStepsThatItOrABaseOverrides) {
    constexpr unsigned kAll = Component::kFixedUpdateKind | Component::kUpdateKind | Component::kLateUpdateKind;
    EXPECT_EQ(Component::StepsOf<Still>(), 0u);
    EXPECT_EQ(Component::StepsOf<LateOnly>(), Component::kLateUpdateKind);
    EXPECT_EQ(Component::StepsOf<FromABase>(), Component::kLateUpdateKind);
    EXPECT_EQ(Component::StepsOf<PrivateUpdate>(), Component::kUpdateKind);
    EXPECT_EQ(Component::StepsOf<Installed>(), kAll);
    EXPECT_EQ(Component::StepsOf<Stepper>(), kAll);
}

class Marker {
public:
    virtual ~Marker() = default;
};
class Marked : public Still, public Marker {};
class MarkedFurther : public Marked {};

TEST(ComponentClassIndexTest, EachClassIsAskedAboutByItsOwnIndex) {
    // Asked in differing orders, so that a class answered from another's entry would show.
    Still still;
    LateOnly late;
    FromABase fromBase;
    Marked marked;
    MarkedFurther further;
    EXPECT_NE(still.ClassIndex(), late.ClassIndex());
    EXPECT_EQ(still.ClassIndex(), Still().ClassIndex());
    EXPECT_EQ(engine::ComponentAs<LateOnly>(&fromBase), &fromBase);
    EXPECT_EQ(engine::ComponentAs<LateOnly>(&still), nullptr);
    EXPECT_EQ(engine::ComponentAs<LateOnly>(&late), &late);
    EXPECT_EQ(engine::ComponentAs<FromABase>(&late), nullptr);
    EXPECT_EQ(engine::ComponentAs<Marker>(&further), static_cast<Marker*>(&further));
    EXPECT_EQ(engine::ComponentAs<Marker>(&late), nullptr);
    EXPECT_EQ(engine::ComponentAs<Marker>(&marked), static_cast<Marker*>(&marked));
    EXPECT_EQ(engine::ComponentAs<Marked>(&further), &further);
    EXPECT_EQ(engine::ComponentAs<MarkedFurther>(&marked), nullptr);
    EXPECT_EQ(engine::ComponentAs<Still>(nullptr), nullptr);
}

/// Asks, as it goes, whether it is a `Told`: a base destructor that asks about its component's class.
class Asker : public Component {
public:
    ~Asker() override;
    inline static bool asks = true;  // off for a component let go of by hand, as nothing in a scene is
    inline static bool toldInDestructor = true;
};
class Told : public Asker {};
Asker::~Asker() {
    if (asks) toldInDestructor = engine::ComponentAs<Told>(this) != nullptr;
}

/// Asks again for each component let go of by hand: a component goes unmarked by its object then.
struct AskingOnlyInScenes {
    ~AskingOnlyInScenes() { Asker::asks = true; }
};

TEST(ComponentClassIndexTest, AnAnswerGivenWhileABaseIsDestroyedIsNotKept) {
    // The first question about the class is asked while only its base is left.
    Component::Make<Told>().reset();
    EXPECT_FALSE(Asker::toldInDestructor);
    const AskingOnlyInScenes restore;
    const auto whole = Component::Make<Told>();
    EXPECT_EQ(engine::ComponentAs<Told>(whole.get()), whole.get());
    EXPECT_EQ(engine::ComponentAs<Asker>(whole.get()), whole.get());
    Asker::asks = false;
}

class FrameWalkTest : public EngineTest {
protected:
    FrameWalkTest() { steps.clear(); }

    std::vector<std::string> Updates() {
        steps.clear();
        Frame();
        std::vector<std::string> updates;
        for (const auto& step : steps)
            if (step.ends_with(".Update")) updates.push_back(step.substr(0, step.size() - 7));
        return updates;
    }
};

TEST_F(FrameWalkTest, StepsRunInTreeOrderThroughSubtreesWithoutSteps) {
    auto& first = scene_->CreateObject("First");
    first.AddComponent<Still>();
    auto& deep = first.CreateChild("Plain").CreateChild("Deep");
    deep.AddComponent<Stepper>("deep");
    first.AddComponent<Stepper>("first");
    auto& bare = scene_->CreateObject("Bare");
    bare.AddComponent<Still>();
    scene_->CreateObject("Last").AddComponent<Stepper>("last");
    // A component made elsewhere, its class unknown to the object, still has its steps.
    auto& loose = scene_->CreateObject("Loose");
    loose.Attach(std::make_unique<Stepper>("loose"));
    EXPECT_EQ(Updates(), (std::vector<std::string>{"first", "deep", "last", "loose"}));
    EXPECT_FALSE(bare.Holds(Component::kUpdateKind));
    EXPECT_TRUE(first.Holds(Component::kFixedUpdateKind | Component::kUpdateKind));
    EXPECT_FALSE(first.Holds(Component::kDrawnKind));
}

TEST_F(FrameWalkTest, TheCountsFollowMovesAndDestructions) {
    auto& from = scene_->CreateObject("From");
    auto& to = scene_->CreateObject("To");
    to.AddComponent<Still>();
    auto& middle = from.CreateChild("Middle");
    auto& mover = middle.CreateChild("Mover");
    auto& stepper = mover.AddComponent<Stepper>("mover");
    mover.AddComponent<Stepper>("second");
    EXPECT_EQ(Updates(), (std::vector<std::string>{"mover", "second"}));

    // Moved under an object that held nothing: it is still walked, and its old parents hold nothing.
    mover.SetParent(&to);
    EXPECT_EQ(Updates(), (std::vector<std::string>{"mover", "second"}));
    EXPECT_FALSE(from.Holds(Component::kUpdateKind));
    EXPECT_FALSE(middle.Holds(Component::kLateUpdateKind));

    // Back under a deeper parent, then one of the two components goes, then the object itself.
    mover.SetParent(&middle);
    EXPECT_TRUE(from.Holds(Component::kUpdateKind));
    EXPECT_FALSE(to.Holds(Component::kUpdateKind));
    stepper.Destroy();
    EXPECT_EQ(Updates(), (std::vector<std::string>{"second"}));
    EXPECT_TRUE(from.Holds(Component::kUpdateKind));
    mover.Destroy();
    Frame();  // a destroyed object goes at the end of the frame
    EXPECT_TRUE(Updates().empty());
    EXPECT_FALSE(from.Holds(Component::kUpdateKind | Component::kFixedUpdateKind | Component::kLateUpdateKind));

    // Added to an object deep in a tree that held nothing.
    middle.CreateChild("Fresh").AddComponent<Stepper>("fresh");
    EXPECT_EQ(Updates(), (std::vector<std::string>{"fresh"}));
}

TEST_F(FrameWalkTest, AnObjectsOwnCountsFollowItsOwnComponentsAlone) {
    constexpr unsigned kSteps = Component::kFixedUpdateKind | Component::kUpdateKind | Component::kLateUpdateKind;
    auto& parent = scene_->CreateObject("Parent");
    auto& own = parent.AddComponent<Stepper>("parent");
    parent.CreateChild("Child").AddComponent<Stepper>("child");
    EXPECT_EQ(Updates(), (std::vector<std::string>{"parent", "child"}));
    EXPECT_TRUE(parent.HoldsOwn(Component::kUpdateKind));

    own.Destroy();
    EXPECT_EQ(Updates(), (std::vector<std::string>{"child"}));
    EXPECT_FALSE(parent.HoldsOwn(kSteps));
    EXPECT_TRUE(parent.Holds(kSteps));
    parent.AddComponent<Still>();
    EXPECT_FALSE(parent.HoldsOwn(kSteps));
    parent.AddComponent<Stepper>("again");
    EXPECT_EQ(Updates(), (std::vector<std::string>{"again", "child"}));
}

TEST_F(FrameWalkTest, DisabledAndHiddenComponentsAreSkippedAndComeBack) {
    auto& object = scene_->CreateObject("Object");
    auto& stepper = object.AddComponent<Stepper>("a");
    auto& child = object.CreateChild("Child");
    child.AddComponent<Stepper>("b");
    EXPECT_EQ(Updates(), (std::vector<std::string>{"a", "b"}));
    stepper.SetEnabled(false);
    child.SetActive(false);
    EXPECT_TRUE(Updates().empty());
    stepper.SetEnabled(true);
    child.SetActive(true);
    EXPECT_EQ(Updates(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FrameWalkTest, ChangesMadeDuringAStepReachOnlyWhatComesAfterInTheTree) {
    auto& early = scene_->CreateObject("Early").AddComponent<Stepper>("early");
    auto& actorObject = scene_->CreateObject("Actor");
    auto& actor = actorObject.AddComponent<Actor>();
    auto& late = actorObject.CreateChild("Late").AddComponent<Stepper>("late");
    auto& hidden = scene_->CreateObject("Hidden");
    hidden.AddComponent<Stepper>("hidden");
    auto& last = scene_->CreateObject("Last");
    last.AddComponent<Stepper>("last");
    EXPECT_EQ(Updates(), (std::vector<std::string>{"early", "actor", "late", "hidden", "last"}));

    // Switched on during the walk: the one behind waits for the next frame, the one ahead runs now; an object
    // hidden ahead is passed over. An object moved to the front of its siblings is called in its new place.
    early.SetEnabled(false);
    late.SetEnabled(false);
    actor.act = [&] {
        early.SetEnabled(true);
        late.SetEnabled(true);
        hidden.SetActive(false);
    };
    EXPECT_EQ(Updates(), (std::vector<std::string>{"actor", "late", "last"}));
    last.SetSiblingIndex(0);
    hidden.SetActive(true);
    EXPECT_EQ(Updates(), (std::vector<std::string>{"last", "early", "actor", "late", "hidden"}));

    // Destroyed or disabled ahead during the walk: not called again.
    actor.act = [&] {
        late.Destroy();
        hidden.GetComponent<Stepper>()->SetEnabled(false);
    };
    EXPECT_EQ(Updates(), (std::vector<std::string>{"last", "early", "actor"}));
}

TEST_F(FrameWalkTest, AComponentSwitchedOffAndOnAgainDuringItsOwnStepIsCalledOnce) {
    scene_->CreateObject("Early").AddComponent<Stepper>("early");
    auto& actorObject = scene_->CreateObject("Actor");
    auto& actor = actorObject.AddComponent<Actor>();
    actorObject.CreateChild("Below").AddComponent<Stepper>("below");
    scene_->CreateObject("Last").AddComponent<Stepper>("last");
    const std::vector<std::string> once{"early", "actor", "below", "last"};
    ASSERT_EQ(Updates(), once);

    // The one in hand comes back in its own place, which the walk has reached already; what lies below it is
    // still ahead.
    const std::vector<std::pair<std::string, std::function<void()>>> cases{
        {"disabled and enabled", [&] { actor.SetEnabled(false), actor.SetEnabled(true); }},
        {"its object hidden and shown", [&] { actorObject.SetActive(false), actorObject.SetActive(true); }},
    };
    for (const auto& [what, toggle] : cases) {
        SCOPED_TRACE(what);
        actor.act = toggle;
        EXPECT_EQ(Updates(), once);
        EXPECT_EQ(Updates(), once);
    }
}

}  // namespace

class HalfDestroyedTest : public EngineTest {};

TEST_F(HalfDestroyedTest, AComponentHalfDestroyedIsNotTakenForItsWholeClass) {
    const AskingOnlyInScenes restore;
    const auto whole = Component::Make<Told>();
    ASSERT_EQ(engine::ComponentAs<Told>(whole.get()), whole.get());  // the class's answer is kept now
    auto& going = scene_->CreateObject("Going");
    ASSERT_NE(engine::ComponentAs<Told>(&going.AddComponent<Told>()), nullptr);
    Asker::toldInDestructor = true;
    going.Destroy();
    Frame();
    EXPECT_FALSE(Asker::toldInDestructor);
    Asker::asks = false;
    // Left for the engine's end, which takes its scenes without their destroy step: their objects mark what
    // they take with them, or the question asked then is answered by a cast the checked build refuses.
    scene_->CreateObject("Left").AddComponent<Told>();
}
