#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SpriteRenderer;
}

namespace greyfen {

/// The flame at a muzzle: a flash that starts opaque, sized by the shot's force, and fades away.
class WeaponFlame : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> flameSprite;
    /// Alpha lost a second.
    float flashSpeed = 10;
    /// The alpha of the flash under way.
    float delta = 1;

    /// Starts a flash: the flame sized by the force and fully opaque.
    void StartFlash(int shotForce);
    /// The flame's scale: force / 50 + 0.2 on every axis.
    void SetFlameScale(int shotForce);

    static void Describe(engine::Schema<WeaponFlame>& schema);

protected:
    void OnCreate() override;
    void Update() override;
};

}  // namespace greyfen
