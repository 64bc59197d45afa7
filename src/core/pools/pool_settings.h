#pragma once

#include "engine/assets/record_schema.h"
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

    /// Authored as {"capacity": 10, "type": "Object", "defultCapacity": 10}, each key optional.
    static void Describe(engine::RecordSchema<PoolSettings>& schema);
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

// After the names of PoolType, which the reader of "type" needs.
inline void greyfen::PoolSettings::Describe(engine::RecordSchema<PoolSettings>& schema) {
    schema.Optional("capacity", &PoolSettings::capacity);
    schema.Optional("type", &PoolSettings::type);
    schema.Optional("defultCapacity", &PoolSettings::defultCapacity);
}
