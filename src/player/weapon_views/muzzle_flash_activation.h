#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
}

namespace greyfen {

class WeaponController;
class WeaponFlame;

/// Fires the muzzle flash of the weapon in the hands at a shot, unless the weapon is silent.
class MuzzleFlashActivation : public engine::Component {
public:
    engine::Ref<WeaponController> currentWeaponController;
    engine::Ref<WeaponFlame> flame;

    void ActivateMuzzleFlash();
    /// The flash of the figure whose object (or an object above it) holds it: the shooting code calls this at
    /// every shot, on the shooter's client and on the copies that replay the shot.
    static void ActivateOn(const engine::SceneObject& figure);

    static void Describe(engine::Schema<MuzzleFlashActivation>& schema);
};

}  // namespace greyfen
