#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class UiText;
}

namespace greyfen {

/// The free skill points, read every physics step.
class SkillPointsText final : public engine::Component {
public:
    static void Describe(engine::Schema<SkillPointsText>& schema);

    void UpdateText();

    /// Found on this object at start.
    engine::Ref<engine::UiText> text;

protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace greyfen
