#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class SceneObject;
class UiRect;
class UiText;
}  // namespace engine

namespace greyfen {

/// The small dialogue that an NPC opens over its head: its line and two answers. Each conversation is a new
/// object made from the template; an answer runs its action and closes the dialogue, and so does walking away
/// from the NPC. It is a screen canvas whose window follows the NPC's head, above its name label, so that its
/// buttons can be tapped. It keeps clear of the HUD's panels and buttons: where it would lie over one there, it
/// moves aside, or else stands under the feet of the speaker and of the one who talks to him.
class DialogueNpc final : public engine::Component {
public:
    static void Describe(engine::Schema<DialogueNpc>& schema);

    /// The NPC's line.
    engine::Ref<engine::UiText> messageNpc;
    /// The two answer buttons, index 0 and 1; each shows its text in the first text below it.
    std::vector<engine::Ref<engine::Button>> buttons;
    /// The window that follows the NPC.
    engine::Ref<engine::UiRect> window;
    /// Over the NPC's position, in world units; higher where the NPC's overhead labels reach higher.
    glm::vec2 headOffset{0, 3.2f};
    /// The room left between the top of the NPC's overhead labels and the dialogue, in world units.
    static constexpr float kLabelGap = 0.15f;
    /// The dialogue closes once the local character is farther from the NPC than this, in world units.
    float closeDistance = 6;
    /// Under the feet, the room left between the lower of the two feet and the window, in world units.
    static constexpr float kFeetGap = 0.3f;
    /// The room kept between the window and a HUD panel it moves aside from, in canvas units.
    static constexpr float kPanelGap = 12;

    /// The sound of a dialogue that opens.
    static constexpr const char* kOpenSound = "Message2";

    void SetMessage(const std::string& text);
    /// Shows answer `index` with its text and action (none: the answer only closes the dialogue).
    void SetButton(int index, const std::string& text, std::function<void()> action);
    void HideButton(int index);
    /// The NPC whose head it follows.
    void Follow(engine::SceneObject* speaker);
    /// The canvas whose shown panels and buttons the window keeps clear of; by default the HUD's controls.
    void KeepClearOf(engine::SceneObject* controls);
    /// Runs answer `index` (the authored buttons call it), then closes.
    void Answer(int index);
    void Close();

    const std::string& Message() const { return message_; }
    bool ButtonShown(int index) const;
    std::string ButtonText(int index) const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::array<std::function<void()>, 2> actions_;
    std::string message_;
    engine::Ref<engine::SceneObject> speaker_;
    engine::Ref<engine::SceneObject> controls_;
    bool following_ = false;
    bool closed_ = false;
};

}  // namespace greyfen
