/*
 * Spreads two reticle halves evenly about their parent and switches their renderers.
 * SetReticlePosition does the full update in one call: it settles whose character this is, picks
 * visibility from the held weapon, sets the gap, then moves the reticle's own object. Start hides
 * both halves, so they stay undrawn until a later call shows them.
 */
#include "player/combat/reticle.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "model/items/detector.h"
#include "model/items/weapon.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/targets/enemy_observe.h"

namespace greyfen {

void Reticle::Describe(engine::Schema<Reticle>& schema) {
    schema.Optional("upper", &Reticle::upper);
    schema.Optional("lower", &Reticle::lower);
    schema.Optional("upperRenderer", &Reticle::upperRenderer);
    schema.Optional("lowerRenderer", &Reticle::lowerRenderer);
    schema.Optional("localCharacter", &Reticle::localCharacter);
}

void Reticle::Start() {
    if (!localCharacter) localCharacter = Owner().GetComponentInParent<Character>();
    Show(false);
}

void Reticle::Show(bool shown) {
    for (const auto& renderer : {upperRenderer, lowerRenderer})
        if (engine::SpriteRenderer* half = renderer.Get()) half->SetEnabled(shown);
}

// A missing renderer counts as not shown, although Show simply skips it.
bool Reticle::Shown() const {
    const engine::SpriteRenderer* top = upperRenderer.Get();
    const engine::SpriteRenderer* bottom = lowerRenderer.Get();
    return top && bottom && top->Enabled() && bottom->Enabled();
}

void Reticle::EnableReticle() { Show(true); }

void Reticle::DisableRetice() { Show(false); }

void Reticle::SetReticlePosition(float missPercent) {
    const Character* character = localCharacter.Get();
    // With no character the reticle is treated as the local player's own.
    const bool own = !character || character->IsMine();
    if (!own) {
        // Another player's reticle is theirs to see.
        Show(false);
        return;
    }
    // The character's own tool wins; the singleton serves when there is no character or it has no
    // tool.
    const ActiveTool* tool = character && character->ActiveTool ? character->ActiveTool.Get() : ActiveTool::Singleton();
    const Weapon* weapon = tool ? tool->tool.get() : nullptr;
    if (weapon) {
        Show(!dynamic_cast<const Detector*>(weapon) && weapon->WeaponType != WeaponType::Melee);
        // A miss of 50 percent gives 0.25, so the halves sit 0.5 apart. The gap is set even while
        // a detector or melee weapon hides them.
        distanceBetweenReticles = missPercent / 200;
        if (engine::SceneObject* top = upper.Get())
            top->SetLocalPosition({top->LocalPosition().x, distanceBetweenReticles});
        if (engine::SceneObject* bottom = lower.Get())
            bottom->SetLocalPosition({bottom->LocalPosition().x, -distanceBetweenReticles});
    } else {
        Show(false);
    }
    const EnemyObserve* observer = tool ? tool->EnemyObserver() : nullptr;
    // Outside the weapon check, so the distance follows the observer with empty hands too: a
    // radius of 30 gives x = 2.
    if (observer) Owner().SetLocalPosition({observer->CurrentRadius / 15, Owner().LocalPosition().y});
}

}  // namespace greyfen
