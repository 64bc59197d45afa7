#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/ui_image.h"
#include "world/locations/passage.h"

#include <functional>
#include <string>
#include <string_view>

namespace greyfen {

/// The entrance to the shelter: behind a fading panel of its own it moves the character to the shelter area
/// of the same scene, offline only and once the quest that gives the shelter's key is finished. One transition
/// runs at a time for all entrances; an entrance that goes mid-way frees the next one.
class TransitionPoint final : public engine::Component, public Passage<TransitionPoint> {
public:
    static void Describe(engine::Schema<TransitionPoint>& schema) {
        schema.Required("shelterLocation", &TransitionPoint::shelterLocation);
        schema.Optional("loadingPanel", &TransitionPoint::loadingPanel);
        schema.Optional("animationDuration", &TransitionPoint::animationDuration);
        schema.Optional("waitTimeAfterLoad", &TransitionPoint::waitTimeAfterLoad);
        schema.Optional("transitionDuration", &TransitionPoint::transitionDuration);
        schema.Optional("interactionType", &TransitionPoint::interactionType);
        schema.Optional("interactionButtonSprite", &TransitionPoint::interactIcon);
    }

    /// The main quest whose end gives the shelter's key.
    static constexpr std::string_view kShelterQuest = "NewHomePart1Quest";

    engine::Ref<engine::SceneObject> shelterLocation;  ///< where the character is put
    engine::Ref<engine::UiImage> loadingPanel;         ///< faded to hide the move
    float animationDuration = 1;
    float waitTimeAfterLoad = 0.1f;
    float transitionDuration = 3;

    /// Whether a main quest of that id exists and is finished. The main quests set it; while nobody has, every
    /// quest counts as missing and the entrance stays shut.
    static inline std::function<bool(std::string_view questId)> IsQuestFinished;

    /// True while a transition of any entrance runs.
    static bool IsPressed() { return isPressed; }
    static void ResetForTests() {
        isPressed = false;
        IsQuestFinished = nullptr;
    }

    // IInteractable
    void Use(Character* sender) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> Transition(engine::Ref<engine::SceneObject> character);
    void FadePanel(float to);

    bool running_ = false;
    static inline bool isPressed = false;
};

}  // namespace greyfen
