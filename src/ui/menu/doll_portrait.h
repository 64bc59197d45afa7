#pragma once

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/ui_image.h"

#include <glm/vec2.hpp>

#include <memory>

namespace greyfen {

/// Shows a figure of the world inside the interface: its camera draws into a picture of its own, which the
/// image shows. The figure stands far from every other camera's view.
class DollPortrait final : public engine::Component {
public:
    static void Describe(engine::Schema<DollPortrait>& schema) {
        schema.Required("camera", &DollPortrait::camera);
        schema.Required("image", &DollPortrait::image);
        schema.Optional("resolution", &DollPortrait::resolution);
    }

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::UiImage> image;
    glm::vec2 resolution{256, 384};  ///< pixels of the picture

protected:
    void OnCreate() override;

private:
    std::shared_ptr<engine::Texture> picture_;
};

}  // namespace greyfen
