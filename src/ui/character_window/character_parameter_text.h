#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class UiText;
}

namespace greyfen {

namespace StatsSystem {
class Attribute;
}

/// One attribute row of the character window: the localised name and the value with its difference to the
/// base.
class CharacterParameterText final : public engine::Component {
public:
    static void Describe(engine::Schema<CharacterParameterText>& schema);

    /// Writes the row for the attribute.
    void UpdateText(const StatsSystem::Attribute& attribute);

    engine::Ref<engine::UiText> parameterNameText, parameterValue;
    /// The name of the attribute this row shows ("Vitality" and so on).
    std::string parameterName;
};

}  // namespace greyfen
