/*
 * Keeps a percent accuracy that rises and falls with the holder's movement and firing, and passes
 * its complement to the reticle. Each frame Update reads the held weapon's handling, the
 * character's move vector and the shooting flag, then moves CurrentAccuracy between the walking
 * floor and the weapon's default. The distance and shot rules change the same CurrentAccuracy from
 * outside the frame loop, so their effect shows on the reticle at the next Update.
 */
#include "player/combat/accuracy_handler.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "model/items/weapon.h"
#include "model/stats/attribute.h"
#include "model/stats/modifiable_stat.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/combat/reticle.h"
#include "player/combat/weapon_shoot.h"
#include "player/stats/player_stats.h"

#include <algorithm>
#include <cmath>

namespace greyfen {
namespace {

const Weapon* Held(const ActiveTool* tool) { return tool ? tool->tool.get() : nullptr; }

}  // namespace

void AccuracyHandler::Describe(engine::Schema<AccuracyHandler>& schema) {
    schema.Optional("reticle", &AccuracyHandler::reticle);
    schema.Optional("activeTool", &AccuracyHandler::activeTool);
    schema.Optional("weaponMinWalkAccuracy", &AccuracyHandler::weaponMinWalkAccuracy);
}

void AccuracyHandler::Start() {
    // An authored tool wins over the one on the same object. The reticle likewise gets the tool's
    // character only when it has none yet.
    if (!activeTool) activeTool = Owner().GetComponent<ActiveTool>();
    if (Reticle* shown = reticle.Get(); shown && !shown->localCharacter && activeTool)
        shown->localCharacter = activeTool->character;
}

void AccuracyHandler::Update() {
    const ActiveTool* tool = activeTool.Get();
    const Weapon* weapon = Held(tool);
    // With no weapon, or one without a handling stat, accuracy stays frozen and the reticle keeps
    // the last miss value.
    if (!weapon || !weapon->HandlingStat) {
        if (Reticle* shown = reticle.Get()) shown->SetReticlePosition(MissPersent);
        return;
    }
    const float deltaTime = engine::Engine::Exists() ? engine::Engine::Current().GetTime().deltaTime : 0.0f;
    const float handling = weapon->HandlingStat->Value();
    const Character* owner = tool->character.Get();
    const glm::vec2 move = owner ? owner->moveVector : glm::vec2(0, 0);
    const WeaponShoot* shooting = tool->WeaponShoot.Get();
    const bool shootingNow = shooting && shooting->IsShooting;
    if (move.x != 0 || move.y != 0) {
        // The axis with the larger magnitude sets the pace, so a diagonal costs no more than its
        // stronger part. With handling 60, move (0.5, -1) and a frame of 0.1 s, the loss is 0.1 x
        // 1 x 40 = 4 points.
        const float major = std::abs(move.x) > std::abs(move.y) ? move.x : move.y;
        // The floor holds even when the accuracy was below it: walking can lift it.
        CurrentAccuracy =
            std::max(CurrentAccuracy - deltaTime * std::abs(major) * (100 - handling), weaponMinWalkAccuracy);
    } else if (!shootingNow) {
        // Sustained fire ends only here, standing still without shooting: walking leaves the
        // dispersion as it has grown.
        dispersion = 1;
        CurrentAccuracy = std::min(CurrentAccuracy + handling * deltaTime, WeaponDefaultAccuracy);
    }
    MissPersent = 100 - CurrentAccuracy;
    if (Reticle* shown = reticle.Get()) shown->SetReticlePosition(MissPersent);
    // Fire slows recovery to half, also while walking. It comes after MissPersent is taken, so the
    // reticle shows this gain one frame later.
    if (shootingNow) CurrentAccuracy = std::min(CurrentAccuracy + handling * 0.5f * deltaTime, WeaponDefaultAccuracy);
}

void AccuracyHandler::SetWeaponDefaultAccuracy() {
    const Weapon* weapon = Held(activeTool.Get());
    // Without a weapon or its accuracy stat, both values stay as they were.
    if (!weapon || !weapon->Accuracy) return;
    WeaponDefaultAccuracy = weapon->Accuracy->Value();
    CurrentAccuracy = WeaponDefaultAccuracy;
}

void AccuracyHandler::AffectAccuracyByDistance(float distanceToTarget) {
    if (distanceToTarget <= kNearDistance) {
        CurrentAccuracy = kNearAccuracy;
        return;
    }
    // The floor can also lift: an accuracy that walking brought down to 30 becomes 40 here. From
    // 80, a target at distance 20 gives 80 - 5 = 75.
    CurrentAccuracy = std::max(CurrentAccuracy - 0.25f * distanceToTarget, kMinAccuracy);
}

void AccuracyHandler::AffectAccuracyByShot() {
    // Dividing before the dispersion grows makes the first shot after a rest divide by exactly 1.
    // At accuracy 80, dispersion 1.002 and force 20, the result is about 79.84 - 5 = 74.84, and
    // the next divisor is 1.004.
    CurrentAccuracy /= dispersion;
    CurrentAccuracy = std::max(CurrentAccuracy - CalculateAccuracyDecrease(), kMinAccuracy);
    dispersion += kDispersionStep;
}

float AccuracyHandler::CalculateAccuracyDecrease() const {
    const Weapon* weapon = Held(activeTool.Get());
    const int force = weapon ? weapon->ShotForce : 0;
    // Integer division drops the remainder: force 30 costs 7. Strength plays no part up to this
    // force; above it, strength is subtracted, so force 40 with strength 4 costs 10 - 4 = 6.
    if (force <= 30) return static_cast<float>(force / 4);
    const PlayerStats* stats = PlayerStats::Instance();
    const float strength = stats && stats->strength ? stats->strength->Value() : 0.0f;
    if (force <= 35) return 9 - strength;
    return static_cast<float>(std::min(force / 4, 100)) - strength;
}

void AccuracyHandler::SetMinAccuracy() { CurrentAccuracy = std::max(CurrentAccuracy, kMinAccuracy); }

void AccuracyHandler::EnableReticle() {
    if (Reticle* shown = reticle.Get()) shown->EnableReticle();
}

void AccuracyHandler::DisableReticle() {
    if (Reticle* shown = reticle.Get()) shown->DisableRetice();
}

}  // namespace greyfen
