#pragma once

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}

namespace greyfen {

/// Anything that a targets observer can choose. Implementations are components, so a handle to one reads as
/// empty once it is gone.
class ITarget {
public:
    virtual ~ITarget() = default;

    /// The world position used for distances and aiming.
    virtual glm::vec2 GetPosition() const = 0;
    /// The scene object that carries the target.
    virtual engine::SceneObject& TargetObject() const = 0;
    /// Whether observers that respect it may choose this target.
    virtual bool IsTargeted() const = 0;
    virtual void SetIsTargeted(bool value) = 0;
    /// Choice priority: an entry of higher priority replaces the choice whatever its distance.
    virtual int Priority() const = 0;
};

}  // namespace greyfen
