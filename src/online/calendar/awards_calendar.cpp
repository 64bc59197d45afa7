/*
 * Drives the calendar window from two inputs: a network date, which picks the set, and a taken
 * reward, which moves DayOfRewards on. While the window is active, either one rebuilds the slot
 * list, and the rebuild decides which slot, if any, the free button and the ad button stand for.
 * Free and ad takes meet in Take, which grants, advances the progress and saves it. An ad take is
 * spread over callbacks: the click marks a request, the completion pays it and starts the lock
 * timer. No slots can be built before a date has arrived.
 */
#include "online/calendar/awards_calendar.h"

#include "core/helpers/rounding.h"
#include "core/popups/messenger.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "crafting/toolset/panel_helpers.h"
#include "engine/analytics/analytics.h"
#include "engine/assets/instantiate.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/inventory_system_controller.h"
#include "online/ads/ads_controller.h"
#include "online/calendar/awards_items_set.h"
#include "online/calendar/calendar_bootstrap.h"
#include "online/calendar/reward_message.h"
#include "online/calendar/reward_slot.h"
#include "online/calendar/timer_manager.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

#include <fmt/format.h>
#include <string>

namespace greyfen {
namespace {

engine::Ref<AwardsCalendar> inUse;

void Analytics(std::string_view event) {
    if (auto* analytics = engine::Engine::Current().ProjectContext().TryResolve<engine::Analytics>())
        analytics->Events().LogEvent(event);
}

/// Items, stats and the settings that hold the calendar's keys reach the disk together.
void SaveTake(PlayerStats& stats) {
    if (InventorySystemController* controller = LocalInventoryController()) controller->SaveItems();
    stats.SaveAllData();
    if (auto* settings = engine::Engine::Current().ProjectContext().TryResolve<engine::SettingsStore>()) {
        try {
            settings->Save();
        } catch (const std::exception& error) {
            // A failed write is only logged: the reward is already granted in memory, so Take
            // still reports success and the day stays advanced.
            engine::Log::Error("[AwardsCalendar] the settings could not be saved: {}", error.what());
        }
    }
}

}  // namespace

void AwardsCalendar::Describe(engine::Schema<AwardsCalendar>& schema) {
    schema.Optional("textInfoHero", &AwardsCalendar::textInfoHero);
    schema.Optional("textInfoPeriod", &AwardsCalendar::textInfoPeriod);
    schema.Optional("rewardSlotPrefab", &AwardsCalendar::rewardSlotPrefab);
    schema.Optional("generateSlotsParent", &AwardsCalendar::generateSlotsParent);
    schema.Optional("setsOfRewards", &AwardsCalendar::setsOfRewards);
    schema.Optional("AdsRewardButtonBlock", &AwardsCalendar::AdsRewardButtonBlock);
    schema.Optional("AdsRewardButtonGroup", &AwardsCalendar::AdsRewardButtonGroup);
    schema.Optional("FreeRewardButtonGroup", &AwardsCalendar::FreeRewardButtonGroup);
    schema.Optional("FreeRewardButtonBlock", &AwardsCalendar::FreeRewardButtonBlock);
    schema.Optional("neuroCounter", &AwardsCalendar::neuroCounter);
    schema.Action("OnClick_GetFREEReward", &AwardsCalendar::OnClick_GetFREEReward);
    schema.Action("OnClick_GetAdsReward", &AwardsCalendar::OnClick_GetAdsReward);
    schema.Action("Close", &AwardsCalendar::Close);
}

AwardsCalendar* AwardsCalendar::InUse() { return inUse.Get(); }

void AwardsCalendar::OnCreate() { inUse = this; }

void AwardsCalendar::OnEnable() {
    inUse = this;
    SoundManager::PlaySound("Doors2");
    const PlayerStats* stats = PlayerStats::Instance();
    neuro = stats ? TruncateToInt(stats->NEuro.Value()) : 0;
    ShowNeuro();
    UpdateListOfAwards();
}

void AwardsCalendar::Start() { UpdateListOfAwards(); }

void AwardsCalendar::OnDestroy() {
    if (AdsController* ads = AdsController::Instance(); ads && listening_) {
        ads->OnRewardedAdCompleted.Remove(this, &AwardsCalendar::OnAdsEndPlay);
        ads->OnRewardedAdClosed.Remove(this, &AwardsCalendar::AdsForgotten);
        ads->OnRewardedAdFailedToLoad.Remove(this, &AwardsCalendar::AdsFailed);
    }
    if (inUse.Get() == this) inUse.Reset();
}

std::optional<std::chrono::year_month_day> AwardsCalendar::LastDay() const {
    if (!lastDateUpdate) return std::nullopt;
    return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(*lastDateUpdate));
}

bool AwardsCalendar::AdsLocked() const { return adsLock_ && !adsLock_->Ended(); }

void AwardsCalendar::UpdateDateHandler(TimePlaySystem::Date newDateTime) {
    lastDateUpdate = newDateTime;
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    // ChooseSet works on a copy of the saved progress; the day number and set name are then
    // written back to the stats before the list is built from them. LastDay() has a value here
    // because lastDateUpdate was assigned above.
    CalendarProgress progress{stats->DayOfRewards, stats->calendarGUID, stats->takeRewardDate()};
    currentSet = ChooseSet(setsOfRewards, progress, *LastDay(), stats->Class, stats->characterLevel);
    stats->DayOfRewards = progress.dayOfRewards;
    stats->calendarGUID = progress.calendarGUID;
    // A hidden window keeps just the new date and set; OnEnable builds the slots when it opens.
    if (Owner().ActiveInHierarchy()) UpdateListOfAwards();
}

void AwardsCalendar::UpdateListOfAwards() {
    // Both are emptied before the early return, so a list that cannot be built leaves no button
    // tied to an old slot.
    currentFreeSlot.Reset();
    currentAdsSlot.Reset();
    const PlayerStats* stats = PlayerStats::Instance();
    engine::SceneObject* container = generateSlotsParent.Get();
    if (!PlayerFactory::LocalCharacter() || !stats || !currentSet || !container || rewardSlotPrefab.empty() ||
        !LastDay())
        return;

    const auto* rooms = engine::Engine::Current().ProjectContext().TryResolve<engine::RoomService>();
    if (!rooms || !rooms->IsConnected()) ShowObject(AdsRewardButtonGroup, true);
    ShowObject(FreeRewardButtonBlock, true);

    const int d = stats->DayOfRewards;
    const int count = static_cast<int>(currentSet->Items.size());
    if (engine::UiText* text = textInfoHero.Get())
        text->SetText(
            fmt::format("<color=lime></color>\r\n{0} - {1}", L::Localize("DescWords.YourLvl"), stats->characterLevel));
    // DayOfRewards is the number of the next reward, so d - 1 have been taken: with d = 5 and 30
    // rewards the text gives 4 received, 26 left and 4 / 30.
    if (engine::UiText* text = textInfoPeriod.Get())
        text->SetText(fmt::format("{0} : {1} ", L::Localize("DescWords.DaysInMonth"), d - 1) +
                      fmt::format("\n {0}: {1} ", L::Localize("DescWords.DaysLeft"), count - d + 1) +
                      fmt::format("\n ({0}: {1} / {2})", L::Localize("DescWords.AwardsReceived"), d - 1, count));

    for (std::size_t index = container->ChildCount(); index-- > 0;) {
        engine::SceneObject& old = container->Child(index);
        // Destroyed children stay in the container until the frame ends, so a second rebuild in
        // the same frame meets them again and must pass them over.
        if (old.Destroying()) continue;
        old.SetActive(false);  // out of the layout and the hit tests until it is gone at the frame's end
        old.Destroy();
    }

    // Slot numbers in the result count from 0 while names and labels count from 1: index 4 is
    // "Day5". states is read at every index below count, so it needs that many entries.
    const CalendarDay day = LayOutDay(count, d, *LastDay(), stats->takeRewardDate());
    for (int index = 0; index < count; ++index) {
        engine::SceneObject& made = engine::Instantiate(rewardSlotPrefab, *container);
        made.SetName("Day" + std::to_string(index + 1));
        RewardSlot* slot = made.GetComponent<RewardSlot>();
        if (!slot) continue;
        slot->SetReward(currentSet, index);
        if (engine::UiText* text = slot->dayDescription.Get())
            text->SetText(L::Localize("DescWords.Day") + "-" + std::to_string(index + 1));
        slot->ShowToday(index == day.today);
        slot->SetState(day.states[static_cast<std::size_t>(index)]);
        if (index == day.freeSlot) {
            currentFreeSlot = slot;
            ShowObject(AdsRewardButtonGroup, false);
            ShowObject(FreeRewardButtonBlock, false);
            // The free button comes back with a free slot: a calendar opened before the date came would
            // otherwise have hidden it for the rest of the scene.
            ShowObject(FreeRewardButtonGroup, true);
        }
        if (index == day.adsSlot) currentAdsSlot = slot;
    }
}

void AwardsCalendar::Update() {
    // Opened before any network date chose a set (the level-3 opening, without a network), it has nothing to
    // show and would only stand over the screen.
    if (!currentSet) {
        Close();
        return;
    }
    if (!currentAdsSlot) ShowObject(AdsRewardButtonGroup, false);
    if (!currentFreeSlot) ShowObject(FreeRewardButtonGroup, false);
}

bool AwardsCalendar::Take(RewardSlot& slot) {
    PlayerStats* stats = PlayerStats::Instance();
    const Reward* reward = slot.GetRewardRecord();
    if (!stats || !reward || !LastDay()) return false;
    // Fits is asked before GetReward grants anything, and progress moves only after a successful
    // grant. A refusal at either step leaves the day and the date as they were, so the same slot
    // can be tried again. The popup is for items; other kinds are refused silently.
    if (!reward->Fits() || !slot.GetReward()) {
        if (reward->IsRewardType()) ShowNoFreeSpace();
        return false;
    }
    // Grant, day and date must all have changed before SaveTake: a saved item without its new day
    // could be claimed a second time after a restart.
    stats->DayOfRewards += 1;
    stats->SetTakeRewardDate(*LastDay());
    SaveTake(*stats);
    return true;
}

void AwardsCalendar::OnClick_GetFREEReward() {
    RewardSlot* slot = currentFreeSlot.Get();
    if (!slot) return;
    if (!Take(*slot)) return;
    UpdateListOfAwards();
    Analytics("Get_FREE_Reward");
}

void AwardsCalendar::OnClick_GetAdsReward() {
    // The rebuild comes first so that the slot and the checks below reflect the present progress.
    // A waiting free reward blocks the ad route, so the free one has to be taken first.
    UpdateListOfAwards();
    RewardSlot* slot = currentAdsSlot.Get();
    if (!slot || currentFreeSlot || AdsLocked()) return;
    // A reward that the bag cannot take is refused before the player sits through an ad for it.
    if (const Reward* reward = slot->GetRewardRecord(); !reward || !reward->Fits()) {
        if (reward && reward->IsRewardType()) ShowNoFreeSpace();
        return;
    }
    AdsController* ads = AdsController::Instance();
    if (!ads) {
        engine::Log::Warning("[AwardsCalendar] no ads controller, no ad is shown");
        return;
    }
    if (!listening_) {
        ads->OnRewardedAdCompleted.Add(this, &AwardsCalendar::OnAdsEndPlay);
        ads->OnRewardedAdClosed.Add(this, &AwardsCalendar::AdsForgotten);
        ads->OnRewardedAdFailedToLoad.Add(this, &AwardsCalendar::AdsFailed);
        listening_ = true;
    }
    // The mark is set before the call, so a result delivered from inside ShowRewarded still finds
    // it.
    adRequested_ = true;
    ads->ShowRewarded();
}

void AwardsCalendar::OnAdsEndPlay() {
    // Only the ad that this calendar asked for pays: another panel's ad grants its own reward alone.
    if (!adRequested_) return;
    // Cleared ahead of the checks, so one request pays at most once, even if the completion is
    // reported again.
    adRequested_ = false;
    if (!Owner().ActiveInHierarchy() || !Enabled() || !currentAdsSlot || currentFreeSlot) return;
    Analytics("Add_CalendarReward");
    if (!Take(*currentAdsSlot)) return;
    UpdateListOfAwards();
    if (engine::UiImage* block = AdsRewardButtonBlock.Get()) {
        block->Owner().SetActive(true);
        block->SetFillAmount(1);
    }
    if (TimerManager* timers = TimerManager::Instance()) {
        // Replacing adsLock_ is what locks the button: AdsLocked holds until this timer ends,
        // while the tick and end handlers change only the cover.
        adsLock_ = timers->NewTimer(kAdsLockSeconds);
        adsLock_->OnTimerTick.Add(this, &AwardsCalendar::AdsLockTick);
        adsLock_->OnTimerEnded.Add(this, &AwardsCalendar::AdsLockEnded);
    }
}

void AwardsCalendar::AdsLockTick(int remaining) {
    // Both sides are cast to float, as whole-number division would give 0 for nearly the whole
    // run; 75 s left gives 75 / 300 = 0.25.
    if (engine::UiImage* block = AdsRewardButtonBlock.Get())
        block->SetFillAmount(static_cast<float>(remaining) / static_cast<float>(kAdsLockSeconds));
}

void AwardsCalendar::AdsLockEnded() {
    if (engine::UiImage* block = AdsRewardButtonBlock.Get()) block->Owner().SetActive(false);
}

void AwardsCalendar::Close() {
    if (RewardMessage* info = CalendarBootstrap::RewardMessageInfo()) info->Hide();
    if (RewardMessage* picked = CalendarBootstrap::RewardMessagePicked()) picked->Hide();
    Owner().SetActive(false);
}

void AwardsCalendar::FixedUpdate() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    const int real = TruncateToInt(stats->NEuro.Value());
    // Each step closes a fifth of the gap: from 1000 towards 2000 the counter shows 1200, then
    // 1360.
    neuro = TruncateToInt(neuro + (real - neuro) / 5.0);
    // Snapping is needed because truncation would stall the count: a gap of 4 adds 0.8, which is
    // cut to 0. A lower balance gives a negative gap, also under 50, so spending shows at once.
    if (real - neuro < 50) neuro = real;
    ShowNeuro();
}

void AwardsCalendar::ShowNeuro() {
    if (engine::UiText* text = neuroCounter.Get()) text->SetText(GroupThousands(neuro) + "Ⓝ");
}

}  // namespace greyfen
