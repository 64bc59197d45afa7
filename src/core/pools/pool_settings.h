#pragma once

#include "engine/scene/schema.h"

#include <cstdint>
#include <utility>

namespace greyfen {

/// How a pool keeps its idle elements.
enum class PoolType : std::int32_t {
    Object = 0,  ///< on a stack
    Linked = 1,  ///< in a linked list
};

/// What a pool is made with.
struct PoolSettings {
    int capacity = 0;  ///< the most idle elements the pool keeps
    PoolType type = PoolType::Object;
    int defultCapacity = 0;  ///< the storage a stack pool starts with

    PoolSettings() = default;
    PoolSettings(int capacity, int defultCapacity) : capacity(capacity), defultCapacity(defultCapacity) {}
};

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::PoolType> {
    static constexpr const char* typeName = "PoolType";
    static constexpr std::pair<greyfen::PoolType, const char*> values[] = {
        {greyfen::PoolType::Object, "Object"},
        {greyfen::PoolType::Linked, "Linked"},
    };
};
