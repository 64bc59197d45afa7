#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

namespace engine {

/// The alternative of `Variant` at an index read from outside, default-made; nothing for an index past its end.
template <class Variant, std::size_t I = 0>
std::optional<Variant> MakeAlternative(std::uint64_t index) {
    if constexpr (I < std::variant_size_v<Variant>) {
        if (index == I) return Variant(std::in_place_index<I>);
        return MakeAlternative<Variant, I + 1>(index);
    } else {
        return std::nullopt;
    }
}

}  // namespace engine
