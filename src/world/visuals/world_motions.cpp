/*
 * Moves, shakes, plays and fades scene objects through four components that share no state. One
 * sets a height from the engine clock, one switches a material value on contact and back after a
 * wait, one starts music after a delay, and one tints a sprite by where the local character
 * stands. The shaking and the fading look up their sprite renderer once in Start and do nothing
 * afterwards when there was none.
 */
#include "world/visuals/world_motions.h"

#include "core/sound/sound_manager.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_view.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "world/zones/zone_character.h"

#include <cmath>
#include <numbers>

namespace greyfen {

// Floating.

void FloatingObject::Describe(engine::Schema<FloatingObject>& schema) {
    schema.Optional("amplitude", &FloatingObject::amplitude);
    schema.Optional("frequency", &FloatingObject::frequency);
}

float FloatingObject::HeightAt(float startY, double time) const {
    // The frequency counts full cycles per second: with amplitude 0.5, frequency 1 and a start
    // height of 2, time 0.25 gives 2.5 and time 0.75 gives 1.5.
    return startY + amplitude * static_cast<float>(std::sin(frequency * time * 2 * std::numbers::pi));
}

void FloatingObject::Start() {
    start_ = Owner().LocalPosition();
    started_ = true;
}

void FloatingObject::Update() {
    if (!started_) return;
    // The height comes from the stored start and not from the current position, so errors do not
    // add up from frame to frame.
    Owner().SetLocalPosition({start_.x, HeightAt(start_.y, engine::Engine::Current().GetTime().time)});
}

// Shaking.

void ObjectShake::Start() {
    if (auto* renderer = Owner().GetComponent<engine::SpriteRenderer>()) {
        renderer_ = renderer;
        renderer->OwnMaterial().SetFloat(kBending, 0);
    }
}

bool ObjectShake::IsShaking() const {
    const engine::SpriteRenderer* renderer = renderer_.Get();
    return renderer && renderer->SharedMaterial() && renderer->SharedMaterial()->GetFloat(kBending) != 0;
}

void ObjectShake::OnTriggerEnter(engine::Collider& other) {
    engine::SpriteRenderer* renderer = renderer_.Get();
    if (!renderer || !CharacterOf(other)) return;
    renderer->OwnMaterial().SetFloat(kBending, 1);
    StartRoutine(Calm());
}

engine::Routine ObjectShake::Calm() {
    co_await engine::Seconds(kShakeSeconds);
    // The renderer is fetched again after the wait, as it may have gone in the meantime.
    if (engine::SpriteRenderer* renderer = renderer_.Get()) renderer->OwnMaterial().SetFloat(kBending, 0);
}

// The radio.

void Radio::Describe(engine::Schema<Radio>& schema) { schema.Optional("song", &Radio::song); }

void Radio::Start() { StartRoutine(Play()); }

engine::Routine Radio::Play() {
    co_await engine::Seconds(kStartSeconds);
    // Read after the wait, so the song sounds where the object stands by then.
    const glm::vec2 at = Owner().Position();
    SoundManager::PlayMusicWithSource(song, true, {at.x, at.y, 0});
}

// See-through roofs.

void TransparencyObject::Describe(engine::Schema<TransparencyObject>& schema) {
    schema.Optional("isTransparent", &TransparencyObject::isTransparent);
    schema.Optional("downOffset", &TransparencyObject::downOffset);
    schema.Optional("upperOffset", &TransparencyObject::upperOffset);
}

bool TransparencyObject::ShouldBeTransparent(const engine::WorldRect& bounds, glm::vec2 character,
                                             bool transparent) const {
    const glm::vec2 upper = character + upperOffset;
    if (!transparent) return bounds.Contains(upper);
    // It comes back only once both points are clear of it: testing one point to fade and another to come back
    // would flicker every frame near its lower edge.
    const glm::vec2 lower = character + downOffset;
    // With the default offsets and a roof spanning y 0 to 4, a character at y 6.5 has its upper
    // point at 4.5 and its lower one at 3.5: a see-through roof stays see-through there, and an
    // opaque one stays opaque.
    return bounds.Contains(upper) || bounds.Contains(lower);
}

void TransparencyObject::Start() {
    if (auto* renderer = Owner().GetComponent<engine::SpriteRenderer>()) renderer_ = renderer;
}

void TransparencyObject::Update() {
    engine::SpriteRenderer* renderer = renderer_.Get();
    const Character* local = PlayerFactory::LocalCharacter();
    if (!renderer || !local) return;
    const auto bounds = renderer->WorldBounds();
    if (!bounds) return;
    const bool next = ShouldBeTransparent(*bounds, local->Owner().Position(), isTransparent);
    if (next == isTransparent) return;
    isTransparent = next;
    renderer->SetColor(next ? TransparentColor() : engine::Color::White());
}

}  // namespace greyfen
