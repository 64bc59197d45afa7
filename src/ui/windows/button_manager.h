#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class UiImage;
}  // namespace engine

namespace greyfen {

/// A button of a group whose pressed member takes the pressed colour while the others take their standard
/// one; a press also switches objects on and off and plays the group's sound.
class ButtonManager final : public engine::Component {
public:
    static void Describe(engine::Schema<ButtonManager>& schema);

    bool enabledByDeafault = false;
    std::string audioname;
    engine::Color pressedColor{0.5f, 0.5f, 0.5f, 1};
    /// The own image's colour, taken at start.
    engine::Color standartColor = engine::Color::White();
    /// The images of the other buttons of the group.
    std::vector<engine::Ref<engine::UiImage>> img;
    std::vector<engine::Ref<engine::SceneObject>> enableObjs;
    std::vector<engine::Ref<engine::SceneObject>> disableObjs;

    /// Others' labels full, own label faded; the sound locally.
    void PressButton();
    /// Others' labels faded, own label full; the sound heard by the room.
    void PressButton1();
    /// As PressButton, the own label left as it is.
    void PressButton2();

protected:
    void Start() override;

private:
    enum class OwnLabel { faded, full, unchanged };
    void Press(float othersAlpha, OwnLabel own, bool firstTextAnywhere);
    void SwitchObjects();

    engine::Ref<engine::UiImage> image_;
};

}  // namespace greyfen
