/*
 * Runs a fishing game in which a marker drifts along a track of coloured zones. Pointer presses
 * and releases only set a flag on the marker, which its next move reads. Each move also records
 * the zone colours under the marker, and the panel turns them into progress once a frame. Full
 * progress latches the finished state and starts a routine that shows a message and deactivates
 * the panel's object. Enabling the panel again starts from zero.
 */
#include "world/fishing/fishing_controller.h"

#include "core/helpers/rounding.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/random.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "inventory/inventory_system_controller.h"
#include "ui/switchboard/ui_global_controller.h"

#include <algorithm>
#include <string>

namespace greyfen {
namespace {

float FrameSeconds() { return static_cast<float>(engine::Engine::Current().GetTime().deltaTime); }

}  // namespace

void FishingTriggerZone::Describe(engine::Schema<FishingTriggerZone>& schema) {
    // "type" names the component in content, so the colour goes by another key.
    schema.Optional("zoneType", &FishingTriggerZone::type);
    schema.Optional("rect", &FishingTriggerZone::rect);
}

void FishingTriggerZone::OnCreate() {
    // A rect set in content wins; the zone's own object is asked only when none is set.
    if (!rect) rect = Owner().GetComponent<engine::UiRect>();
}

bool FishingTriggerZone::Contains(float x) const {
    const engine::UiRect* own = rect.Get();
    if (!own) return false;
    // Position is where the pivot stands, so the left edge lies the pivot's share of the width
    // before it: at x 100, width 200 and pivot 0.5 the zone spans 0 to 200, both ends included.
    // The marker's x is compared as it is, so marker and zones must be placed in the same space.
    const float left = own->Position().x - own->Size().x * own->Pivot().x;
    return x >= left && x <= left + own->Size().x;
}

void FishingTriangle::Describe(engine::Schema<FishingTriangle>& schema) {
    schema.Optional("speed", &FishingTriangle::speed);
    schema.Optional("zones", &FishingTriangle::zones);
}

void FishingTriangle::OnCreate() { rect_ = Owner().GetComponent<engine::UiRect>(); }

void FishingTriangle::OnEnable() {
    // Zones listed in content are kept as they are. The search runs only on an empty list, so
    // enabling the marker again adds no zone twice.
    if (zones.empty()) FindZones();
    StartRoutine(ChangeSpeed());
}

void FishingTriangle::FindZones() {
    // The zones stand beside the marker on the track.
    const engine::SceneObject* track = Owner().Parent();
    if (!track) return;
    for (std::size_t i = 0; i < track->ChildCount(); ++i)
        if (FishingTriggerZone* zone = track->Child(i).GetComponent<FishingTriggerZone>()) zones.emplace_back(zone);
}

engine::Routine FishingTriangle::ChangeSpeed() {
    while (true) {
        // The wait comes first, so the speed from content holds until the first change.
        co_await engine::Seconds(engine::Random::Shared().Range(5, 15));
        speed = static_cast<float>(engine::Random::Shared().Range(150, 320));
    }
}

float FishingTriangle::X() const {
    const engine::UiRect* own = rect_.Get();
    return own ? own->Position().x : 0;
}

void FishingTriangle::SetX(float x) {
    if (engine::UiRect* own = rect_.Get()) own->SetPosition({x, own->Position().y});
}

void FishingTriangle::Update() { Move(FrameSeconds()); }

void FishingTriangle::Move(float deltaTime) {
    float x = X();
    // The drift goes on while the button is held, which is why the pull below is doubled: at speed
    // 200 and 0.02 s the marker loses 4 and gains 8, a net 4 to the right. At the left end the
    // drift is skipped, so the first pull there is the full 8.
    if (x > kLeftEnd) x -= deltaTime * speed;
    if (x > kRightEnd) x = kRightEnd;
    if (isButtonPressed) x += 2 * deltaTime * speed;
    // Neither end is passed: the drift stops at the left, the pull at the right.
    x = std::clamp(x, kLeftEnd, kRightEnd);
    SetX(x);
    // The flags are rebuilt on every move, so a value set from outside lasts only until the next
    // one. Zones that overlap or share an edge can raise several flags at once.
    IsGreenZone = IsYellowZone = IsRedZone = false;
    for (const auto& ref : zones) {
        const FishingTriggerZone* zone = ref.Get();
        if (!zone || !zone->Contains(x)) continue;
        switch (zone->type) {
            case FishingZoneType::green:
                IsGreenZone = true;
                break;
            case FishingZoneType::yellow:
                IsYellowZone = true;
                break;
            case FishingZoneType::red:
                IsRedZone = true;
                break;
        }
    }
}

void FishingButton::Describe(engine::Schema<FishingButton>& schema) {
    schema.Optional("fishingTriangle", &FishingButton::fishingTriangle);
}

void FishingButton::OnPointerDown(const engine::PointerEvent&) {
    if (FishingTriangle* marker = fishingTriangle.Get()) marker->OnButtonPressed();
}

void FishingButton::OnPointerUp(const engine::PointerEvent&) {
    if (FishingTriangle* marker = fishingTriangle.Get()) marker->OnButtonReleased();
}

void FishingController::Describe(engine::Schema<FishingController>& schema) {
    schema.Optional("slider", &FishingController::slider);
    schema.Optional("text", &FishingController::text);
    schema.Optional("triangle", &FishingController::triangle);
    schema.Optional("doneMessage", &FishingController::doneMessage);
    schema.Action("Close", &FishingController::Close);
}

void FishingController::Inject(engine::Container& container) {
    Init(container.TryResolve<InventorySystemController>());
}

void FishingController::Init(InventorySystemController* isc) { isc_ = isc; }

void FishingController::OnEnable() {
    // Each cast starts from nothing.
    progress = 0;
    finished_ = false;
    if (engine::SceneObject* message = doneMessage.Get()) message->SetActive(false);
    Show();
}

void FishingController::OnDisable() {
    // A panel closed while the button is held may never see the release; without this the marker
    // would still be pulled right at the next opening.
    if (FishingTriangle* marker = triangle.Get()) marker->OnButtonReleased();
    // The panel closed (not the screen around it): the controls that the game hid come back.
    if (Owner().ActiveSelf()) return;
    if (UIGlobalController* controller = UIGlobalController::Instance()) controller->DeactivateFishingController();
}

void FishingController::Update() { Advance(FrameSeconds()); }

void FishingController::Advance(float deltaTime) {
    // Progress stays frozen while the message shows, so Finish is started once per catch.
    if (finished_) return;
    if (const FishingTriangle* marker = triangle.Get()) {
        // The rates add up where zones overlap: green with yellow is a net loss of 8 a second.
        // From empty, unbroken green needs 100 / 8 = 12.5 s to fill.
        if (marker->IsGreenZone) progress += 8 * deltaTime;
        if (marker->IsYellowZone) progress -= 16 * deltaTime;
        if (marker->IsRedZone) progress -= 24 * deltaTime;
    }
    // Draining stops at zero, so a long stay in red leaves no debt to work off.
    progress = std::clamp(progress, 0.0f, kFull);
    Show();
    if (progress >= kFull) {
        finished_ = true;
        StartRoutine(Finish());
    }
}

void FishingController::Show() {
    if (engine::Slider* bar = slider.Get()) bar->SetValueWithoutNotify(progress);
    // Only the text is rounded: at 99.6 it reads 100% while the catch is still open.
    if (engine::UiText* shown = text.Get()) shown->SetText(std::to_string(RoundToEvenInt(progress)) + "%");
}

engine::Routine FishingController::Finish() {
    if (engine::SceneObject* message = doneMessage.Get()) message->SetActive(true);
    co_await engine::Seconds(kDoneSeconds);
    Close();
}

// The object itself is deactivated, not just this component: OnDisable gives the controls back
// only when ActiveSelf is false.
void FishingController::Close() { Owner().SetActive(false); }

}  // namespace greyfen
