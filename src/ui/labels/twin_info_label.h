#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class UiText;
}

namespace greyfen {

/// The label over a shelter twin: a stored character's name and coloured level.
class TwinInfoLabel : public engine::Component {
public:
    static void Describe(engine::Schema<TwinInfoLabel>& schema);

    void SetText(const std::string& name, int level);

    engine::Ref<engine::UiText> nameText;
    engine::Ref<engine::UiText> levelText;
    /// Not written by code.
    engine::Ref<engine::UiText> factionText;
};

}  // namespace greyfen
