#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

namespace engine {
class SpriteRenderer;
}

namespace greyfen {

class ActiveTool;

/// Shows a marker sprite beside the player's current enemy target.
class TargerMark final : public engine::Component {
public:
    static void Describe(engine::Schema<TargerMark>& schema) { schema.Optional("offset", &TargerMark::offset); }

    /// The injection point; the marker takes the active tool's singleton when it starts.
    void Init(ActiveTool*) {}

    glm::vec2 offset{-0.2f, -0.2f};

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<ActiveTool> activeTool;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};

}  // namespace greyfen
