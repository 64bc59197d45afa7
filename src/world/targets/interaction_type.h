#pragma once

#include "engine/scene/schema.h"

#include <utility>

namespace greyfen {

/// What the interaction buttons offer for a usable object: the main button only, or the second one too.
enum class InteractionType {
    regular = 0,
    adjustment = 1,
};

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::InteractionType> {
    static constexpr const char* typeName = "InteractionType";
    static constexpr std::pair<greyfen::InteractionType, const char*> values[] = {
        {greyfen::InteractionType::regular, "regular"},
        {greyfen::InteractionType::adjustment, "adjustment"},
    };
};
