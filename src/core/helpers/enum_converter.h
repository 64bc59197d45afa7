#pragma once

#include "engine/scene/schema.h"

#include <fmt/format.h>

#include <stdexcept>
#include <type_traits>

namespace greyfen {

/// An enumeration whose values and name are listed once, in its engine::EnumNames specialisation (beside the
/// enumeration: the values with their authored names, and `typeName`).
template <class T>
concept ListedEnum = std::is_enum_v<T> && requires {
    engine::EnumNames<T>::values;
    { engine::EnumNames<T>::typeName } -> std::convertible_to<const char*>;
};

class EnumConverter final {
public:
    EnumConverter() = delete;

    /// The value of T with that number; a number that T does not define is an argument error.
    template <ListedEnum T>
    static T IntToEnum(int intValue) {
        for (const auto& [value, name] : engine::EnumNames<T>::values)
            if (static_cast<long long>(value) == static_cast<long long>(intValue)) return value;
        throw std::invalid_argument(
            fmt::format("Value {0} is not a valid value for enum type {1}.", intValue, engine::EnumNames<T>::typeName));
    }
};

}  // namespace greyfen
