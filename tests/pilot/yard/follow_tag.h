#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <string>

namespace yard {

/// Points its object's camera at the first object of the scene with a tag, once everything is built.
class YardFollowTag final : public engine::Component {
public:
    static void Describe(engine::Schema<YardFollowTag>& schema) {
        schema.Optional("tag", &YardFollowTag::tag_);
        schema.Optional("smoothing", &YardFollowTag::smoothing_);
        schema.Optional("offset", &YardFollowTag::offset_);
    }

protected:
    void Start() override;

private:
    std::string tag_ = "Player";
    float smoothing_ = 0;
    glm::vec2 offset_{0, 0};
};

}  // namespace yard
