/*
 * Carries the network date to the award calendar and keeps the calendar's button in step with it.
 * Start subscribes and asks for the time; the answer reaches OnDate, which waits for the player's
 * stats if need be, then passes the date to the calendar and refreshes the button. The file-level
 * references are filled as the components are created, and the static accessors read them, so
 * slots and buttons can reach the bootstrap and its panels without holding a link to them.
 */
#include "online/calendar/calendar_bootstrap.h"

#include "engine/scene/scene_object.h"
#include "online/calendar/awards_calendar.h"
#include "online/calendar/reward_message.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

namespace greyfen {
namespace {

engine::Ref<CalendarBootstrap> instance;
engine::Ref<RewardMessage> infoPanel;
engine::Ref<RewardMessage> pickedPanel;
engine::Ref<CalendarButton> publishedButton;

}  // namespace

void CalendarBootstrap::Describe(engine::Schema<CalendarBootstrap>& schema) {
    schema.Optional("calendar", &CalendarBootstrap::calendar);
    schema.Optional("calendarButton", &CalendarBootstrap::calendarButton);
    schema.Optional("rewardMessageInfo", &CalendarBootstrap::rewardMessageInfo);
    schema.Optional("rewardMessagePicked", &CalendarBootstrap::rewardMessagePicked);
    schema.Action("OpenCalendar", &CalendarBootstrap::OpenCalendar);
}

CalendarBootstrap* CalendarBootstrap::Instance() { return instance.Get(); }
RewardMessage* CalendarBootstrap::RewardMessageInfo() { return infoPanel.Get(); }
RewardMessage* CalendarBootstrap::RewardMessagePicked() { return pickedPanel.Get(); }

// Looks in three places in order: the button authored on the bootstrap, the button named by the
// published holder, then the holder's own object. Without a bootstrap the answer is nullptr even
// if a holder has published itself.
engine::SceneObject* CalendarBootstrap::CalendarButton() {
    CalendarBootstrap* bootstrap = instance.Get();
    if (!bootstrap) return nullptr;
    if (engine::SceneObject* authored = bootstrap->calendarButton.Get()) return authored;
    // The namespace is spelled out because inside this class the plain name means this method, not
    // the component type.
    greyfen::CalendarButton* published = greyfen::CalendarButton::Instance();
    if (!published) return nullptr;
    return published->button ? published->button.Get() : &published->Owner();
}

void CalendarBootstrap::OnCreate() {
    instance = this;
    infoPanel = rewardMessageInfo;
    pickedPanel = rewardMessagePicked;
}

void CalendarBootstrap::Start() {
    if (!listening_) {
        // Subscribed before the request below, so that an answer raised during the request itself
        // is heard too.
        TimePlaySystem::OnDateTimeHasBeenResponsed.Add(this, &CalendarBootstrap::OnDate);
        listening_ = true;
    }
    TimePlaySystem::GetNetworkTime();
}

void CalendarBootstrap::OnDisable() {
    if (!listening_) return;
    TimePlaySystem::OnDateTimeHasBeenResponsed.Remove(this, &CalendarBootstrap::OnDate);
    listening_ = false;
}

namespace {

// Looks the player up afresh on each call, so a waiting task notices stats or a character that
// appear later.
bool StatsLoaded() {
    const PlayerStats* stats = PlayerStats::Instance();
    return stats && stats->vitality && !stats->AreStatsInitializing && PlayerFactory::LocalCharacter();
}

}  // namespace

void CalendarBootstrap::OnDate(TimePlaySystem::Date time) {
    if (!StatsLoaded()) {
        StartTask(HandOn(time));
        return;
    }
    // The calendar goes first, because UpdateButton reads its currentSet and should see it after
    // the new date was handled.
    if (AwardsCalendar* shown = calendar.Get()) shown->UpdateDateHandler(time);
    UpdateButton(time);
}

engine::Task<> CalendarBootstrap::HandOn(TimePlaySystem::Date time) {
    // Once the wait is over the date goes through OnDate again, which repeats the check before
    // using it.
    co_await engine::Until([] { return StatsLoaded(); });
    OnDate(time);
}

void CalendarBootstrap::OnDestroy() {
    // A newer bootstrap may have taken the place already; its reference must survive the end of
    // the older one.
    if (instance.Get() == this) instance.Reset();
}

void CalendarBootstrap::UpdateButton(TimePlaySystem::Date) {
    const PlayerStats* stats = PlayerStats::Instance();
    engine::SceneObject* shown = CalendarButton();
    // At level 1 the button keeps whatever visibility it has; it is not hidden here.
    if (!stats || !shown || stats->characterLevel < 2) return;
    AwardsCalendar* window = calendar.Get();
    const bool hasSet = window && window->currentSet;
    if (shown->ActiveSelf() != hasSet) shown->SetActive(hasSet);
}

void CalendarBootstrap::OpenCalendar() {
    if (AwardsCalendar* window = calendar.Get(); window && !window->Owner().ActiveSelf())
        window->Owner().SetActive(true);
}

// --- The button ---------------------------------------------------------------------------------------------

void CalendarButton::Describe(engine::Schema<CalendarButton>& schema) {
    schema.Optional("button", &CalendarButton::button);
    schema.Action("Open", &CalendarButton::Open);
}

CalendarButton* CalendarButton::Instance() { return publishedButton.Get(); }

void CalendarButton::OnCreate() { publishedButton = this; }

void CalendarButton::OnDestroy() {
    if (publishedButton.Get() == this) publishedButton.Reset();
}

void CalendarButton::Open() {
    if (CalendarBootstrap* bootstrap = CalendarBootstrap::Instance()) bootstrap->OpenCalendar();
}

}  // namespace greyfen
