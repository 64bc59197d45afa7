/*
 * Runs a lock-picking game in the lock's own coordinates, with the turning rings centred on the
 * origin. In each fixed step the pick turns and moves as its controls are held, then Touch lets
 * the zones open their rings before it tests which rings the tip has crossed inward. A closed ring
 * breaks the pick and costs the box one; reaching the core closes the panel and runs the box's
 * trap check. A ring's IsOpen is the state that zones and pick share. LockView draws from the same
 * radii and angles that these tests use.
 */
#include "inventory/lockpick/lockpick.h"

#include "core/helpers/angles.h"
#include "core/helpers/dice.h"
#include "core/sound/sound_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/clock.h"
#include "engine/services/injection.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_text.h"
#include "inventory/containers/drop_container.h"
#include "ui/switchboard/ui_global_controller.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace greyfen {
namespace {

constexpr float kStep = engine::Time::fixedDeltaTime;

// Positive degrees turn from the x axis towards the y axis: (1, 0) by 90 gives (0, 1).
glm::vec2 Turned(glm::vec2 point, float degrees) {
    const float a = glm::radians(degrees);
    return {point.x * std::cos(a) - point.y * std::sin(a), point.x * std::sin(a) + point.y * std::cos(a)};
}

}  // namespace

// --- Rings ------------------------------------------------------------------------------------------------------

void Circlelock::Describe(engine::Schema<Circlelock>& schema) {
    schema.Optional("radius", &Circlelock::radius);
    schema.Optional("maxSpeed", &Circlelock::maxSpeed);
}

void Circlelock::Start() { StartRoutine(ChangeSpeed()); }

engine::Routine Circlelock::ChangeSpeed() {
    for (;;) {
        // A signed speed in degrees a second, so a ring may reverse; it holds for the two to three
        // seconds of the wait below.
        motorSpeed_ = Dice::Rnd(-maxSpeed, maxSpeed);
        co_await engine::Seconds(Dice::Rnd(2.0f, 3.0f));
    }
}

void Circlelock::FixedUpdate() {
    // fmod keeps the angle within one turn but also keeps its sign: 361 becomes 1, and -361
    // becomes -1.
    Owner().SetLocalRotation(std::fmod(Owner().LocalRotation() + motorSpeed_ * kStep, 360.0f));
}

// --- Zones ------------------------------------------------------------------------------------------------------

void ZoneLock::Describe(engine::Schema<ZoneLock>& schema) {
    schema.Optional("sprite", &ZoneLock::sprite);
    schema.Optional("ConnectedCircleLock", &ZoneLock::ConnectedCircleLock);
    schema.Optional("standartColor", &ZoneLock::standartColor);
    schema.Optional("pressedColor", &ZoneLock::pressedColor);
    schema.Optional("angle", &ZoneLock::angle);
    schema.Optional("halfWidth", &ZoneLock::halfWidth);
    schema.Optional("reach", &ZoneLock::reach);
}

void ZoneLock::OnEnable() {
    // Switching the zone off and on restarts it: closed look, closed ring.
    shown_ = standartColor;
    // Cleared so that a pick already standing in the zone counts as entering at the next
    // FollowPick.
    pickInside_ = false;
    if (engine::UiImage* image = sprite.Get()) image->SetColor(standartColor);
    if (Circlelock* ring = ConnectedCircleLock.Get()) ring->IsOpen = false;
}

// Tests a band around the ring and a sector within it, both limits included; the point must be
// relative to the lock's centre. With radius 2 and reach 0.2 the distance may be 1.8 to 2.2; with
// the ring at 30, angle 60 and halfWidth 10, the direction may be 80 to 100 degrees, so (0, 2) at
// 90 is inside.
bool ZoneLock::Contains(glm::vec2 point) const {
    const Circlelock* ring = ConnectedCircleLock.Get();
    if (!ring) return false;
    const float distance = glm::length(point);
    if (distance < ring->radius - reach || distance > ring->radius + reach) return false;
    const float at = glm::degrees(std::atan2(point.y, point.x));
    return std::abs(DeltaAngle(ring->Owner().LocalRotation() + angle, at)) <= halfWidth;
}

// Reports only the change from outside to inside, so a pick resting in the zone triggers it once
// until it leaves or the zone restarts.
void ZoneLock::FollowPick(glm::vec2 tip) {
    const bool inside = Contains(tip);
    if (inside && !pickInside_) OnPickEntered();
    pickInside_ = inside;
}

void ZoneLock::OnPickEntered() {
    Circlelock* ring = ConnectedCircleLock.Get();
    // One open zone is enough for its ring; another zone of the same ring then keeps its colour
    // and plays no sound.
    if (!ring || ring->IsOpen) return;
    shown_ = pressedColor;
    if (engine::UiImage* image = sprite.Get()) image->SetColor(pressedColor);
    SoundManager::PlaySound("Misfire");
    ring->IsOpen = true;
}

// --- The pick ---------------------------------------------------------------------------------------------------

void Lockpick::Describe(engine::Schema<Lockpick>& schema) {
    schema.Optional("lockpickRotation", &Lockpick::lockpickRotation);
    schema.Optional("breakLockpickEffect", &Lockpick::breakLockpickEffect);
    schema.Optional("zones", &Lockpick::zones);
    schema.Optional("coreRadius", &Lockpick::coreRadius);
    schema.Optional("turnSpeed", &Lockpick::turnSpeed);
    schema.Optional("pushSpeed", &Lockpick::pushSpeed);
    schema.Action("Rotate", &Lockpick::Rotate);
    schema.Action("DownLockpick", &Lockpick::DownLockpick);
    schema.Action("Leave", &Lockpick::Leave);
}

void Lockpick::Inject(engine::Container& container) {
    UIGlobalController* controller = container.TryResolve<UIGlobalController>();
    Init(controller ? controller : UIGlobalController::Instance());
}

void Lockpick::Init(UIGlobalController* controller) { uiController = controller; }

void Lockpick::SetCurrentContainer(DropContainer* container) { currentContainer = container; }

void Lockpick::OnCreate() {
    // ResetPick returns the pick to this place, so it has to be read before the first step moves
    // it.
    startPos = Owner().LocalPosition();
    if (engine::SceneObject* pivot = lockpickRotation.Get()) pivot->SetLocalRotation(rotation);
}

void Lockpick::OnEnable() {
    // Shown: the box is held for this player while the game runs.
    if (DropContainer* box = currentContainer.Get()) box->SendOpenedOnline(true);
    // With no picks left this switches the pick's object off again.
    CheckPicksLeft();
}

void Lockpick::OnDisable() {
    if (DropContainer* box = currentContainer.Get()) box->SendOpenedOnline(false);
    ResetPick();
}

void Lockpick::Leave() {
    UIGlobalController* controller = uiController.Get();
    if (!controller) controller = UIGlobalController::Instance();
    if (controller) controller->DeactivateLockpick();
}

// Turns the pick's local position by the pivot's angle without adding any offset, so the pivot has
// to sit at the lock's centre. At rotation -90 a local position of (0, 2) gives a tip at (2, 0).
glm::vec2 Lockpick::Tip() const { return Turned(Owner().LocalPosition(), rotation); }

std::vector<Circlelock*> Lockpick::Rings() const {
    const engine::SceneObject* pivot = lockpickRotation.Get();
    const engine::SceneObject* lock = pivot && pivot->Parent() ? pivot->Parent() : Owner().Parent();
    std::vector<Circlelock*> rings;
    if (lock) rings = lock->GetComponentsInChildren<Circlelock>(true);
    // Outermost first, the order in which a pick coming in meets them, so Touch breaks it on the
    // outer closed ring.
    std::sort(rings.begin(), rings.end(),
              [](const Circlelock* a, const Circlelock* b) { return a->radius > b->radius; });
    return rings;
}

void Lockpick::FixedUpdate() {
    // Taken before turning and pushing, so that Touch sees the whole movement of this step.
    const glm::vec2 from = Tip();
    if (rotate != 0) {
        rotation += kStep * turnSpeed * static_cast<float>(rotate);
        if (engine::SceneObject* pivot = lockpickRotation.Get()) pivot->SetLocalRotation(rotation);
    }
    if (downLockpick) {
        const glm::vec2 at = Owner().LocalPosition();
        // Lowering the local y shortens the distance to the centre while x is 0 and y is positive:
        // from (0, 2) to (0, 1.9) the tip comes 0.1 closer, whatever the rotation.
        Owner().SetLocalPosition({at.x, at.y - kStep * pushSpeed});
    }
    Touch(from, Tip());
}

void Lockpick::Touch(glm::vec2 from, glm::vec2 to) {
    // The zones reach beyond their rings, so that a pick coming in touches a zone before its ring; a zone that
    // turns onto a pick standing still touches it too.
    for (const auto& held : zones)
        if (engine::SceneObject* object = held.Get(); object && object->ActiveInHierarchy())
            if (ZoneLock* zone = object->GetComponent<ZoneLock>()) zone->FollowPick(to);
    // A pick that has not moved cannot cross a ring; only the zones above needed the test.
    if (from == to) return;
    const float before = glm::length(from);
    const float now = glm::length(to);
    for (Circlelock* ring : Rings()) {
        // Only an inward crossing counts, and arriving exactly on the radius belongs to it: for
        // radius 2, a step from 2.05 to 2.0 crosses, and the next from 2.0 to 1.9 does not cross
        // again.
        if (!(before > ring->radius && now <= ring->radius)) continue;
        if (ring->IsOpen) continue;
        Break();
        CheckPicksLeft();
        // Break has put the pick back at its start, so the distances measured above no longer
        // describe it and the core test must not run.
        return;
    }
    if (now <= coreRadius && before > coreRadius) Picked();
}

void Lockpick::Break() {
    ResetPick();
    if (engine::SceneObject* effect = breakLockpickEffect.Get()) {
        // Off and on again, so that an effect still active from an earlier break is enabled anew.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    // Touch calls CheckPicksLeft right after Break, which acts on a count that has reached 0.
    if (DropContainer* box = currentContainer.Get()) box->lockpicks -= 1;
    SoundManager::PlaySound("BreakPicklock");
}

void Lockpick::CheckPicksLeft() {
    if (!Owner().ActiveSelf()) Owner().SetActive(true);
    DropContainer* box = currentContainer.Get();
    // Without a box there is no count to run out, so the pick stays usable.
    if (!box || box->lockpicks > 0) return;
    box->SetIsOutOfPicklocks(true);
    box->ScheduleRemoval(DropContainer::kOutOfPicksSeconds);
    // The panel stays, showing 0, until the player leaves it.
    Owner().SetActive(false);
}

void Lockpick::Picked() {
    SoundManager::PlaySound("LockOpened");
    // Copied before leaving, so that the trap check goes to the box that was picked even if
    // closing the panel changes currentContainer.
    const engine::Ref<DropContainer> box = currentContainer;
    // The controls are back before the trap's roll.
    Leave();
    if (DropContainer* picked = box.Get()) picked->CheckTrap();
    // Leave does nothing when no controller is found, so the reset cannot rely on OnDisable;
    // running it twice gives the same state.
    ResetPick();
}

// Brings back the start of an attempt: the pick at startPos, the push released and the rings of
// the listed zones closed. It serves a break, a success and hiding alike.
void Lockpick::ResetPick() {
    Owner().SetLocalPosition(startPos);
    rotation = -90;
    if (engine::SceneObject* pivot = lockpickRotation.Get()) pivot->SetLocalRotation(rotation);
    downLockpick = false;
    for (const auto& held : zones)
        if (engine::SceneObject* object = held.Get()) {
            // Switching off and on runs the zone's OnEnable, which restores its colour and forgets
            // the pick.
            object->SetActive(false);
            object->SetActive(true);
            // A zone under a hidden panel restarts when the panel is shown; its ring closes now.
            if (ZoneLock* zone = object->GetComponent<ZoneLock>())
                if (Circlelock* ring = zone->ConnectedCircleLock.Get()) ring->IsOpen = false;
        }
}

// --- The panel --------------------------------------------------------------------------------------------------

void Lockbreak::Describe(engine::Schema<Lockbreak>& schema) {
    schema.Optional("lockpick", &Lockbreak::lockpick);
    schema.Optional("lockpickScript", &Lockbreak::lockpickScript);
    schema.Optional("lockpickT", &Lockbreak::lockpickT);
}

void Lockbreak::OnEnable() {
    // CheckPicksLeft may have switched the pick off the last time; enabling it again makes it
    // check the current box's count.
    if (engine::SceneObject* pick = lockpick.Get()) pick->SetActive(true);
}

void Lockbreak::Update() {
    const Lockpick* pick = lockpickScript.Get();
    const DropContainer* box = pick ? pick->currentContainer.Get() : nullptr;
    // Read anew each frame, so a break shows without any event; 0 stands for a missing pick or box
    // too.
    if (engine::UiText* text = lockpickT.Get()) text->SetText(std::to_string(box ? box->lockpicks : 0));
}

// --- The controls ---------------------------------------------------------------------------------------------

void LockpickControl::Describe(engine::Schema<LockpickControl>& schema) {
    schema.Optional("pick", &LockpickControl::pick);
    schema.Optional("turn", &LockpickControl::turn);
}

void LockpickControl::OnPointerDown(const engine::PointerEvent&) { Hold(true); }

void LockpickControl::OnPointerUp(const engine::PointerEvent&) { Hold(false); }

// A panel closed under the finger lets go.
void LockpickControl::OnDisable() { Hold(false); }

// The turn field decides what the button does: 0 pushes, otherwise only its sign matters, so 5
// turns by 1 and -5 by -1. Letting go passes false or 0.
void LockpickControl::Hold(bool held) {
    Lockpick* lockpick = pick.Get();
    if (!lockpick) return;
    if (turn == 0)
        lockpick->DownLockpick(held);
    else
        lockpick->Rotate(held ? (turn > 0 ? 1 : -1) : 0);
}

// --- The drawing ------------------------------------------------------------------------------------------------

namespace {
/// The pick is drawn as dots outward from its tip, this far apart; the last ones, the grip, are the widest. In
/// the lock's units.
constexpr int kPickDots = 20;
// Twenty dots have 19 gaps, so the last centre lies 1.14 from the tip.
constexpr float kPickDotStep = 0.06f;
constexpr float kGripWidth = 0.17f;
}  // namespace

void LockView::Describe(engine::Schema<LockView>& schema) {
    schema.Inherit<engine::UiGraphic>();
    schema.Optional("pick", &LockView::pick);
    schema.Optional("unitsAcross", &LockView::unitsAcross);
    schema.Optional("ringColor", &LockView::ringColor);
    schema.Optional("coreColor", &LockView::coreColor);
    schema.Optional("pickColor", &LockView::pickColor);
}

void LockView::Paint(engine::UiPainter& painter, const engine::CanvasRect& rect) const {
    const Lockpick* lockpick = pick.Get();
    if (!lockpick || unitsAcross <= 0) return;
    // Canvas units per lock unit, taken from the width for both axes so that rings stay round: 400
    // across 5 units gives 80, and the point (1, 0) lands 80 right of the centre.
    const float scale = rect.Size().x / unitsAcross;
    const glm::vec2 centre = rect.Center();
    // The position is in lock units, while the size must already be in canvas units; callers
    // multiply it by scale.
    auto dot = [&](glm::vec2 at, float size, const engine::Color& color) {
        engine::UiSpriteDraw draw;
        const glm::vec2 p = centre + at * scale;
        draw.rect = engine::CanvasRect::FromSize(p - glm::vec2(size / 2), glm::vec2(size));
        draw.color = color;
        painter.DrawSprite(draw);
    };
    std::vector<const ZoneLock*> zones;
    for (const auto& held : lockpick->zones)
        if (const engine::SceneObject* object = held.Get(); object && object->ActiveInHierarchy())
            if (const ZoneLock* zone = object->GetComponent<ZoneLock>()) zones.push_back(zone);
    for (const Circlelock* ring : lockpick->Rings()) {
        // Dots close enough to read as one band.
        const int segments = std::max(24, static_cast<int>(std::ceil(6.2832f * ring->radius / 0.085f)));
        // Radius 2 gives 148 dots (12.57 / 0.085 = 147.8, rounded up); radius 0.2 would need 15
        // and gets the minimum of 24.
        for (int i = 0; i < segments; ++i) {
            const float a = 360.0f * static_cast<float>(i) / static_cast<float>(segments);
            // The dots stand still in the lock's coordinates; the turning shows only through
            // Contains, which adds the ring's rotation and so recolours different dots.
            const glm::vec2 at = Turned({ring->radius, 0}, a);
            engine::Color color = ringColor;
            for (const ZoneLock* zone : zones)
                if (zone->ConnectedCircleLock.Get() == ring && zone->Contains(at)) color = zone->ShownColor();
            dot(at, 0.11f * scale, color);
        }
    }
    // Fills the core with circles of 16 dots, 0.12 apart: a coreRadius of 0.3 gives circles at
    // 0.3, 0.18 and 0.06.
    for (float r = lockpick->coreRadius; r > 0.05f; r -= 0.12f)
        for (int i = 0; i < 16; ++i) dot(Turned({r, 0}, 22.5f * static_cast<float>(i)), 0.12f * scale, coreColor);
    // A pick that is switched off is left out, while rings and core stay drawn.
    if (!lockpick->Owner().ActiveInHierarchy()) return;
    const glm::vec2 tip = lockpick->Tip();
    const float length = glm::length(tip);
    // A tip exactly on the centre has no outward direction, and dividing by its length would fail.
    if (length <= 0) return;
    const glm::vec2 along = tip / length;
    // A thin steel tip and a wooden grip at the outer end.
    const engine::Color grip{0.34f, 0.27f, 0.2f, 1};
    for (int i = 0; i < kPickDots; ++i) {
        const float d = kPickDotStep * static_cast<float>(i);
        // Dots 0 and 1 (up to 0.06) form the thin tip, 2 to 14 (up to 0.84) the shaft, and 15 to
        // 19 (from 0.90) the grip.
        dot(tip + along * d, (d < 0.1f ? 0.07f : d > 0.85f ? kGripWidth : 0.09f) * scale, d > 0.85f ? grip : pickColor);
    }
}

// The distance from the lock's centre to the outer edge of the grip, in lock units: a tip at 2
// gives 2 + 1.14 + 0.085 = 3.225. It is 0 when no pick is drawn.
float LockView::PickReach() const {
    const Lockpick* lockpick = pick.Get();
    if (!lockpick || !lockpick->Owner().ActiveInHierarchy()) return 0;
    const float length = glm::length(lockpick->Tip());
    return length > 0 ? length + kPickDotStep * (kPickDots - 1) + kGripWidth / 2 : 0;
}

}  // namespace greyfen
