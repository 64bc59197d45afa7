#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "online/time/time_play_system.h"

namespace engine {
class SceneObject;
}

namespace greyfen {

class AwardsCalendar;
class RewardMessage;

/// The start of the award calendar in the game scene: it publishes the calendar and its two panels, and when it
/// starts it has the calendar and the calendar button hear the network date, which it asks for once. A date that
/// comes while the character's stats still load is handed on once they have loaded: the calendar's progress and
/// the class are read with them.
class CalendarBootstrap final : public engine::Component {
public:
    static void Describe(engine::Schema<CalendarBootstrap>& schema);

    engine::Ref<AwardsCalendar> calendar;
    /// The HUD's calendar button; without one authored, the button that published itself.
    engine::Ref<engine::SceneObject> calendarButton;
    engine::Ref<RewardMessage> rewardMessageInfo;
    engine::Ref<RewardMessage> rewardMessagePicked;

    static CalendarBootstrap* Instance();
    static RewardMessage* RewardMessageInfo();
    static RewardMessage* RewardMessagePicked();
    /// The button of the instance, or nullptr.
    static engine::SceneObject* CalendarButton();

    /// From level 2, the calendar button shows exactly when the calendar has a set; below it nothing changes.
    void UpdateButton(TimePlaySystem::Date time);
    /// Opens the calendar window.
    void OpenCalendar();

protected:
    void OnCreate() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnDate(TimePlaySystem::Date time);
    engine::Task<> HandOn(TimePlaySystem::Date time);
    bool listening_ = false;
};

/// The HUD's holder of the button that opens the award calendar: it stays shown, so that it publishes itself,
/// while the button below it stays hidden until the calendar has a set for the character.
class CalendarButton final : public engine::Component {
public:
    static void Describe(engine::Schema<CalendarButton>& schema);

    /// The button itself (authored); the holder's object without one.
    engine::Ref<engine::SceneObject> button;

    /// The newest button, or nullptr.
    static CalendarButton* Instance();

    void Open();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace greyfen
