#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
class TextRenderer;
}  // namespace engine

namespace greyfen {

class AccuracyHandler;
class ActiveTool;
class Character;

/// The accuracy number beside the reticle, for a held firearm; only on the owning client.
class TestHitPercent : public engine::Component {
public:
    engine::Ref<engine::SceneObject> reticleTransform;
    engine::Ref<engine::SceneObject> dollTransform;
    engine::Ref<engine::TextRenderer> text;
    engine::Ref<AccuracyHandler> accuracyHandler;
    engine::Ref<ActiveTool> activeTool;
    engine::Ref<Character> character;

    static void Describe(engine::Schema<TestHitPercent>& schema);

protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace greyfen
