/*
 * Tests how a TargetsObserver lists the targets around it, picks one and announces a change of the
 * pick. A scan goes from colliders to the targets on their objects, the choice walks that list,
 * and a routine that runs with the frames makes the choice the current target. DotObserver opens
 * these steps to the tests: it can swap the scan for a given list, refuse chosen dots and record
 * announcements. Some tests add a crowd of observers, whose scans then share one set of colliders,
 * and check the results against a plain search of the physics world. The last two cover
 * InteractionObserve with doors.
 */
#include "player/targets/targets_observer.h"

#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "player/targets/interaction_observe.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace greyfen {
namespace {

/// A target that stands where its object stands.
class Dot final : public engine::Component, public ITarget {
public:
    glm::vec2 GetPosition() const override { return Owner().Position(); }
    engine::SceneObject& TargetObject() const override { return Owner(); }
    bool IsTargeted() const override { return targeted; }
    void SetIsTargeted(bool value) override { targeted = value; }
    int Priority() const override { return priority; }

    bool targeted = true;
    int priority = 1;
};

/// A usable dot that counts its selections.
class Door final : public engine::Component, public IInteractable {
public:
    glm::vec2 GetPosition() const override { return Owner().Position(); }
    engine::SceneObject& TargetObject() const override { return Owner(); }
    // Doors answer false, and the interaction observer still has to find them; it goes by
    // NotInterractable instead.
    bool IsTargeted() const override { return false; }
    void SetIsTargeted(bool) override {}
    int Priority() const override { return 1; }
    void Use(Character*) override {}
    bool NotInterractable() const override { return notInterractable; }
    void SetNotInterractable(bool value) override { notInterractable = value; }
    std::shared_ptr<const engine::Sprite> InteractIcon() const override { return nullptr; }
    void OnSelected() override { log->push_back(Owner().Name() + "+"); }
    void OnDeselected() override { log->push_back(Owner().Name() + "-"); }
    ::greyfen::InteractionType InteractionType() const override { return InteractionType::regular; }
    void SetInteractionType(::greyfen::InteractionType) override {}

    // Must be set before the door can become a target: both callbacks write through it without a
    // check.
    std::vector<std::string>* log = nullptr;
    bool notInterractable = false;
};

/// An observer of dots; a given list stands in for the scan, in the order the test wants.
class DotObserver final : public TargetsObserver<ITarget> {
public:
    bool IsCorrectTarget(ITarget* comparer) override {
        return comparer != nullptr && std::find(refused.begin(), refused.end(), comparer) == refused.end();
    }
    bool IgnoreNotTargeted() const override { return ignoreNotTargeted; }
    const std::vector<engine::Ref<ITarget>>& GetTargetsInRadius() override {
        if (!scripted) return TargetsObserver<ITarget>::GetTargetsInRadius();
        // The list is copied into the inherited member because the method returns a reference, as
        // the real scan does, and the base's choice then works on the given entries.
        targetsInRadius = *scripted;
        return targetsInRadius;
    }
    void Changed(ITarget* target) { changes.push_back(target); }

    bool ignoreNotTargeted = false;
    // Only compared by address, never read through, so entries may outlive their dots; but a new
    // dot could get an old address, so clear the list before reusing the observer.
    std::vector<const ITarget*> refused;
    const std::vector<engine::Ref<ITarget>>* scripted = nullptr;
    std::vector<ITarget*> changes;
};

/// Removes a component in its late step, after the frame's scans.
class LateRemover final : public engine::Component {
public:
    void LateUpdate() override {
        if (victim) victim->Destroy();
        // Cleared so that the next frame does not call Destroy on a component already freed.
        victim = nullptr;
    }

    engine::Component* victim = nullptr;
};

class TargetsObserverTest : public testing_support::EngineTest {
protected:
    TargetsObserverTest() {
        auto& object = scene_->CreateObject("Observer");
        // Radius and listener are in place before the observer becomes active, so no change can go
        // by unrecorded.
        object.SetActive(false);
        observer = &object.AddComponent<DotObserver>();
        observer->SetDefaultRadius(10);
        observer->OnCurrentTargetChanged.Add(observer, &DotObserver::Changed);
        object.SetActive(true);
    }

    Dot& MakeDot(const std::string& name, glm::vec2 position, int priority = 1, int colliders = 1) {
        auto& object = scene_->CreateObject(name);
        object.SetPosition(position);
        auto& dot = object.AddComponent<Dot>();
        dot.priority = priority;
        // Scans find a dot through its colliders: two give two entries, and with 0 the caller has
        // to add one of its own.
        for (int i = 0; i < colliders; ++i) object.AddComponent<engine::CircleCollider>().SetRadius(0.2f);
        return dot;
    }

    /// Enough observers that scan every frame for the scans to share their kind's set of colliders.
    void AddWatchers(int count) {
        for (int i = 0; i < count; ++i) {
            auto& object = scene_->CreateObject("Watcher" + std::to_string(i));
            // With a count of 11 the watchers stand at x = -20, -16 and so on to 20, and with the
            // fixture's observer there are 12 scanning.
            object.SetPosition({i * 4.0f - 20, 0});
            object.AddComponent<DotObserver>().SetDefaultRadius(6);
        }
    }

    std::vector<ITarget*> Found() {
        std::vector<ITarget*> found;
        for (const auto& entry : observer->GetTargetsInRadius()) found.push_back(entry.Get());
        return found;
    }

    DotObserver* observer = nullptr;
};

TEST_F(TargetsObserverTest, HigherPriorityOrStrictlyNearerReplacesTheChoiceInScanOrder) {
    // A is 5 away, B and C both 3. The rule is not symmetric, so the order of the list decides: A
    // then B gives B as 3 < 5, B then A gives A as 2 > 1, and B then C keeps B as 3 is not less
    // than 3.
    Dot& a = MakeDot("A", {5, 0}, 2);
    Dot& b = MakeDot("B", {3, 0}, 1);
    Dot& c = MakeDot("C", {0, 3}, 1);
    struct Case {
        std::vector<engine::Ref<ITarget>> order;
        ITarget* expected;
    };
    const std::vector<Case> cases = {
        {{&a, &b}, &b},  // nearer beats higher priority
        {{&b, &a}, &a},  // higher priority beats nearer
        {{&b, &c}, &b},  // equal priority and distance: the first stays
        {{&c}, &c},     {{}, nullptr},
    };
    for (const Case& test : cases) {
        observer->scripted = &test.order;
        EXPECT_EQ(observer->GetClosestTarget(), test.expected);
    }
}

TEST_F(TargetsObserverTest, TheScanSkipsItsOwnObjectAndHiddenTargetsAndListsEveryCollider) {
    Dot& twice = MakeDot("Twice", {2, 0}, 1, 2);
    Dot& hidden = MakeDot("Hidden", {1, 0});
    hidden.targeted = false;
    // Beyond the radius of 10. The observer's own dot, added next, is 0 away and would win if the
    // scan did not leave it out.
    MakeDot("Far", {30, 0});
    observer->Owner().AddComponent<Dot>();
    observer->Owner().AddComponent<engine::CircleCollider>().SetRadius(0.2f);
    Frame();

    std::vector<ITarget*> found;
    for (const auto& entry : observer->GetTargetsInRadius()) found.push_back(entry.Get());
    EXPECT_EQ(found, (std::vector<ITarget*>{&twice, &twice}));
    EXPECT_EQ(observer->GetClosestTarget(), &twice);

    observer->ignoreNotTargeted = true;
    found.clear();
    for (const auto& entry : observer->GetTargetsInRadius()) found.push_back(entry.Get());
    // Hidden was made after Twice yet comes first, so the list does not follow the order of
    // creation.
    EXPECT_EQ(found, (std::vector<ITarget*>{&hidden, &twice, &twice}));
}

TEST_F(TargetsObserverTest, ACrowdOfObserversFindsWhatTheWorldHoldsAsUnitsComeAndGoWithinTheFrame) {
    // Enough observers scan each frame for them to share a grid of the units; every scan must still find what a
    // search of the whole world finds, in its order, also when units come or go after the grid was made.
    std::vector<DotObserver*> crowd = {observer};
    for (int i = 0; i < 11; ++i) {
        auto& object = scene_->CreateObject("Watcher" + std::to_string(i));
        object.SetPosition({i * 4.0f - 20, (i % 3) * 3.0f});
        auto& watcher = object.AddComponent<DotObserver>();
        watcher.SetDefaultRadius(i % 2 ? 6.0f : 9.0f);
        crowd.push_back(&watcher);
    }
    std::vector<Dot*> dots;
    // Spreads 60 colliders over 40 dots by remainders, with no random numbers: for i = 9, x = 63 %
    // 50 - 25 = -12 and y = 45 % 16 - 8 = 5, with two colliders.
    for (int i = 0; i < 40; ++i)
        dots.push_back(&MakeDot("Dot" + std::to_string(i), {(i * 7) % 50 - 25.0f, (i * 5) % 16 - 8.0f}, 1, 1 + i % 2));
    Frame();
    Frame();

    // The reference answer, straight from the physics world with no shared set. It has to apply
    // the scan's own filters: no dying collider or object, not the watcher itself, only targets
    // that say they are targeted.
    const auto world = [&](DotObserver& watcher) {
        std::vector<ITarget*> found;
        for (engine::Collider* collider : engine::PhysicsSystem::WorldFor(watcher.Owner())
                                              ->OverlapCircle(watcher.Owner().Position(), watcher.DefaultRadius()))
            if (!collider->Destroying() && !collider->Owner().Destroying() && &collider->Owner() != &watcher.Owner())
                if (auto* dot = collider->Owner().GetComponent<ITarget>(); dot && dot->IsTargeted())
                    found.push_back(dot);
        return found;
    };
    const auto check = [&](const std::string& when) {
        std::size_t total = 0;
        for (DotObserver* watcher : crowd) {
            std::vector<ITarget*> found;
            for (const auto& entry : watcher->GetTargetsInRadius()) found.push_back(entry.Get());
            // Compares order and repeats too, as a choice between equals depends on which comes
            // first.
            EXPECT_EQ(found, world(*watcher)) << watcher->Owner().Name() << ", " << when;
            total += found.size();
        }
        return total;
    };
    EXPECT_GT(check("at first"), 20u);

    Dot& late = MakeDot("Late", crowd[3]->Owner().Position() + glm::vec2(0.05f, 0));
    check("after a unit came");
    EXPECT_EQ(crowd[3]->GetClosestTarget(), &late);
    // Three ways to go, with no frame between: the object switched off, the target destroyed while
    // its object and collider stay, and the whole object destroyed.
    late.Owner().SetActive(false);
    dots[0]->Destroy();
    dots[1]->Owner().Destroy();
    check("after units went");
    EXPECT_NE(crowd[3]->GetClosestTarget(), &late);
    Frame();
    check("the next frame");
}

// A choice in a wide circle may stop at the nearest of its entries: it must take what the choice rule takes over
// every unit of the whole circle, in the world's order.
TEST_F(TargetsObserverTest, AChoiceInAWideCircleTakesWhatAWalkOverEveryUnitOfItTakes) {
    AddWatchers(11);
    constexpr float kRadius = 50;
    observer->SetDefaultRadius(kRadius);
    const auto walk = [&] {
        const glm::vec2 here = observer->Owner().Position();
        ITarget* choice = nullptr;
        int priority = 0;
        float best = std::numeric_limits<float>::infinity();
        for (engine::Collider* collider :
             engine::PhysicsSystem::WorldFor(observer->Owner())->OverlapCircle(here, kRadius)) {
            auto* dot = collider->Owner().GetComponent<ITarget>();
            if (&collider->Owner() == &observer->Owner() || !dot || !dot->IsTargeted() ||
                !observer->IsCorrectTarget(dot))
                continue;
            // Measured to the unit's position, not its collider's edge: units at 20.3 with radius
            // 0.5 and at 20 with radius 0.2 both have their edge at 19.8, but the second is
            // nearer.
            const float distance = glm::distance(here, dot->GetPosition());
            // Taking a unit by priority can raise best. With priority 1 held at 5, a priority 2
            // unit at 30 takes over and best becomes 30; a priority 1 unit at 9 met after that
            // would win by distance.
            if ((!choice && distance < best) || (choice && (dot->Priority() > priority || distance < best))) {
                choice = dot;
                priority = dot->Priority();
                best = distance;
            }
        }
        return choice;
    };
    struct Place {
        glm::vec2 at;
        float radius = 0.2f;
        int priority = 1;
        enum { kept, hidden, refused } kind = kept;
    };
    struct Case {
        const char* what;
        std::vector<Place> places;
        std::size_t expected;       ///< the index of the place chosen; past the end for none
        glm::vec2 movedSince = {};  ///< where the last place stands after the step, when not the origin
    };
    // Colliders count by overlap, so with radius 50 and collider radius 0.2 a centre may lie up to
    // about 50.2 away: 50.19 is in, 50.21 and 50.3 are out. Where units tie, the one the world
    // lists first is expected.
    const std::vector<Case> cases = {
        {"none", {{{3, 0}, 0.2f, 1, Place::hidden}, {{60, 0}}}, 2},
        {"the nearest beyond the first circles", {{{44, 5}}, {{30, 0}}, {{0, -41}}}, 1},
        {"at the edges of the first circle", {{{8.15f, 0}}, {{0, 7.95f}}, {{0, -8.3f}, 0.5f}}, 1},
        {"at the edge of the whole circle", {{{0, 50.3f}}, {{50.19f, 0}}, {{-50.21f, 0}}}, 1},
        {"several as far", {{{0, 20}}, {{20, 0}}, {{-20, 0}}, {{20.3f, 0}, 0.5f}, {{0, -20}}}, 0},
        {"a wider collider met first, a nearer unit after", {{{0, 20.3f}, 0.5f}, {{20, 0}}, {{0, -20.2f}, 0.4f}}, 1},
        {"nearer ones dead or of a friendly side",
         {{{3, 0}, 0.2f, 1, Place::hidden}, {{0, 5}, 0.2f, 1, Place::refused}, {{12, 0}}, {{0, -14}}},
         2},
        {"a higher priority farther off", {{{5, 0}}, {{30, 0}, 0.2f, 2}, {{0, 9}}}, 1},
        {"a unit moved next to the observer since the step", {{{6, 0}}, {{0, 30}}, {{40, 0}}}, 2, {1, 0}},
    };
    std::vector<Dot*> dots;
    for (const Case& test : cases) {
        for (Dot* dot : dots) dot->Owner().Destroy();
        dots.clear();
        observer->refused.clear();
        for (const Place& place : test.places) {
            Dot& dot = MakeDot("Dot" + std::to_string(dots.size()), place.at, place.priority, 0);
            dot.Owner().AddComponent<engine::CircleCollider>().SetRadius(place.radius);
            dot.targeted = place.kind != Place::hidden;
            if (place.kind == Place::refused) observer->refused.push_back(&dot);
            dots.push_back(&dot);
        }
        Frame();
        Frame();
        // Moved after the last frame, so the world's step has not seen it: the unit that stood at
        // 40 now stands at 1, nearer than the one at 6, and the choice has to go by where it
        // stands now.
        if (test.movedSince != glm::vec2()) dots.back()->Owner().SetPosition(test.movedSince);
        ITarget* expected = test.expected < dots.size() ? dots[test.expected] : nullptr;
        // The plain walk is checked against the written answer first, so a wrong case stops the
        // test before it can blame the observer.
        ASSERT_EQ(walk(), expected) << test.what << ": the case itself";
        EXPECT_EQ(observer->GetClosestTarget(), expected) << test.what;
    }
}

TEST_F(TargetsObserverTest, ATargetGivenToAUnitAlreadyInTheWorldIsFoundInTheSameFrame) {
    AddWatchers(11);
    auto& crate = scene_->CreateObject("Crate");
    crate.SetPosition({2, 0});
    crate.AddComponent<engine::CircleCollider>().SetRadius(0.2f);
    Frame();
    Frame();
    EXPECT_TRUE(Found().empty());
    Dot& dot = crate.AddComponent<Dot>();  // the collider stands as it stood: the world has not changed
    EXPECT_EQ(Found(), (std::vector<ITarget*>{&dot}));
    // The object has one collider and so gives one entry; once the first dot is going, that entry
    // has to name the second.
    Dot& second = crate.AddComponent<Dot>();
    dot.Destroy();  // going: the object's next target stands for it
    EXPECT_EQ(Found(), (std::vector<ITarget*>{&second}));
}

TEST_F(TargetsObserverTest, AScanAfterTheFramesRemovalsFindsWhatStandsNowAndNothingFreed) {
    AddWatchers(11);
    Dot& old = MakeDot("Post", {2, 0});
    // Taken now because old will be freed, while its object stays and gets the new dot.
    engine::SceneObject& post = old.Owner();
    auto& remover = scene_->CreateObject("Remover").AddComponent<LateRemover>();
    Frame();
    Frame();
    EXPECT_EQ(Found(), (std::vector<ITarget*>{&old}));
    // Removed after the frame's scans; the frame's end frees it, and a new one (likely where it stood) comes.
    remover.victim = &old;
    // In this frame the scans run while old is alive, then the late step destroys it, so whatever
    // they kept of it is stale by the next call.
    Frame();
    EXPECT_TRUE(Found().empty());
    Dot& fresh = post.AddComponent<Dot>();
    EXPECT_EQ(Found(), (std::vector<ITarget*>{&fresh}));
    Frame();
    EXPECT_EQ(Found(), (std::vector<ITarget*>{&fresh}));
}

TEST_F(TargetsObserverTest, AChoiceAmongAListGivenInPlaceOfAScanReadsNothingThatAnEarlierScanFound) {
    Dot& gone = MakeDot("Gone", {2, 0});
    Frame();
    ASSERT_EQ(observer->GetClosestTarget(), &gone);
    // Holds Refs, not plain pointers, so an entry whose target is freed yields no target rather
    // than a dangling address.
    const std::vector<engine::Ref<ITarget>> given = {&gone};
    observer->scripted = &given;  // from here on no scan runs
    gone.Destroy();
    Frame();  // freed at the frame's end
    EXPECT_EQ(observer->GetClosestTarget(), nullptr);
}

TEST_F(TargetsObserverTest, TheCurrentTargetAnnouncesOnlyChangesAndTheRoutineFollowsTheScene) {
    Dot& a = MakeDot("A", {1, 0});
    observer->SetCurrentTarget(nullptr);
    EXPECT_TRUE(observer->changes.empty());
    Frame();
    Frame();
    EXPECT_EQ(observer->CurrentTarget(), &a);
    EXPECT_EQ(observer->changes, (std::vector<ITarget*>{&a}));
    observer->SetCurrentTarget(&a);
    EXPECT_EQ(observer->changes.size(), 1u);

    a.Owner().SetActive(false);
    Frame();
    Frame();
    EXPECT_EQ(observer->CurrentTarget(), nullptr);
    EXPECT_EQ(observer->PreviousTarget(), &a);
    EXPECT_EQ(observer->changes, (std::vector<ITarget*>{&a, nullptr}));
}

TEST_F(TargetsObserverTest, AmplificationWidensTheScanForSixSecondsAndIsNotExtended) {
    MakeDot("Far", {30, 0});
    Frame();
    EXPECT_TRUE(observer->GetTargetsInRadius().empty());
    observer->StartRadiusRoutine();
    EXPECT_EQ(observer->GetTargetsInRadius().size(), 1u);
    Advance(4);
    // Asked again at 4 seconds: the widening still ends at 6, before the 6.1 reached below.
    // Extended, it would last until 10.
    observer->StartRadiusRoutine();
    Advance(2.1);
    EXPECT_FALSE(observer->IsAmplified());
    EXPECT_TRUE(observer->GetTargetsInRadius().empty());
}

TEST_F(TargetsObserverTest, TheInteractionObserverSelectsTheNewTargetAndDeselectsTheOldOne) {
    std::vector<std::string> log;
    auto& object = scene_->CreateObject("Hands");
    auto& hands = object.AddComponent<InteractionObserve>();
    EXPECT_FLOAT_EQ(hands.DefaultRadius(), 2.5f);
    hands.SetDefaultRadius(9);
    EXPECT_FLOAT_EQ(hands.DefaultRadius(), 2.5f);
    auto make = [&](const std::string& name) -> Door& {
        auto& door = scene_->CreateObject(name).AddComponent<Door>();
        door.log = &log;
        return door;
    };
    Door& left = make("Left");
    Door& right = make("Right");
    hands.SetCurrentTarget(&left);
    hands.SetCurrentTarget(&right);
    EXPECT_EQ(log, (std::vector<std::string>{"Left+", "Right+", "Left-"}));
}

TEST_F(TargetsObserverTest, TheInteractionObserverPassesOverWhatOffersNoInteraction) {
    std::vector<std::string> log;
    auto& hands = scene_->CreateObject("Hands").AddComponent<InteractionObserve>();
    auto make = [&](const std::string& name, glm::vec2 position) -> Door& {
        auto& object = scene_->CreateObject(name);
        object.SetPosition(position);
        object.AddComponent<engine::CircleCollider>().SetRadius(0.2f);
        auto& door = object.AddComponent<Door>();
        door.log = &log;
        return door;
    };
    Door& body = make("Body", {2, 0});
    // Nearer than Body, 0.5 against 2, but offering no interaction, so it must not hide Body,
    // which is within the fixed reach of 2.5.
    Door& living = make("Living", {0.5f, 0});
    living.notInterractable = true;
    Frame();
    Frame();
    EXPECT_EQ(hands.CurrentTarget(), &body);
    EXPECT_EQ(hands.GetClosestTarget(), &body);
    body.notInterractable = true;
    EXPECT_EQ(hands.GetClosestTarget(), nullptr);
    living.notInterractable = false;
    EXPECT_EQ(hands.GetClosestTarget(), &living);
}

}  // namespace
}  // namespace greyfen
