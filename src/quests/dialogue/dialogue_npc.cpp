#include "quests/dialogue/dialogue_npc.h"

#include "core/sound/sound_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "ui/switchboard/shown_with_controls.h"
#include "ui/switchboard/ui_global_controller.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

/// The shown panels and buttons of the HUD: the children of its control canvas (of a child that only groups
/// others, such as the interaction buttons, those children) and what goes with the controls on a canvas of its own
/// (the exit menu's button).
std::vector<engine::CanvasRect> PanelsOf(const engine::SceneObject* controls) {
    std::vector<engine::CanvasRect> panels;
    const auto add = [&panels](const engine::SceneObject& object, auto& self, int depth) -> void {
        if (!object.ActiveInHierarchy()) return;
        const auto* rect = object.GetComponent<engine::UiRect>();
        if (!rect) return;
        const glm::vec2 size = rect->Rect().Size();
        if (size.x > 0 && size.y > 0) {
            panels.push_back(rect->Rect());
            return;
        }
        if (depth > 0)
            for (std::size_t i = 0; i < object.ChildCount(); ++i) self(object.Child(i), self, depth - 1);
    };
    if (controls && controls->ActiveInHierarchy())
        for (std::size_t i = 0; i < controls->ChildCount(); ++i) add(controls->Child(i), add, 1);
    for (const ShownWithControls* goes : engine::Engine::Current().Scenes().FindComponents<ShownWithControls>())
        if (const engine::SceneObject* target = goes->target.Get()) add(*target, add, 0);
    return panels;
}

/// The window's rectangle with its anchor point at `at` (a fraction of the area it is laid out in).
engine::CanvasRect PlacedAt(glm::vec2 at, const engine::CanvasRect& area, const engine::UiRect& window) {
    const glm::vec2 size = window.Rect().Size();
    return engine::CanvasRect::FromSize(area.min + at * area.Size() - window.Pivot() * size, size);
}

float Covered(const engine::CanvasRect& window, const std::vector<engine::CanvasRect>& panels) {
    float covered = 0;
    for (const engine::CanvasRect& panel : panels) {
        const glm::vec2 both = window.Intersect(panel).Size();
        covered += both.x * both.y;
    }
    return covered;
}

/// Of the places at `at` and beside it (moved along x just clear of each panel it meets, on either side, and kept
/// within the area), the first that meets no panel; else the one that covers the least of them, with its cover.
std::pair<glm::vec2, float> ClearBeside(glm::vec2 at, const engine::CanvasRect& area, const engine::UiRect& window,
                                        const std::vector<engine::CanvasRect>& panels, float gap) {
    std::vector<glm::vec2> places{at};
    const engine::CanvasRect here = PlacedAt(at, area, window);
    const float width = here.Size().x;
    for (const engine::CanvasRect& panel : panels) {
        const glm::vec2 both = here.Intersect(panel).Size();
        if (both.x <= 0 || both.y <= 0) continue;
        for (const float left : {panel.max.x + gap, panel.min.x - gap - width})
            if (left >= area.min.x && left + width <= area.max.x)
                places.emplace_back(at.x + (left - here.min.x) / area.Size().x, at.y);
    }
    // The nearest first, so that of two clear places the one that strays least from the speaker wins.
    std::stable_sort(places.begin() + 1, places.end(),
                     [at](glm::vec2 a, glm::vec2 b) { return std::abs(a.x - at.x) < std::abs(b.x - at.x); });
    std::pair<glm::vec2, float> best{at, -1};
    for (const glm::vec2 place : places) {
        const float covered = Covered(PlacedAt(place, area, window), panels);
        if (covered <= 0) return {place, 0};
        if (best.second < 0 || covered < best.second) best = {place, covered};
    }
    return best;
}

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

/// How high above the speaker's position its dialogue stands: at the head, or just over the labels that it and the
/// one who talks to it (the local character, standing close by) carry over them (names and levels), so that they
/// stay readable while it talks.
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

void DialogueNpc::KeepClearOf(engine::SceneObject* controls) { controls_ = controls; }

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
    const engine::SceneObject* listener = character ? &character->Owner() : nullptr;
    const glm::vec2 over{headOffset.x, HeightOverSpeaker(*speaker, listener, headOffset.y, kLabelGap)};
    glm::vec2 kept = KeptOnScreen(camera->WorldToViewport(speaker->Position() + over), *rect);

    const engine::SceneObject* parent = rect->Owner().Parent();
    const engine::UiRect* area = parent ? parent->GetComponent<engine::UiRect>() : nullptr;
    engine::SceneObject* controls = controls_.Get();
    if (!controls)
        if (const UIGlobalController* switchboard = UIGlobalController::Instance())
            controls = switchboard->ControlCanvasObject();
    const std::vector<engine::CanvasRect> panels = PanelsOf(controls);
    const engine::CanvasRect room = area ? area->Rect() : engine::CanvasRect{};
    if (!panels.empty() && room.Size().x > 0 && room.Size().y > 0 && rect->Rect().Size().y > 0) {
        const auto above = ClearBeside(kept, room, *rect, panels, kPanelGap);
        if (above.second > 0) {
            // No room over the heads: the window hangs under the lower of the two pairs of feet.
            float feet = speaker->Position().y;
            if (listener) feet = std::min(feet, listener->Position().y);
            const float top = camera->WorldToViewport({speaker->Position().x, feet - kFeetGap}).y;
            const float height = rect->Rect().Size().y / room.Size().y;
            const glm::vec2 under = KeptOnScreen({kept.x, top - (1 - rect->Pivot().y) * height}, *rect);
            const auto below = ClearBeside(under, room, *rect, panels, kPanelGap);
            kept = below.second < above.second ? below.first : above.first;
        } else {
            kept = above.first;
        }
    }
    rect->SetAnchors(kept, kept);
}

}  // namespace greyfen
