/*
 * Runs the muzzle flash as an alpha that falls with time. StartFlash resets delta to 1, and Update
 * writes delta to the sprite and then lowers it. Once a negative alpha has been written, Update
 * does nothing until the next StartFlash.
 */
#include "player/weapon_views/weapon_flame.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace greyfen {

void WeaponFlame::OnCreate() {
    // No flash until the first shot: a negative alpha is the state that ends the fading.
    if (auto* flame = flameSprite.Get()) flame->SetColor(engine::Color::White().WithAlpha(-1));
}

void WeaponFlame::StartFlash(int shotForce) {
    SetFlameScale(shotForce);
    delta = 1;
    if (auto* flame = flameSprite.Get()) flame->SetColor(engine::Color::White());
}

void WeaponFlame::SetFlameScale(int shotForce) {
    auto* flame = flameSprite.Get();
    if (!flame) return;
    // A force of 50 gives 1.2, and a force of 0 still gives 0.2.
    const float scale = static_cast<float>(shotForce) / 50.0f + 0.2f;
    flame->Owner().SetLocalScale({scale, scale});
}

void WeaponFlame::Update() {
    auto* flame = flameSprite.Get();
    if (!flame || flame->GetColor().a < 0) return;
    flame->SetColor(engine::Color::White().WithAlpha(delta));
    // Lowering by the frame's time keeps the fade independent of the frame rate: at speed 10 it
    // takes about 0.1 seconds.
    delta -= static_cast<float>(engine::Engine::Current().GetTime().deltaTime) * flashSpeed;
}

void WeaponFlame::Describe(engine::Schema<WeaponFlame>& schema) {
    schema.Required("flameSprite", &WeaponFlame::flameSprite);
    schema.Optional("flashSpeed", &WeaponFlame::flashSpeed);
}

}  // namespace greyfen
