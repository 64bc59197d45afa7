#pragma once

#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

namespace engine {

/// Where content sits inside a larger rectangle.
enum class UiAlign {
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight
};

template <>
struct EnumNames<UiAlign> {
    static constexpr std::pair<UiAlign, const char*> values[] = {
        {UiAlign::upperLeft, "upperLeft"},       {UiAlign::upperCenter, "upperCenter"},
        {UiAlign::upperRight, "upperRight"},     {UiAlign::middleLeft, "middleLeft"},
        {UiAlign::middleCenter, "middleCenter"}, {UiAlign::middleRight, "middleRight"},
        {UiAlign::lowerLeft, "lowerLeft"},       {UiAlign::lowerCenter, "lowerCenter"},
        {UiAlign::lowerRight, "lowerRight"}};
};

/// The share of the free space that goes before the content, on each axis: 0, 0.5 or 1 (y up, so 1 is the top).
inline glm::vec2 AlignmentFactor(UiAlign align) {
    const int index = static_cast<int>(align);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

/// Space kept free inside the edges of a rectangle, in canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Authored as one number for all four edges, or as [left, right, top, bottom].
template <>
struct FieldCodec<Padding> {
    static void Read(const nlohmann::json& value, Padding& field, FieldReader& reader) {
        if (value.is_number()) {
            const float all = value.get<float>();
            field = {all, all, all, all};
            return;
        }
        if (!value.is_array() || value.size() != 4) reader.Fail("expected a number or [left, right, top, bottom]");
        for (const auto& edge : value)
            if (!edge.is_number()) reader.Fail("expected a number or [left, right, top, bottom]");
        field = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
    }
};

}  // namespace engine
