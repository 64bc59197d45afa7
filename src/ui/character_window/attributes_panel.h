#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class UiText;
}

namespace greyfen {

/// The line of the active effects in the character window, rebuilt every 5 s while it is shown.
class AttributesPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<AttributesPanel>& schema);

    static constexpr double kRefreshSeconds = 5;

    /// The line for the effects that run now.
    std::string EffectsLine() const;

    engine::Ref<engine::UiText> text;
    engine::Color fxTextColor{1, 1, 1, 1};
    engine::Color alphaGreyColor{1, 1, 1, 0.5f};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Refresh();
};

}  // namespace greyfen
