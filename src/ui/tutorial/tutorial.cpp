/*
 * Runs the overlay from actions that its template binds to buttons. Stepping moves an index
 * through the message list and ends by destroying the owner, while the marker and the window
 * actions work on the interface through the serving switchboard. Without a switchboard, the marker
 * stays put and the window actions do nothing.
 */
#include "ui/tutorial/tutorial.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "ui/switchboard/ui_global_controller.h"

#include <cstddef>

namespace greyfen {

void Tutorial::SetMarkerPostion(const std::string& targetObject) {
    engine::UiRect* pointer = marker.Get();
    const UIGlobalController* switchboard = UIGlobalController::Instance();
    const engine::SceneObject* target = switchboard ? switchboard->Owner().Find(targetObject) : nullptr;
    const engine::UiRect* targetRect = target ? target->GetComponent<engine::UiRect>() : nullptr;
    if (!pointer || !targetRect) return;
    // A part that is hidden now (the fire button with no enemy in sight) has no place to point at.
    if (!target->ActiveInHierarchy()) {
        // Hidden rather than left at its last target; the next call with a visible target shows it
        // again.
        pointer->Owner().SetActive(false);
        return;
    }
    // Both canvases cover the screen at the same reference size, so a canvas point is the same on both.
    const engine::SceneObject* parent = pointer->Owner().Parent();
    const engine::UiRect* parentRect = parent ? parent->GetComponent<engine::UiRect>() : nullptr;
    const glm::vec2 origin = parentRect ? parentRect->Rect().min : glm::vec2{0, 0};
    // Rectangles are in scaled canvas units and the position in the parent's own, hence the
    // division. With a parent corner at (100, 50), a scale of 2 and a target centre at (500, 250),
    // the marker goes to (200, 100).
    const float scale = parentRect && parentRect->Scale() > 0 ? parentRect->Scale() : 1.0F;
    // Both anchors go to the parent's minimum corner, the point that the offset below is measured
    // from.
    pointer->SetAnchors({0, 0}, {0, 0});
    pointer->SetPosition((targetRect->Rect().Center() - origin) / scale);
    pointer->Owner().SetActive(true);
}

void Tutorial::ContinueTutor_1Message() {
    const auto count = static_cast<int>(Tutor_1Messages.size());
    if (tutor_1CurrentIndex >= 0 && tutor_1CurrentIndex < count)
        if (engine::SceneObject* shown = Tutor_1Messages[static_cast<std::size_t>(tutor_1CurrentIndex)].Get())
            shown->SetActive(false);
    // The index moves on even when an entry is null, so such an entry costs one press that shows
    // nothing. With three messages, two presses show indices 1 and 2, and the third makes it 3 and
    // ends the tutorial; an empty list ends at the first press.
    ++tutor_1CurrentIndex;
    if (tutor_1CurrentIndex < count) {
        if (engine::SceneObject* next = Tutor_1Messages[static_cast<std::size_t>(tutor_1CurrentIndex)].Get())
            next->SetActive(true);
        return;
    }
    DestroyTutorial();
}

void Tutorial::OpenInventory() {
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->OpenInventory();
}

void Tutorial::OpenStatistics() {
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->OpenCharacterStatistics();
}

void Tutorial::OpenPerks() {
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->OpenCharacterPerks();
}

void Tutorial::OpenQuests() {
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->OpenCharacterQuest();
}

void Tutorial::CloseInventory() {
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->TriggerCloseInventoryButton();
}

void Tutorial::DestroyTutorial() { Owner().Destroy(); }

void Tutorial::Describe(engine::Schema<Tutorial>& schema) {
    schema.Optional("marker", &Tutorial::marker);
    schema.Optional("Tutor_1Messages", &Tutorial::Tutor_1Messages);
    schema.Action("SetMarkerPostion", &Tutorial::SetMarkerPostion);
    schema.Action("ContinueTutor_1Message", &Tutorial::ContinueTutor_1Message);
    schema.Action("OpenInventory", &Tutorial::OpenInventory);
    schema.Action("OpenStatistics", &Tutorial::OpenStatistics);
    schema.Action("OpenPerks", &Tutorial::OpenPerks);
    schema.Action("OpenQuests", &Tutorial::OpenQuests);
    schema.Action("CloseInventory", &Tutorial::CloseInventory);
    schema.Action("DestroyTutorial", &Tutorial::DestroyTutorial);
}

}  // namespace greyfen
