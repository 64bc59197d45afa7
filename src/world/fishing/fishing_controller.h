#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_event.h"

#include <utility>

#include <vector>

namespace engine {
class Container;
class Slider;
class UiRect;
class UiText;
}  // namespace engine

namespace greyfen {

class CharacterInventory;
class FishingTriggerZone;
class InventorySystemController;

enum class FishingZoneType { green = 0, yellow = 1, red = 2 };

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::FishingZoneType> {
    static constexpr const char* typeName = "FishingZoneType";
    static constexpr std::pair<greyfen::FishingZoneType, const char*> values[] = {
        {greyfen::FishingZoneType::green, "green"},
        {greyfen::FishingZoneType::yellow, "yellow"},
        {greyfen::FishingZoneType::red, "red"},
    };
};

namespace greyfen {

/// A coloured stretch of the fishing track: green fills the catch, yellow and red drain it.
class FishingTriggerZone final : public engine::Component {
public:
    static void Describe(engine::Schema<FishingTriggerZone>& schema);

    FishingZoneType type = FishingZoneType::green;
    engine::Ref<engine::UiRect> rect;

    /// Whether a horizontal position of the track lies inside the zone.
    bool Contains(float x) const;

protected:
    void OnCreate() override;
};

/// The marker of the fishing track: it drifts left on its own, at a speed that changes every 5 to 14 s, moves
/// right while the button is held, and never passes the track's ends.
class FishingTriangle final : public engine::Component {
public:
    static void Describe(engine::Schema<FishingTriangle>& schema);

    static constexpr float kLeftEnd = -470;
    static constexpr float kRightEnd = 470;

    float speed = 40;
    bool isButtonPressed = false;
    bool IsGreenZone = false;
    bool IsYellowZone = false;
    bool IsRedZone = false;
    /// The zones of the track.
    std::vector<engine::Ref<FishingTriggerZone>> zones;

    void OnButtonPressed() { isButtonPressed = true; }
    void OnButtonReleased() { isButtonPressed = false; }
    void SetGreenZone(bool value) { IsGreenZone = value; }
    void SetYellowZone(bool value) { IsYellowZone = value; }
    void SetRedZone(bool value) { IsRedZone = value; }

    /// The marker's place on the track.
    float X() const;
    void SetX(float x);
    /// One frame of movement.
    void Move(float deltaTime);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine ChangeSpeed();
    void FindZones();

    engine::Ref<engine::UiRect> rect_;
};

/// The button that pulls the marker right while it is held.
class FishingButton final : public engine::Component,
                            public engine::PointerDownHandler,
                            public engine::PointerUpHandler {
public:
    static void Describe(engine::Schema<FishingButton>& schema);

    engine::Ref<FishingTriangle> fishingTriangle;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
};

/// The fishing game's panel: the marker in green fills the catch by 8 a second, in yellow drains it by 16, in
/// red by 24. At 100 % the line is in: a short message, and the panel closes. It gives nothing.
class FishingController final : public engine::Component {
public:
    static void Describe(engine::Schema<FishingController>& schema);

    static constexpr float kFull = 100;
    /// How long the message of a full catch stands before the panel closes.
    static constexpr float kDoneSeconds = 1.5f;

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::UiText> text;
    engine::Ref<FishingTriangle> triangle;
    /// Shown when the catch is full.
    engine::Ref<engine::SceneObject> doneMessage;
    float progress = 0;

    /// Injected; the game gives nothing for a catch, so nothing reads it yet.
    void Init(InventorySystemController* isc);
    /// One frame of the catch.
    void Advance(float deltaTime);
    /// The close key.
    void Close();
    bool Finished() const { return finished_; }

protected:
    void Inject(engine::Container& container) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine Finish();
    void Show();

    engine::Ref<InventorySystemController> isc_;
    bool finished_ = false;
};

}  // namespace greyfen
