#include "pilot/showcase/quests_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "app/game.h"
#include "core/popups/messenger.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "npc/npc.h"
#include "player/character/character.h"
#include "quests/side_quests/quests_controller.h"
#include "ui/quests/quest_dialogue.h"
#include "ui/quests/quest_talk.h"
#include "ui/switchboard/ui_global_controller.h"

#include <glm/geometric.hpp>

#include <optional>
#include <stdexcept>

namespace pilot {
namespace {

/// The first camp with its first main quest under way (it starts by itself a little after the arrival).
greyfen::Character& InCampWithQuest(Pilot& pilot) {
    greyfen::Character& character = InCamp(pilot);
    pilot.Wait(3);
    // The step's opening note is read and put away.
    if (greyfen::Messenger* popups = greyfen::Messenger::Instance())
        for (std::size_t i = 0; i < popups->Owner().ChildCount(); ++i)
            if (engine::SceneObject& popup = popups->Owner().Child(i); popup.Name() == "InfoPopup") popup.Destroy();
    pilot.Wait(0.2);
    return character;
}

/// The talk of the current main quest's step, else the story's first talk (with Harrow by the camp's fire), so
/// that the window shows real lines whatever the quests' state.
greyfen::QuestTalk TalkToShow() {
    if (std::optional<greyfen::QuestTalk> current = greyfen::QuestTalk::Current()) return *current;
    return {greyfen::QuestTalk::KeyOf("FirstLightPart1Quest"), 1, "Harrow"};
}

/// The NPC that the talk is with, else the NPC nearest to the character.
greyfen::NPC* Speaker(Pilot& pilot, const greyfen::Character& character, const greyfen::QuestTalk& talk) {
    greyfen::NPC* nearest = nullptr;
    float best = 0;
    for (greyfen::NPC* npc : pilot.GetGame().GetEngine().Scenes().FindComponents<greyfen::NPC>()) {
        if (npc->IsDead) continue;
        if (talk.IsWith(*npc)) return npc;
        const float distance = glm::distance(npc->GetPosition(), character.Owner().Position());
        if (!nearest || distance < best) nearest = npc, best = distance;
    }
    return nearest;
}

void ShowDialogue(Pilot& pilot) {
    greyfen::Character& character = InCampWithQuest(pilot);
    const greyfen::QuestTalk talk = TalkToShow();
    greyfen::NPC* npc = Speaker(pilot, character, talk);
    greyfen::QuestDialogue* window = greyfen::QuestDialogue::Instance();
    if (!npc || !window) throw std::runtime_error("no NPC or no dialogue window in the camp");
    window->InitDialogue(talk.dialogueKey, talk.dialogueId, npc);
    pilot.Wait(0.5);
}

void CloseDialogue(Pilot&) {
    if (greyfen::QuestDialogue* window = greyfen::QuestDialogue::Instance()) window->CloseDialogue();
}

void ShowTasks(Pilot& pilot) {
    InCampWithQuest(pilot);
    if (greyfen::QuestsController* controller = greyfen::QuestsController::singleton()) {
        controller->GenerateRandomQuest();
        controller->GenerateRandomQuest();
    }
    pilot.Wait(1);
}

void ShowQuestWindow(Pilot& pilot) {
    InCampWithQuest(pilot);
    greyfen::UIGlobalController* switchboard = greyfen::UIGlobalController::Instance();
    if (!switchboard) throw std::runtime_error("the game scene has no switchboard");
    switchboard->OpenCharacterQuest();
    pilot.Wait(0.5);
}

void CloseQuestWindow(Pilot&) {
    if (greyfen::UIGlobalController* switchboard = greyfen::UIGlobalController::Instance())
        switchboard->TriggerCloseInventoryButton();
}

}  // namespace

std::vector<MenuShowcase> QuestsShowcases() {
    return {
        {"dialogue", ShowDialogue, CloseDialogue}, {"tasks", ShowTasks}, {"window", ShowQuestWindow, CloseQuestWindow}};
}

}  // namespace pilot
