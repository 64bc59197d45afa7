#pragma once

#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "player/aim/aim_target.h"

namespace engine {
class NetworkView;
class SceneObject;
}  // namespace engine

namespace greyfen {

class Character;

/// The player's aim point: it runs ahead of the character in the direction of the stick and stays where it
/// is while the stick rests, so the character keeps facing its last direction.
class RotationTarget : public AimTarget {
public:
    engine::Ref<::greyfen::Character> Character;
    /// Where the character stands: the parent of this point.
    engine::Ref<engine::SceneObject> playerTransform;

    /// Moves the camera's follow point and this point one physics step on for a move vector; nothing for a
    /// zero vector.
    void Follow(glm::vec2 moveVector, float stepSeconds);

    static void Describe(engine::Schema<RotationTarget>& schema);

protected:
    void Inject(engine::Container& context) override;
    void OnCreate() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::NetworkView> view;
};

}  // namespace greyfen
