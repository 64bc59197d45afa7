#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// A component beside a raycast target that narrows where it is hit: a finger at a canvas point that the
/// filter refuses passes on to what lies below.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(glm::vec2 canvasPoint) const = 0;
};

}  // namespace engine
