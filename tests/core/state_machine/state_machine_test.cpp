/*
 * Tests a state machine's transitions, the hand-over of patrol points and the ownership of its
 * states. Recording states append their name and the call to one shared list, so that a test can
 * compare the exact order of calls. Each state goes in through ConfigureState, and the reference
 * that comes back is what the test passes to the machine later.
 */
#include "core/state_machine/state_machine.h"
#include "engine/scene/scene.h"
#include "npc/states/patrol_npc_state.h"
#include "support/engine_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using testing_support::EngineTest;

std::vector<std::string> calls;

class NamedState : public NpcState {
public:
    explicit NamedState(std::string name) : name(std::move(name)) {}
    NamedState(const NamedState&) = default;
    std::string name;

    bool IsCorrectState() override { return true; }
    void Init() override { calls.push_back(name + ".Init"); }
    void UpdateTick() override {}
    void OnFinished() override { calls.push_back(name + ".OnFinished"); }
};

// Records the points given to the Init that takes them. The plain Init leaves no trace, so a
// filled round proves that the points arrived.
class Patrol final : public PatrolNpcState {
public:
    std::vector<glm::vec2> round;
    bool IsCorrectState() override { return true; }
    void Init() override {}
    void Init(const std::vector<glm::vec2>& points) override { round = points; }
    void UpdateTick() override {}
    void OnFinished() override {}
};

class Machine final : public StateMachine {};

class StateMachineTest : public EngineTest {
protected:
    // The list outlives a single test, so calls left by an earlier one would break the next
    // comparison.
    StateMachineTest() : machine(scene_->CreateObject("Bot").AddComponent<Machine>()) { calls.clear(); }

    NamedState& Configure(const char* name) { return machine.ConfigureState(std::make_unique<NamedState>(name)); }

    Machine& machine;
};

TEST_F(StateMachineTest, SetNewStateFinishesTheOldStateAndInitialisesTheNew) {
    NamedState& idle = Configure("idle");
    NamedState& chase = Configure("chase");
    EXPECT_EQ(machine.CurrentState(), nullptr);

    machine.SetNewState(&idle);
    machine.SetNewState(&chase);
    machine.SetNewState(&chase);  // the same state again: finished, then initialised again
    EXPECT_EQ(machine.CurrentState(), &chase);
    // Null finishes the current state and starts none, which accounts for the last
    // chase.OnFinished in the list below.
    machine.SetNewState(nullptr);
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"idle.Init", "idle.OnFinished", "chase.Init", "chase.OnFinished",
                                               "chase.Init", "chase.OnFinished"}));
}

TEST_F(StateMachineTest, SettingIsFinishedToTrueCallsOnFinishedEveryTime) {
    NamedState& state = Configure("jump");
    state.SetIsFinished(false);
    EXPECT_TRUE(calls.empty());
    state.SetIsFinished(true);
    state.SetIsFinished(true);
    EXPECT_TRUE(state.IsFinished());
    EXPECT_EQ(calls, (std::vector<std::string>{"jump.OnFinished", "jump.OnFinished"}));
}

TEST_F(StateMachineTest, InitStatesHandsThePatrolPointsToAPatrollingIdleState) {
    const std::vector<glm::vec2> points{{1, 2}, {3, 4}};
    // This state is no PatrolNpcState: the machine keeps the points for itself, and the state gets
    // no Init call at all.
    machine.SetIdleState(&Configure("stand"));
    machine.InitStates(points);
    EXPECT_EQ(machine.PatrolPoints, points);
    EXPECT_TRUE(calls.empty());

    Patrol& patrol = machine.ConfigureState(std::make_unique<Patrol>());
    machine.SetIdleState(&patrol);
    machine.InitStates(points);
    EXPECT_EQ(patrol.round, points);
}

TEST_F(StateMachineTest, AMachineOwnsItsCopiesOfAuthoredStates) {
    const NamedState authored("attack");
    NamedState& copy = machine.ConfigureState(std::make_unique<NamedState>(authored));
    EXPECT_EQ(copy.name, "attack");
    EXPECT_NE(copy.Id(), authored.Id());
    EXPECT_EQ(copy.StateMachine(), &machine);
    EXPECT_EQ(authored.StateMachine(), nullptr);

    // The reference does not keep the state alive, so it turns false once the machine has gone and
    // taken its state along. The frame has to run first, because a destroyed object goes at the
    // end of the frame.
    const engine::Ref<State> kept(copy);
    machine.Owner().Destroy();
    Frame();
    EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace greyfen
