// The quest views as the player sees them: the dialogue window (open, NPC, line, answers), the task list's text,
// the main-quest panel's texts and the quest marker's place.
#include "pilot/pilot.h"

#include "app/game.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "npc/npc.h"
#include "ui/quests/exclamation_mark.h"
#include "ui/quests/main_quest_panel.h"
#include "ui/quests/mini_task_panel.h"
#include "ui/quests/quest_dialogue.h"

namespace pilot {
namespace {

// Answers the questhud query with one JSON object that has an entry each for the dialogue window,
// the task list, the main-quest panel and the marker. All of it is read from the live components
// when the query runs, and nothing is changed. An entry is null when its view is not found, while
// an unset text or button inside a view reads as empty text or as not shown.
std::string TextOf(const engine::Ref<engine::UiText>& text) { return text ? text->Text() : ""; }

// Asks about the whole hierarchy, so a button under a hidden parent counts as hidden too.
bool Shown(const engine::Ref<engine::Button>& button) { return button && button->Owner().ActiveInHierarchy(); }

// Null means that there is no window at all; a closed window still gives its fields, with open
// false. An answer's label is blank while its button is hidden, so leftover text is not taken for
// an answer on offer.
nlohmann::json Dialogue() {
    const greyfen::QuestDialogue* window = greyfen::QuestDialogue::Instance();
    if (!window) return nullptr;
    const greyfen::NPC* npc = window->currentNPC.Get();
    return {{"open", window->IsOpen()},
            {"key", window->DialogueKey()},
            {"dialogue", window->currentDialogueID},
            {"speech", window->currentDialogueSpeechID},
            {"line", window->lineId},
            {"npc", npc ? npc->EntityName : ""},
            {"name", TextOf(window->npcName)},
            {"text", TextOf(window->dialogueText)},
            {"first", Shown(window->button_1) ? TextOf(window->button_1Text) : ""},
            {"second", Shown(window->button_2) ? TextOf(window->button_2Text) : ""}};
}

// The claim button is held as an object and not as a Button, so it is asked directly instead of
// through Shown.
nlohmann::json Panel(const greyfen::MainQuestPanel& panel) {
    return {{"name", TextOf(panel.QuestName)},
            {"part", TextOf(panel.QuestPartName)},
            {"description", TextOf(panel.QuestDescription)},
            {"todo", TextOf(panel.MainToDoText)},
            {"additional", TextOf(panel.AdditionalToDoText)},
            {"reward", TextOf(panel.MainRewardText)},
            {"additionalReward", TextOf(panel.AdditionalRewardText)},
            {"claim", panel.claimRewardButton && panel.claimRewardButton->ActiveInHierarchy()}};
}

nlohmann::json Mark(const greyfen::ExclamationMark& mark) {
    nlohmann::json state{{"shown", mark.Shown()}};
    // Without a renderer the position key is absent, so a reader has to test for it.
    if (mark.spriteRenderer) {
        const glm::vec2 at = mark.spriteRenderer->Owner().Position();
        state["position"] = {at.x, at.y};
    }
    // An empty npc path means that the mark has no target.
    const greyfen::NPC* over = mark.Target();
    state["npc"] = over ? over->Owner().Path() : "";
    return state;
}

}  // namespace

void Pilot::AddQuestHudQueries() {
    // "questhud": the dialogue window, the task list, the main-quest panel and the marker.
    AddQuery("questhud", [](Pilot& pilot, const std::string&) {
        const engine::SceneManager& scenes = pilot.GetGame().GetEngine().Scenes();
        // The views start as null and are filled in below when found, so all four keys are in
        // every answer.
        nlohmann::json state{{"dialogue", Dialogue()}, {"tasks", nullptr}, {"panel", nullptr}, {"mark", nullptr}};
        if (const auto* tasks = scenes.FindComponent<greyfen::MiniTaskPanel>(true)) state["tasks"] = tasks->Text();
        if (const auto* panel = scenes.FindComponent<greyfen::MainQuestPanel>(true)) state["panel"] = Panel(*panel);
        if (const auto* mark = scenes.FindComponent<greyfen::ExclamationMark>(true)) state["mark"] = Mark(*mark);
        return state;
    });
}

}  // namespace pilot
