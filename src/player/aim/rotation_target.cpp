/*
 * Moves the player's aim point ahead of the character along its move vector, once per physics
 * step. Inject and OnCreate fill the character link only while it is empty, and FixedUpdate does
 * nothing without one. Follow then moves the camera's follow point and the aim point itself.
 */
#include "player/aim/rotation_target.h"

#include "engine/net/network_view.h"
#include "engine/scene/scene_object.h"
#include "engine/services/clock.h"
#include "engine/services/injection.h"
#include "player/character/character.h"

#include <algorithm>

namespace greyfen {

void RotationTarget::Inject(engine::Container& context) {
    if (!Character)
        if (auto* injected = context.TryResolve<::greyfen::Character>()) Character = injected;
}

void RotationTarget::OnCreate() {
    if (engine::SceneObject* parent = Owner().Parent()) {
        playerTransform = parent;
        if (!Character)
            if (auto* own = parent->GetComponentInParent<::greyfen::Character>()) Character = own;
    }
    view = Owner().GetComponentInParent<engine::NetworkView>();
}

void RotationTarget::Follow(glm::vec2 moveVector, float stepSeconds) {
    if (moveVector.x == 0 && moveVector.y == 0) return;
    const engine::SceneObject* parent = playerTransform.Get();
    const auto* character = Character.Get();
    const glm::vec2 characterPosition =
        character ? character->Owner().Position() : (parent ? parent->Position() : Owner().Position());
    // Uses the aim point's position before this step's move: a fifth of the way from the character
    // to it.
    if (auto* sub = SubTarget.Get())
        sub->SetPosition(characterPosition + (Owner().Position() - characterPosition) * 0.2f);
    const glm::vec2 origin = parent ? parent->Position() : characterPosition;
    const glm::vec2 goal = origin + moveVector * Distance;
    // With Distance 5, Speed 10 and a step of 0.02 s the factor is 0.2: from 0 toward a goal at 5
    // the point goes to 1, then 1.8. The clamp stops long steps from passing the goal.
    const float factor = std::clamp(stepSeconds * Speed, 0.0f, 1.0f);
    Owner().SetPosition(Owner().Position() + (goal - Owner().Position()) * factor);
}

void RotationTarget::FixedUpdate() {
    // Another player's copy follows the move vector streamed from its owner, so that it turns as the owner's own
    // character does.
    const auto* character = Character.Get();
    if (!character) return;
    Follow(character->moveVector, engine::Time::fixedDeltaTime);
}

void RotationTarget::Describe(engine::Schema<RotationTarget>& schema) {
    schema.Inherit<AimTarget>();
    schema.Optional("Character", &RotationTarget::Character);
    schema.Optional("playerTransform", &RotationTarget::playerTransform);
}

}  // namespace greyfen
