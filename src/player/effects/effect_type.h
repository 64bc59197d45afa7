#pragma once

#include "engine/scene/schema.h"

#include <utility>

namespace greyfen {

/// The timed effects on the character; their value names are part of the stored keys.
enum class EffectType {
    Vigour = 0,
    Bleed = 1,
    Sleepy = 2,
    OnFire = 3,
    RegenUp = 4,
};

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::EffectType> {
    static constexpr const char* typeName = "EffectType";
    static constexpr std::pair<greyfen::EffectType, const char*> values[] = {
        {greyfen::EffectType::Vigour, "Vigour"},   {greyfen::EffectType::Bleed, "Bleed"},
        {greyfen::EffectType::Sleepy, "Sleepy"},   {greyfen::EffectType::OnFire, "OnFire"},
        {greyfen::EffectType::RegenUp, "RegenUp"},
    };
};
