#pragma once

#include "engine/scene/schema.h"

#include <cstdint>
#include <utility>

namespace greyfen {

/// The things a player does that a quest step may wait for. The numbers are stored and compared as they are.
enum class ActionType : std::int32_t {
    CreateConstructObject = 0,
    ModificateItem = 1,
    DemountItem = 2,
    CreateBed = 3,
    Open = 4,
};

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::ActionType> {
    static constexpr const char* typeName = "ActionType";
    static constexpr std::pair<greyfen::ActionType, const char*> values[] = {
        {greyfen::ActionType::CreateConstructObject, "CreateConstructObject"},
        {greyfen::ActionType::ModificateItem, "ModificateItem"},
        {greyfen::ActionType::DemountItem, "DemountItem"},
        {greyfen::ActionType::CreateBed, "CreateBed"},
        {greyfen::ActionType::Open, "Open"},
    };
};
