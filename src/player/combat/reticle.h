#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace greyfen {

class Character;

/// The two halves of the aim reticle, drawn apart by the chance to miss and placed at the reach of the
/// weapon in hand. A remote player's reticle stays hidden.
class Reticle : public engine::Component {
public:
    float distanceBetweenReticles = 0;
    engine::Ref<engine::SceneObject> upper;
    engine::Ref<engine::SceneObject> lower;
    engine::Ref<engine::SpriteRenderer> upperRenderer;
    engine::Ref<engine::SpriteRenderer> lowerRenderer;
    /// The character it belongs to.
    engine::Ref<Character> localCharacter;

    /// The halves' gap is missPercent / 200 each way; the reticle stands at the observer's radius / 15.
    void SetReticlePosition(float missPercent);
    void EnableReticle();
    void DisableRetice();
    /// Whether both halves are drawn.
    bool Shown() const;

    static void Describe(engine::Schema<Reticle>& schema);

protected:
    void Start() override;

private:
    void Show(bool shown);
};

}  // namespace greyfen
