#include "quests/dialogue/dialogue_npc.h"

#include "core/sound/sound_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace greyfen {
namespace {

engine::UiText* LabelOf(engine::Button* button) {
    return button ? button->Owner().GetComponentInChildren<engine::UiText>(true) : nullptr;
}

bool ShowsText(const engine::SceneObject& label) {
    for (const engine::UiText* text : label.GetComponentsInChildren<engine::UiText>(false))
        if (!text->Text().empty()) return true;
    return false;
}

/// How high above the speaker's position its dialogue stands: at the head, or just over the labels that it and the
/// one who talks to it (the local character, standing close by) carry over them (names and levels), so that they
/// stay readable while it talks.
/// The anchor point of the window, moved where needed so that the whole window stays within the area it is laid
/// out in (its parent's rectangle), as near a speaker at the edge of the view as it can.
glm::vec2 KeptOnScreen(glm::vec2 at, const engine::UiRect& window) {
    const engine::SceneObject* parent = window.Owner().Parent();
    const engine::UiRect* area = parent ? parent->GetComponent<engine::UiRect>() : nullptr;
    if (!area) return at;
    const glm::vec2 room = area->Rect().Size(), size = window.Rect().Size();
    for (int axis = 0; axis < 2; ++axis) {
        if (room[axis] <= size[axis]) continue;
        const float low = window.Pivot()[axis] * size[axis] / room[axis];
        const float high = 1 - (1 - window.Pivot()[axis]) * size[axis] / room[axis];
        at[axis] = std::clamp(at[axis], low, high);
    }
    return at;
}

float HeightOverSpeaker(const engine::SceneObject& speaker, const engine::SceneObject* listener, float head,
                        float gap) {
    float height = head;
    for (const engine::SceneObject* unit : {&speaker, listener}) {
        if (!unit) continue;
        for (const engine::Canvas* label : unit->GetComponentsInChildren<engine::Canvas>(false)) {
            if (label->Space() != engine::CanvasSpace::world) continue;
            // Of the listener's, only what shows a name or a level: its bars and empty bubbles may lie lower.
            if (unit == listener && !ShowsText(label->Owner())) continue;
            const engine::CanvasRect bounds = label->Bounds();
            const float top = std::max(label->CanvasToWorld({bounds.min.x, bounds.max.y}).y,
                                       label->CanvasToWorld({bounds.max.x, bounds.max.y}).y);
            height = std::max(height, top - speaker.Position().y + gap);
        }
    }
    return height;
}

}  // namespace

void DialogueNpc::Describe(engine::Schema<DialogueNpc>& schema) {
    schema.Optional("messageNpc", &DialogueNpc::messageNpc);
    schema.Optional("buttons", &DialogueNpc::buttons);
    schema.Optional("window", &DialogueNpc::window);
    schema.Optional("headOffset", &DialogueNpc::headOffset);
    schema.Optional("closeDistance", &DialogueNpc::closeDistance);
    schema.Action("Answer", &DialogueNpc::Answer);
    schema.Action("Close", &DialogueNpc::Close);
}

void DialogueNpc::Start() { SoundManager::PlaySound(kOpenSound); }

void DialogueNpc::SetMessage(const std::string& text) {
    message_ = text;
    if (engine::UiText* line = messageNpc.Get()) line->SetText(text);
}

void DialogueNpc::SetButton(int index, const std::string& text, std::function<void()> action) {
    if (index < 0 || index >= static_cast<int>(actions_.size())) return;
    actions_[index] = std::move(action);
    if (index >= static_cast<int>(buttons.size())) return;
    engine::Button* button = buttons[index].Get();
    if (!button) return;
    button->Owner().SetActive(true);
    if (engine::UiText* label = LabelOf(button)) label->SetText(text);
}

void DialogueNpc::HideButton(int index) {
    if (index < 0 || index >= static_cast<int>(actions_.size())) return;
    actions_[index] = nullptr;
    if (index < static_cast<int>(buttons.size()))
        if (engine::Button* button = buttons[index].Get()) button->Owner().SetActive(false);
}

bool DialogueNpc::ButtonShown(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return false;
    const engine::Button* button = buttons[index].Get();
    return button && button->Owner().ActiveSelf();
}

std::string DialogueNpc::ButtonText(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return {};
    const engine::UiText* label = LabelOf(buttons[index].Get());
    return label ? label->Text() : std::string();
}

void DialogueNpc::Follow(engine::SceneObject* speaker) {
    speaker_ = speaker;
    following_ = speaker != nullptr;
    LateUpdate();
}

void DialogueNpc::Answer(int index) {
    if (closed_) return;
    std::function<void()> action;
    if (index >= 0 && index < static_cast<int>(actions_.size())) action = actions_[index];
    // The answer closes this dialogue first: what it opens (the trade window, another dialogue) stays.
    Close();
    if (action) action();
}

void DialogueNpc::Close() {
    if (closed_) return;
    closed_ = true;
    Owner().Destroy();
}

void DialogueNpc::LateUpdate() {
    if (closed_) return;
    engine::SceneObject* speaker = speaker_.Get();
    if (!speaker) {
        // The NPC went (a scene change, a removal): its dialogue goes with it.
        if (following_) Close();
        return;
    }
    const Character* character = PlayerFactory::LocalCharacter();
    if (character && glm::distance(character->Owner().Position(), speaker->Position()) > closeDistance) {
        Close();
        return;
    }
    engine::UiRect* rect = window.Get();
    const engine::Camera* camera = engine::Camera::Main();
    if (!rect || !camera) return;
    const glm::vec2 over{
        headOffset.x, HeightOverSpeaker(*speaker, character ? &character->Owner() : nullptr, headOffset.y, kLabelGap)};
    const glm::vec2 at = camera->WorldToViewport(speaker->Position() + over);
    const glm::vec2 kept = KeptOnScreen(at, *rect);
    rect->SetAnchors(kept, kept);
}

}  // namespace greyfen
