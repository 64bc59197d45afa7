/*
 * Checks that each raising call reaches the listeners of the right events, in the right order and
 * with the right arguments. Ears subscribe to events and write their names to one shared list,
 * which a test compares with what it expects after a raise. The events are static and outlive a
 * test, so the list is cleared for each test and the listeners must go away with it. Further tests
 * pin down how the event type treats duplicates, removal and a change of its listeners during a
 * raise.
 */
#include "core/events/global_events.h"
#include "quests/main_quests/main_quest_step_state.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace greyfen {
namespace {

// Shared by all ears, so that it shows the order of calls across different events and not just
// which were raised.
std::vector<std::string> heard;

// Listens to one event and notes its name in `heard`.
struct Ear : engine::Object {
    explicit Ear(std::string name) : name(std::move(name)) {}
    std::string name;
    // Takes any arguments and drops them, so that one method fits events of every signature.
    template <class... A>
    void Hear(A...) {
        heard.push_back(name);
    }
};

// Gives each test an empty list and owns the ears that it subscribes.
class GlobalEventsTest : public ::testing::Test {
protected:
    GlobalEventsTest() { heard.clear(); }

    // The argument types are deduced from the event, which picks the matching form of Hear. The
    // returned ear lets a test add or remove the same listener again.
    template <class... A>
    Ear& Listen(engine::Event<A...>& event, std::string name) {
        // The event keeps the ear's address. A deque does not move its elements when it grows at
        // the end, whereas a vector could leave earlier subscriptions pointing at freed memory.
        Ear& ear = ears_.emplace_back(std::move(name));
        event.Add(&ear, &Ear::template Hear<A...>);
        return ear;
    }

    // Each ear bears the name of its event, spelled as in the code, since the table of cases
    // compares these strings.
    void ListenToAll() {
        Listen(GlobalEvents::OnDetectorGameStrated, "OnDetectorGameStrated");
        Listen(GlobalEvents::OnDetectorGameEnded, "OnDetectorGameEnded");
        Listen(GlobalEvents::OnCantShoot, "OnCantShoot");
        Listen(GlobalEvents::OnCanShoot, "OnCanShoot");
        Listen(GlobalEvents::OnUse, "OnUse");
        Listen(GlobalEvents::OnFireButtonUp, "OnFireButtonUp");
        Listen(GlobalEvents::OnFireButtonDown, "OnFireButtonDown");
        Listen(GlobalEvents::OnToolInteractionButtonUp, "OnToolInteractionButtonUp");
        Listen(GlobalEvents::OnToolInteractionButtonDown, "OnToolInteractionButtonDown");
        Listen(GlobalEvents::OnInteractionButtonDown, "OnInteractionButtonDown");
        Listen(GlobalEvents::OnPerkSlotDragged, "OnPerkSlotDragged");
        // No case in the table expects this one; it is heard so that a call which raised it by
        // mistake would fail.
        Listen(GlobalEvents::OnSendActiveTool, "OnSendActiveTool");
        Listen(GlobalEvents::OnTasksChanged, "OnTasksChanged");
        Listen(GlobalEvents::onEnemyDead, "onEnemyDead");
        Listen(GlobalEvents::OnNewPlayerJoined, "OnNewPlayerJoined");
        Listen(GlobalEvents::OnNightTime, "OnNightTime");
        Listen(GlobalEvents::OnDayTime, "OnDayTime");
        Listen(GlobalEvents::OnActivePerkChanged, "OnActivePerkChanged");
        Listen(GlobalEvents::OnStartProgressBar, "OnStartProgressBar");
        Listen(GlobalEvents::OnSay, "OnSay");
        Listen(GlobalEvents::OnCharacterLog, "OnCharacterLog");
        QuestEvents& hub = GlobalEvents::QuestEvents();
        Listen(hub.OnStartQuest, "OnStartQuest");
        Listen(hub.OnAdvanceQuest, "OnAdvanceQuest");
        Listen(hub.OnFinishQuest, "OnFinishQuest");
        Listen(hub.OnQuestStateChanged, "OnQuestStateChanged");
        Listen(hub.OnQuestStepStateChanged, "OnQuestStepStateChanged");
        Listen(hub.OnAdditionalQuestStepStateChanged, "OnAdditionalQuestStepStateChanged");
        Listen(hub.OnCreatureTalk, "OnCreatureTalk");
        Listen(hub.OnCreatureFound, "OnCreatureFound");
        Listen(hub.OnCreatureKilled, "OnCreatureKilled");
        Listen(hub.OnLocationVisited, "OnLocationVisited");
        Listen(hub.OnItemFound, "OnItemFound");
        Listen(hub.OnItemsDelivered, "OnItemsDelivered");
        Listen(hub.OnActionPerformed, "OnActionPerformed");
        Listen(hub.OnRewardClaimed, "OnRewardClaimed");
    }

    std::deque<Ear> ears_;  // gone with the test, so their entries are dropped from the static events
};

TEST_F(GlobalEventsTest, EachRaisingOperationRaisesItsOwnEvents) {
    ListenToAll();
    QuestEvents& hub = GlobalEvents::QuestEvents();
    // Passed by address to the two step calls, so it has to live until the cases have run.
    const MainQuestStepState step{"done"};
    const struct {
        std::function<void()> send;
        std::vector<std::string> raised;
    } cases[] = {
        {[] { GlobalEvents::SendOnDetectorGameStarted(nullptr, nullptr); }, {"OnDetectorGameStrated"}},
        {[] { GlobalEvents::SendOnDetectorGameEnded(); }, {"OnDetectorGameEnded"}},
        {[] { GlobalEvents::SendOnCantShoot(3, true); }, {"OnCantShoot", "OnStartProgressBar"}},
        {[] { GlobalEvents::SendOnCanShoot(); }, {"OnCanShoot"}},
        {[] { GlobalEvents::SendOnUse(); }, {"OnUse"}},
        {[] { GlobalEvents::SendOnFireButtonUp(); }, {"OnFireButtonUp"}},
        {[] { GlobalEvents::SendOnFireButtonDown(); }, {"OnFireButtonDown"}},
        {[] { GlobalEvents::SendOnToolInteractionUp(); }, {"OnToolInteractionButtonUp"}},
        {[] { GlobalEvents::SendOnToolInteractionDown(); }, {"OnToolInteractionButtonDown"}},
        {[] { GlobalEvents::SendOnInteractionButtonDown(); }, {"OnInteractionButtonDown"}},
        {[] { GlobalEvents::SendOnPerkSlotDragged(nullptr); }, {"OnPerkSlotDragged"}},
        {[] { GlobalEvents::SendOnTaskChaged(); }, {"OnTasksChanged"}},
        {[] { GlobalEvents::SendOnEnemyDead(nullptr); }, {"onEnemyDead"}},
        {[] { GlobalEvents::SendOnNewPlayerJoined(); }, {"OnNewPlayerJoined"}},
        {[] { GlobalEvents::SendOnNightTime(); }, {"OnNightTime"}},
        {[] { GlobalEvents::SendOnDayTime(); }, {"OnDayTime"}},
        {[] { GlobalEvents::SendOnActivePerkChanged(); }, {"OnActivePerkChanged"}},
        {[] { GlobalEvents::SendStartProgressBar(2); }, {"OnStartProgressBar"}},
        {[] { GlobalEvents::SendOnSay("Hi", 2); }, {"OnSay"}},
        {[] { GlobalEvents::SendOnCharacterLog("+5", engine::Color::White()); }, {"OnCharacterLog"}},
        {[&] { hub.StartQuest("q1"); }, {"OnStartQuest"}},
        {[&] { hub.AdvanceQuest("q1"); }, {"OnAdvanceQuest"}},
        {[&] { hub.FinishQuest("q1", true); }, {"OnFinishQuest"}},
        {[&] { hub.ChangeState(nullptr); }, {"OnQuestStateChanged"}},
        {[&] { hub.ChangeStepState("q1", 0, &step); }, {"OnQuestStepStateChanged"}},
        {[&] { hub.ChangeAdditionalStepState("q1", 0, &step); }, {"OnAdditionalQuestStepStateChanged"}},
        {[&] { hub.SendOnCreatureTalk(nullptr); }, {"OnCreatureTalk"}},
        {[&] { hub.SendOnCreatureFind(nullptr); }, {"OnCreatureFound"}},
        {[&] { hub.SendOnCreatureKilled(nullptr); }, {"OnCreatureKilled"}},
        {[&] { hub.SendOnLocationVisited("Sector_13"); }, {"OnLocationVisited"}},
        {[&] { hub.SendOnItemFound("Bread"); }, {"OnItemFound"}},
        {[&] { hub.SendOnItemDelivered(); }, {"OnItemsDelivered"}},
        {[&] { hub.SendOnActionPerformed(ActionType::Open); }, {"OnActionPerformed"}},
        {[&] { hub.SendOnRewardClaimed(); }, {"OnRewardClaimed"}},
    };
    // The whole list is compared, so an event too many, one missing or a wrong order fails the
    // case. SendOnCantShoot must give exactly OnCantShoot and then OnStartProgressBar.
    for (const auto& test : cases) {
        heard.clear();
        test.send();
        EXPECT_EQ(heard, test.raised) << "expected " << test.raised.front();
    }
    // The accessor must keep returning the same hub, or listeners added earlier would sit on an
    // object that no longer raises anything.
    EXPECT_EQ(&GlobalEvents::QuestEvents(), &hub);
}

// Unlike Ear, it records the arguments too: CantShoot(3, true) becomes "cant 3 using" and
// ProgressBar(3) becomes "bar 3".
struct ShootingListener : engine::Object {
    std::vector<std::string> calls;
    void CantShoot(int timeToWait, bool isUsing) {
        calls.push_back("cant " + std::to_string(timeToWait) + (isUsing ? " using" : ""));
    }
    void ProgressBar(int duration) { calls.push_back("bar " + std::to_string(duration)); }
};

TEST_F(GlobalEventsTest, CantShootAlsoStartsTheProgressBarEvenWithoutItsOwnListeners) {
    ShootingListener listener;
    GlobalEvents::OnStartProgressBar.Add(&listener, &ShootingListener::ProgressBar);
    GlobalEvents::SendOnCantShoot(3, true);
    // OnCantShoot has no listener yet, so the bar must not depend on anyone hearing that event.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"bar 3"}));

    GlobalEvents::OnCantShoot.Add(&listener, &ShootingListener::CantShoot);
    listener.calls.clear();
    GlobalEvents::SendOnCantShoot(3, true);
    // The event's own listeners come first and the bar second, although the bar's listener was
    // added earlier.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"cant 3 using", "bar 3"}));

    // The anomaly scan starts the bar itself and then blocks shooting: the bar hears both.
    listener.calls.clear();
    GlobalEvents::SendStartProgressBar(3);
    GlobalEvents::SendOnCantShoot(3, true);
    // The two starts are not merged: the bar is told 3 once by the direct call and once more
    // through SendOnCantShoot.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"bar 3", "cant 3 using", "bar 3"}));
}

TEST_F(GlobalEventsTest, DuplicatesRunTwiceAndRemovalTakesTheNewestEntry) {
    Ear& a = Listen(GlobalEvents::OnUse, "a");
    Listen(GlobalEvents::OnUse, "b");
    // The same object and method a second time: the event keeps both entries and calls them in the
    // order of adding, giving a, b, a.
    GlobalEvents::OnUse.Add(&a, &Ear::Hear<>);
    GlobalEvents::SendOnUse();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "a"}));

    heard.clear();
    // One call takes out one entry. Had the oldest gone instead, the next raise would give b, a.
    GlobalEvents::OnUse.Remove(&a, &Ear::Hear<>);
    GlobalEvents::SendOnUse();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));  // the later "a" went, the first stays
}

// Takes another listener off the event while that event is being raised.
struct Remover : engine::Object {
    Ear* target = nullptr;
    void RemoveTarget(const std::string&) { GlobalEvents::QuestEvents().OnItemFound.Remove(target, &Ear::Hear); }
};

TEST_F(GlobalEventsTest, AListenerRemovedDuringARaiseIsStillCalledInIt) {
    QuestEvents& hub = GlobalEvents::QuestEvents();
    Remover remover;
    // Added before the target, so that the removal happens before the target's turn comes; the
    // other way round the test would prove nothing.
    hub.OnItemFound.Add(&remover, &Remover::RemoveTarget);
    remover.target = &Listen(hub.OnItemFound, "target");
    hub.SendOnItemFound("Bread");
    // The target is gone from the event by now, yet it was still called: a raise goes through the
    // listeners as they stood when it began.
    EXPECT_EQ(heard, (std::vector<std::string>{"target"}));
    hub.SendOnItemFound("Bread");
    // The list was not cleared in between, so a single entry means that the second raise did not
    // reach the target. The remover ran again too, and removing an entry that is no longer there
    // changed nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"target"}));
    hub.OnItemFound.Remove(&remover, &Remover::RemoveTarget);
}

}  // namespace
}  // namespace greyfen
