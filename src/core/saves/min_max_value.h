#pragma once

#include <glm/vec2.hpp>

namespace greyfen {

/// A current value and its maximum, as the save keeps a skill.
struct MinMaxValue {
    int CurrentValue = 0;
    int MaxValue = 0;

    MinMaxValue() = default;
    MinMaxValue(int current, int maximum) : CurrentValue(current), MaxValue(maximum) {}
    bool operator==(const MinMaxValue&) const = default;
};

/// A position as the save keeps it.
struct Vector2Serialized {
    float x = 0;
    float y = 0;

    Vector2Serialized() = default;
    explicit Vector2Serialized(glm::vec2 vector) : x(vector.x), y(vector.y) {}
    glm::vec2 GetVector() const { return {x, y}; }
    bool operator==(const Vector2Serialized&) const = default;
};

}  // namespace greyfen
