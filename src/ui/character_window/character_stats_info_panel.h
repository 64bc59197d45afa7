#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class UiText;
}

namespace greyfen {

/// A two-column panel of the character window, without behaviour of its own.
class CharacterStatsInfoPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<CharacterStatsInfoPanel>& schema);

    engine::Ref<engine::UiText> firstColumn, secondColumn;
};

}  // namespace greyfen
