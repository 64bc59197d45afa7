#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "online/calendar/calendar_rules.h"
#include "online/time/time_play_system.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class AwardsItemsSet;
class RewardSlot;
class Timer;

/// The monthly award calendar: one slot for each reward of the set in use, day k opening reward k. One reward
/// is free each day of the network's date; rewarded ads catch up with further ones up to today's number, at
/// most one every 300 s. The set follows the character's class and level group and stays for the month once
/// a reward has been taken in it. Every take is saved at once, items and stats together, and an item reward
/// that the bag has no room for is refused, before any ad plays, with the no-free-space popup.
class AwardsCalendar final : public engine::Component {
public:
    static void Describe(engine::Schema<AwardsCalendar>& schema);

    /// The calendar in use (the one enabled last), or nullptr.
    static AwardsCalendar* InUse();

    engine::Ref<engine::UiText> textInfoHero;
    engine::Ref<engine::UiText> textInfoPeriod;
    /// The template of a day slot.
    std::string rewardSlotPrefab;
    engine::Ref<engine::SceneObject> generateSlotsParent;
    std::vector<std::shared_ptr<const AwardsItemsSet>> setsOfRewards;
    /// The fill that covers the ad button while the ad lock runs.
    engine::Ref<engine::UiImage> AdsRewardButtonBlock;
    engine::Ref<engine::SceneObject> AdsRewardButtonGroup;
    engine::Ref<engine::SceneObject> FreeRewardButtonGroup;
    engine::Ref<engine::SceneObject> FreeRewardButtonBlock;
    /// The premium currency on show.
    engine::Ref<engine::UiText> neuroCounter;
    int neuro = 0;

    /// The last network date, in the fixed UTC+3 of the network time; none before the first.
    std::optional<TimePlaySystem::Date> lastDateUpdate;
    std::shared_ptr<const AwardsItemsSet> currentSet;
    engine::Ref<RewardSlot> currentFreeSlot;
    engine::Ref<RewardSlot> currentAdsSlot;

    /// The seconds between two ad takes.
    static constexpr int kAdsLockSeconds = 300;

    /// A network date: chooses the set (Algorithm of the month) and shows the calendar button.
    void UpdateDateHandler(TimePlaySystem::Date newDateTime);
    /// Builds the slots anew.
    void UpdateListOfAwards();
    /// The free button: takes today's reward.
    void OnClick_GetFREEReward();
    /// The ad button: asks for a rewarded ad when a reward can be caught up with and would fit.
    void OnClick_GetAdsReward();
    /// A rewarded ad that this calendar asked for ran to its end: takes the ad slot's reward.
    void OnAdsEndPlay();
    /// Hides the window.
    void Close();

    /// The date part of the last network date.
    std::optional<std::chrono::year_month_day> LastDay() const;
    /// Whether the ad lock runs.
    bool AdsLocked() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    /// Grants the slot's reward, moves the calendar on by one day and saves; false when nothing was granted.
    bool Take(RewardSlot& slot);
    /// An ad ended without paying, or after it paid: the calendar waits for none.
    void AdsForgotten() { adRequested_ = false; }
    void AdsFailed(const std::string&) { adRequested_ = false; }
    void AdsLockTick(int remaining);
    void AdsLockEnded();
    void ShowNeuro();

    std::shared_ptr<Timer> adsLock_;
    bool adRequested_ = false;
    bool listening_ = false;
};

}  // namespace greyfen
