/*
 * Builds the short task list on the HUD and fits its backing to the text. UpdateAllQuests joins
 * the main quest's steps, the board quests and the faction quests into text_, in that order, then
 * sets the text and the backing's height. Line words a side quest by its type, and ShownLines
 * estimates how many rows the result takes. Quest events refresh the list after a delay and a
 * captured anomaly does so at once. OnEnable and OnDisable pair the subscriptions.
 */
#include "ui/quests/mini_task_panel.h"

#include "core/events/global_events.h"
#include "core/events/quest_events.h"
#include "core/text/localize.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "quests/main_quests/main_quest_manager.h"
#include "quests/main_quests/steps/quest_step.h"
#include "quests/side_quests/quest.h"
#include "quests/side_quests/quest_factions.h"
#include "quests/side_quests/quest_factions_slot.h"
#include "quests/side_quests/quest_slot.h"
#include "quests/side_quests/quests_controller.h"

#include <algorithm>
#include <string>

namespace greyfen {
namespace {

// The backing's height: its padding and a line's height in canvas units, and the letters a line holds.
constexpr float kPadding = 40;
constexpr float kLineHeight = 32;
// The cap is reached at nine lines: eight give 40 + 8 * 32 = 296, nine would give 328 and are held
// at 300.
constexpr float kMostHeight = 300;
constexpr int kLineLetters = 36;

// The strings are references into the quest, so a Task must not outlive it; BoardLine and
// FactionLine build one just for the call to Line.
struct Task {
    QuestType kind = QuestType::CreaturesKill;
    int count = 0;
    int target = 0;
    const std::string& name;
    const std::string& location;
};

// The colour tag is left open: the caller must append the closing one.
std::string Colored(const char* color, const std::string& text) { return "<color=" + std::string(color) + ">" + text; }

// A kill ("Kill 5 [Snork]") or a find ("Find 2 [Lantern]"): yellow and red while in progress, green once done.
std::string Objective(const std::string& verb, int target, const std::string& what, bool done, const char* amount) {
    const std::string n = std::to_string(target);
    // Once done, verb, number and name are all green and the amount colour is not used. In
    // progress only the number takes that colour, the name is red and the verb keeps the text's
    // own.
    if (done) return Colored("green", verb + " " + n) + "</color> <color=green>[" + what + "]</color>";
    return verb + " " + Colored(amount, n) + "</color> <color=red>[" + what + "]</color>";
}

std::string Line(const Task& task) {
    // Reaching the target is enough and going past it still counts: 5 of 5 and 6 of 5 are both
    // done.
    const bool done = task.count >= task.target;
    // A lambda, so that the creature key is looked up only for the kill types; the find types use
    // the artifact names instead.
    const auto creature = [&] { return L::Localize("Creatures." + task.name); };
    switch (task.kind) {
        case QuestType::CreaturesKill:
        case QuestType::HumansKill:
            return Objective(L::Localize("Quests.Kill"), task.target, creature(), done, "yellow") + "\n";
        case QuestType::StoryQuest:
            return Objective(L::Localize("Quests.Kill"), task.target, creature(), done, "white") + "\n";
        case QuestType::CreaturesKillOnLocation:
        case QuestType::HumansKillOnLocation:
            // These types take two lines, the objective and then the place, which turns green
            // together with it.
            return Objective(L::Localize("Quests.Kill"), task.target, creature(), done, "yellow") + "\n" +
                   L::Localize("Quests.OnLocation") + " <color=" + (done ? "green" : "yellow") + ">[" +
                   L::Localize("Location." + task.location) + "]</color>.\n";
        case QuestType::ArtifactSearch:
        case QuestType::ExpensiveOrder:
            return Objective(L::Localize("Quests.Find"), task.target, L::Localize("Artifact." + task.name), done,
                             "yellow") +
                   "\n";
    }
    // A type value outside the cases adds nothing to the list, not even a line break.
    return {};
}

// The lines that the text takes, its tags left out and long lines wrapped, its closing breaks not counted.
int ShownLines(const std::string& text) {
    int lines = 0;
    int shown = 0;
    bool inTag = false;
    const auto endLine = [&] {
        // Whole division gives the extra rows of a wrapped line: 20 letters take 1 row, 40 take 1
        // + 40 / 36 = 2. An empty line in the middle still takes 1.
        lines += 1 + shown / kLineLetters;
        shown = 0;
    };
    const std::size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return 0;
    for (std::size_t i = 0; i <= end; ++i) {
        const char c = text[i];
        if (c == '<') inTag = true;
        if (c == '\n') {
            // In UTF-8 the bytes after a character's first have the form 10xxxxxx. Skipping them
            // counts a two-byte Cyrillic letter once, where counting bytes would double the width
            // of such text.
            endLine();
        } else if (!inTag && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++shown;
        }
        // Tested after the counting, so that the closing bracket itself still belongs to the tag
        // and is not counted as a letter.
        if (c == '>') inTag = false;
    }
    // The loop ends lines only at breaks, and the closing breaks were cut off, so the last line is
    // added here.
    endLine();
    return lines;
}

}  // namespace

void MiniTaskPanel::Describe(engine::Schema<MiniTaskPanel>& schema) {
    schema.Optional("tasksText", &MiniTaskPanel::tasksText);
    schema.Optional("plate", &MiniTaskPanel::plate);
    schema.Action("Refresh", &MiniTaskPanel::Refresh);
}

std::string MiniTaskPanel::BoardLine(const Quest& quest) {
    return Line({quest.questType, quest.CurrentValue, quest.TargetValue, quest.TargetNamekey, quest.LocationNamekey});
}

std::string MiniTaskPanel::FactionLine(const QuestFactions& quest) {
    return Line({quest.questType, quest.currentValue, quest.targetValue, quest.targetNamekey, quest.locationNamekey});
}

void MiniTaskPanel::UpdateAllQuests(const std::vector<engine::Ref<QuestSlot>>& questSlots,
                                    const std::vector<engine::Ref<QuestFactionsSlot>>& questFactionSlots) {
    text_.clear();
    if (MainQuestManager* manager = MainQuestManager::Instance(); manager && manager->CurrentMainQuest()) {
        if (const QuestStep* step = manager->GetCurrentMainStepInChildren()) text_ += step->ComposeDescription() + "\n";
        if (const QuestStep* additional = manager->GetCurrentAdditionalStepInChildren())
            text_ += "(" + L::Localize("MainQuest.Additional") + ") " + additional->ComposeDescription() + "\n";
        // An empty line sets the main quest apart from the side quests; if none follow, ShownLines
        // leaves it out of the height.
        text_ += "\n";
    }
    for (const engine::Ref<QuestSlot>& held : questSlots)
        if (const QuestSlot* slot = held.Get())
            if (const Quest* quest = slot->quest.Get()) text_ += BoardLine(*quest);
    for (const engine::Ref<QuestFactionsSlot>& held : questFactionSlots) {
        const QuestFactionsSlot* slot = held.Get();
        const QuestFactions* quest = slot ? slot->quest.Get() : nullptr;
        if (!quest) continue;
        if (!quest->fractionType) break;  // its faction is lost until the save record restores it
        text_ += FactionLine(*quest);
    }
    if (engine::UiText* shown = tasksText.Get()) shown->SetText(text_);
    if (engine::SceneObject* backing = plate.Get()) {
        // With no tasks the backing is hidden, as the padding alone would still give it a height
        // of 40.
        backing->SetActive(!text_.empty());
        if (auto* rect = backing->GetComponent<engine::UiRect>())
            rect->SetSize({rect->Size().x, std::min(kMostHeight, kPadding + kLineHeight * ShownLines(text_))});
    }
}

void MiniTaskPanel::Refresh() {
    if (const QuestsController* controller = QuestsController::singleton())
        UpdateAllQuests(controller->questSlot, controller->questFactionsSlot);
    else
        UpdateAllQuests({}, {});
}

void MiniTaskPanel::OnEnable() {
    QuestEvents& hub = GlobalEvents::QuestEvents();
    hub.OnQuestStateChanged.Add(this, &MiniTaskPanel::OnQuestStateChanged);
    hub.OnQuestStepStateChanged.Add(this, &MiniTaskPanel::OnQuestStepStateChanged);
    if (QuestsController* controller = QuestsController::singleton()) {
        controller->OnAnomalyCaptured.Add(this, &MiniTaskPanel::OnAnomalyCaptured);
        // The controller subscribed to is remembered, so that OnDisable leaves that same one even
        // if the singleton has changed since.
        captures_ = controller;
    }
    StartTask(RefreshLater());
}

void MiniTaskPanel::OnDisable() {
    QuestEvents& hub = GlobalEvents::QuestEvents();
    hub.OnQuestStateChanged.Remove(this, &MiniTaskPanel::OnQuestStateChanged);
    hub.OnQuestStepStateChanged.Remove(this, &MiniTaskPanel::OnQuestStepStateChanged);
    if (QuestsController* controller = captures_.Get())
        controller->OnAnomalyCaptured.Remove(this, &MiniTaskPanel::OnAnomalyCaptured);
    captures_.Reset();
}

// The event's arguments are not used: each refresh rebuilds the whole list from the current state
// once the delay is over.
void MiniTaskPanel::OnQuestStateChanged(MainQuest*) { StartTask(RefreshLater()); }

void MiniTaskPanel::OnQuestStepStateChanged(const std::string&, int, const MainQuestStepState*) {
    StartTask(RefreshLater());
}

void MiniTaskPanel::OnAnomalyCaptured() { Refresh(); }

engine::Task<> MiniTaskPanel::RefreshLater() {
    co_await engine::Milliseconds(kRefreshDelayMs);
    Refresh();
}

}  // namespace greyfen
