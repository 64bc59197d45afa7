#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/ui_text.h"

#include <string>

namespace greyfen {

/// One row of the statistics' formula stats: the stat's name and its value.
class OtherParametersText final : public engine::Component {
public:
    static void Describe(engine::Schema<OtherParametersText>& schema) {
        schema.Optional("parameterName", &OtherParametersText::parameterName);
        schema.Optional("parameterValue", &OtherParametersText::parameterValue);
        schema.Required("parameterNamekey", &OtherParametersText::parameterNamekey);
    }

    engine::Ref<engine::UiText> parameterName;
    engine::Ref<engine::UiText> parameterValue;
    /// The name of the formula stat that the row shows ("Stealth", "Regeneration", "Speed", "Vision").
    std::string parameterNamekey;
};

}  // namespace greyfen
