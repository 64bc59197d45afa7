#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class UiImage;
}  // namespace engine

namespace greyfen {

/// A button of a group whose pressed member stands out: the others fade to half and return to their places,
/// the pressed one keeps its colours and moves aside by posX.
class BtnGroup final : public engine::Component {
public:
    static void Describe(engine::Schema<BtnGroup>& schema);

    bool enableByDefault = false;
    /// The buttons of the group.
    std::vector<engine::Ref<BtnGroup>> btnsGroup;
    std::vector<engine::Ref<engine::SceneObject>> disableObjects;
    std::vector<engine::Ref<engine::SceneObject>> enableObjects;
    /// The pressed button's horizontal shift.
    float posX = 0;
    /// Played locally on a press; none when empty.
    std::string sound;

    void PressButton();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    /// Gives the button its own colours and place back.
    void Restore();
    void Fade();
    engine::Routine PressSoon();

    engine::Ref<engine::UiImage> image_;
    engine::Ref<engine::UiImage> childImage_;
    engine::Color imageColor_;
    engine::Color childColor_;
    glm::vec2 position_{0, 0};
};

}  // namespace greyfen
