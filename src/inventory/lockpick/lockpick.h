#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_graphic.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class Container;
class SceneObject;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class DropContainer;
class UIGlobalController;

/// One ring of a lock: it turns about the lock's centre at a speed that changes every 2 to 3 s. Its object's
/// local rotation is its turn; the pick meets it at `radius` from the centre.
class Circlelock : public engine::Component {
public:
    static void Describe(engine::Schema<Circlelock>& schema);

    /// The distance from the lock's centre, in the lock's units.
    float radius = 1;
    /// The fastest turn either way, in degrees a second.
    float maxSpeed = 25;
    /// The pick has touched this ring's zone since the last reset.
    bool IsOpen = false;

    float MotorSpeed() const { return motorSpeed_; }
    void SetMotorSpeed(float speed) { motorSpeed_ = speed; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine ChangeSpeed();
    float motorSpeed_ = 0;
};

/// The gap zone of a ring: an arc that turns with it. Touched by the pick it opens the ring, so that the pick
/// passes it; it reaches `reach` beyond the ring, so that the pick meets it first.
class ZoneLock : public engine::Component {
public:
    static void Describe(engine::Schema<ZoneLock>& schema);

    /// Coloured to show the zone's state (may be absent).
    engine::Ref<engine::UiImage> sprite;
    engine::Ref<Circlelock> ConnectedCircleLock;
    engine::Color standartColor{0.61f, 0.63f, 0.57f, 1};
    engine::Color pressedColor{0.88f, 0.65f, 0.24f, 1};
    /// The middle of the arc on the ring, in degrees, and its half width.
    float angle = 90;
    float halfWidth = 8;
    /// How far outside the ring the zone reaches.
    float reach = 0.25f;

    /// The colour the zone shows now.
    const engine::Color& ShownColor() const { return shown_; }
    /// Whether a point of the lock (its centre at the origin) lies in the zone.
    bool Contains(glm::vec2 point) const;
    /// The pick came into the zone.
    void OnPickEntered();
    /// Where the pick's tip is at this step: the zone is touched when the tip comes into it, whether the pick moved
    /// or the ring turned the zone onto it.
    void FollowPick(glm::vec2 tip);

protected:
    void OnEnable() override;

private:
    engine::Color shown_ = standartColor;
    bool pickInside_ = false;
};

/// The pick of the lock-picking game. The player turns its pivot and pushes it toward the core; touching a
/// ring that is not open breaks it, reaching the core picks the lock.
class Lockpick : public engine::Component {
public:
    static void Describe(engine::Schema<Lockpick>& schema);

    /// The pivot that the player turns, at the lock's centre.
    engine::Ref<engine::SceneObject> lockpickRotation;
    /// The effect shown when a pick breaks.
    engine::Ref<engine::SceneObject> breakLockpickEffect;
    /// The objects of the rings' zones, restarted on every reset.
    std::vector<engine::Ref<engine::SceneObject>> zones;
    /// The core's radius: a pick this near the centre has picked the lock.
    float coreRadius = 0.45f;
    /// Degrees a second of turning, and lock units a second of pushing.
    float turnSpeed = 50;
    float pushSpeed = 0.7f;

    int rotate = 0;
    glm::vec2 startPos{0, 0};
    engine::Ref<UIGlobalController> uiController;
    /// The box being picked.
    engine::Ref<DropContainer> currentContainer;
    float rotation = -90;
    bool downLockpick = false;

    void Init(UIGlobalController* controller);
    void Rotate(int r) { rotate = r; }
    void DownLockpick(bool b) { downLockpick = b; }
    void SetCurrentContainer(DropContainer* container);
    /// Leaves the game without picking.
    void Leave();

    /// The tip of the pick in the lock's frame (its centre at the origin).
    glm::vec2 Tip() const;
    /// The rings of the lock, outermost first.
    std::vector<Circlelock*> Rings() const;

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    /// What the tip touched on the way from its last place: zones, then rings, then the core.
    void Touch(glm::vec2 from, glm::vec2 to);
    void Break();
    void CheckPicksLeft();
    void ResetPick();
    void Picked();
    bool started_ = false;
};

/// The panel of the game: shows the pick when the panel is shown and the picks left of the box every frame.
class Lockbreak : public engine::Component {
public:
    static void Describe(engine::Schema<Lockbreak>& schema);

    engine::Ref<engine::SceneObject> lockpick;
    engine::Ref<Lockpick> lockpickScript;
    engine::Ref<engine::UiText> lockpickT;

protected:
    void OnEnable() override;
    void Update() override;
};

/// A control of the panel held down by a finger: it turns the pick (`turn` -1 or 1) or pushes it (`turn` 0)
/// while it is held.
class LockpickControl : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    static void Describe(engine::Schema<LockpickControl>& schema);

    engine::Ref<Lockpick> pick;
    int turn = 0;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    void Hold(bool held);
};

/// Draws the lock: its rings as segments with their zones, the core and the pick, in its rectangle. The
/// lock's units fill `unitsAcross` of the rectangle's width.
class LockView : public engine::UiGraphic {
public:
    static void Describe(engine::Schema<LockView>& schema);

    LockView() : UiGraphic(false) {}

    engine::Ref<Lockpick> pick;
    float unitsAcross = 7;
    engine::Color ringColor{0.42f, 0.44f, 0.42f, 1};
    engine::Color coreColor{0.54f, 0.29f, 0.17f, 1};
    engine::Color pickColor{0.9f, 0.89f, 0.83f, 1};

    void Paint(engine::UiPainter& painter, const engine::CanvasRect& rect) const override;
    /// How far from the lock's centre the drawn pick reaches, its grip included, in the lock's units; 0 while
    /// no pick is shown. Turning does not change it.
    float PickReach() const;
};

}  // namespace greyfen
