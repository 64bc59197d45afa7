#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

namespace engine {
class MeshRenderer;
}

namespace greyfen {

enum class ProjectMode { moveX, moveY };

/// A background whose picture runs along one axis, a step at every physics step.
class Scroll : public engine::Component {
public:
    static void Describe(engine::Schema<Scroll>& schema);

    static constexpr const char* kTexture = "_MainTex";
    static constexpr float kTimerStep = 0.01f;

    ProjectMode projectMode = ProjectMode::moveX;
    engine::Ref<engine::MeshRenderer> firstBG;
    float firstBGSpeed = 0.01f;
    float timer = 0;

    /// The offset for a timer value: its fraction of a whole turn along the axis, the other axis as saved.
    static glm::vec2 OffsetAt(ProjectMode mode, float timer, float speed, glm::vec2 saved);

protected:
    void OnCreate() override;
    void FixedUpdate() override;

private:
    glm::vec2 saved_{0, 0};
};

}  // namespace greyfen

namespace engine {
template <>
struct EnumNames<greyfen::ProjectMode> {
    static constexpr std::pair<greyfen::ProjectMode, const char*> values[] = {{greyfen::ProjectMode::moveX, "moveX"},
                                                                              {greyfen::ProjectMode::moveY, "moveY"}};
};
}  // namespace engine
