/*
 * Fills the quest window's texts from the main quest manager and handles the claim of the reward.
 * Each enabling refreshes the panel: with no current quest it shows a notice and clears the rest,
 * otherwise it writes the quest's info and its live steps. A claim first compares the free
 * inventory slots with the quest's need, then sends the reward event. Either way the panel is then
 * switched off and on again, which refreshes it once more through OnEnable.
 */
#include "ui/quests/main_quest_panel.h"

#include "core/events/global_events.h"
#include "core/events/quest_events.h"
#include "core/popups/messenger.h"
#include "core/text/localize.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/ui/ui_text.h"
#include "inventory/inventory_system_controller.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "quests/main_quests/main_quest.h"
#include "quests/main_quests/main_quest_manager.h"
#include "quests/main_quests/quest_info.h"
#include "quests/main_quests/steps/claim_reward_quest_step.h"
#include "quests/main_quests/steps/quest_step.h"

#include <fmt/format.h>

namespace greyfen {

void MainQuestPanel::Describe(engine::Schema<MainQuestPanel>& schema) {
    schema.Optional("QuestName", &MainQuestPanel::QuestName);
    schema.Optional("QuestPartName", &MainQuestPanel::QuestPartName);
    schema.Optional("QuestDescription", &MainQuestPanel::QuestDescription);
    schema.Optional("MainToDoText", &MainQuestPanel::MainToDoText);
    schema.Optional("AdditionalToDoText", &MainQuestPanel::AdditionalToDoText);
    schema.Optional("MainRewardText", &MainQuestPanel::MainRewardText);
    schema.Optional("AdditionalRewardText", &MainQuestPanel::AdditionalRewardText);
    schema.Optional("claimRewardButton", &MainQuestPanel::claimRewardButton);
    schema.Action("TakeReward", &MainQuestPanel::TakeReward);
    schema.Action("RefreshMainQuestPanel", &MainQuestPanel::RefreshMainQuestPanel);
}

void MainQuestPanel::Inject(engine::Container& container) {
    // An inventory that is already bound is kept; the container is asked only when the reference
    // is empty.
    if (!inventory) inventory = container.TryResolve<InventorySystemController>();
}

void MainQuestPanel::OnEnable() { RefreshMainQuestPanel(); }

void MainQuestPanel::SetText(engine::Ref<engine::UiText>& text, const std::string& value) {
    if (engine::UiText* shown = text.Get()) shown->SetText(value);
}

void MainQuestPanel::RefreshMainQuestPanel() {
    MainQuestManager* manager = MainQuestManager::Instance();
    // Without a manager the texts and the button stay as they were.
    if (!manager) return;
    const MainQuest* quest = manager->CurrentMainQuest();
    if (!quest) {
        SetText(QuestName, L::Localize("MainQuest.NoCurrentQuest"));
        // Every other text is emptied, or the lines of the quest shown before would remain under
        // the notice.
        for (engine::Ref<engine::UiText>* text : {&QuestPartName, &QuestDescription, &MainToDoText, &AdditionalToDoText,
                                                  &MainRewardText, &AdditionalRewardText})
            SetText(*text, {});
        if (engine::SceneObject* button = claimRewardButton.Get()) button->SetActive(false);
        return;
    }
    SetTextToCurrentQuest(*quest);
    if (engine::SceneObject* button = claimRewardButton.Get())
        button->SetActive(dynamic_cast<const ClaimRewardQuestStep*>(manager->GetCurrentMainStepInChildren()) !=
                          nullptr);
}

void MainQuestPanel::SetTextToCurrentQuest(const MainQuest& mainQuest) {
    const MainQuestManager* manager = MainQuestManager::Instance();
    // Info is dereferenced unchecked, here and in TakeReward, so a current quest must have its
    // info set.
    const QuestInfoSO& info = *mainQuest.Info;
    // The live steps, so that the objectives show their progress; only the shown quest's own, for with several
    // quests under way the manager would fall back to another quest's step.
    const auto own = [&mainQuest](const QuestStep* step) {
        // A step of another quest counts as none. If quest A is shown and the manager returns a
        // step of quest B, the objective texts are emptied instead of showing B's progress under
        // A's name.
        return step && step->questId == mainQuest.Id() ? step : nullptr;
    };
    const QuestStep* main = manager ? own(manager->GetCurrentMainStepInChildren()) : nullptr;
    const QuestStep* additional = manager ? own(manager->GetCurrentAdditionalStepInChildren()) : nullptr;
    // The additional reward is tied to the additional step: with no such step both texts are
    // cleared, even if the info holds reward numbers.
    if (additional) {
        SetText(AdditionalRewardText, fmt::format("<color=cyan>Exp: {0}</color> <color=yellow>Ⓝ: {1} </color>",
                                                  info.AdditionalExpirienceReward, info.AdditionalNeuroReward));
        SetText(AdditionalToDoText, "<color=green>" + L::Localize("MainQuest.AdditionalObjective") + ":</color> " +
                                        additional->ComposeDescription());
    } else {
        SetText(AdditionalRewardText, {});
        SetText(AdditionalToDoText, {});
    }
    SetText(QuestName, "[" + L::Localize("MainQuest." + info.Name) + "]");
    // The part's title has a key built from name and number: name "Hunt" with part 2 looks up
    // "MainQuest.HuntPart2".
    SetText(QuestPartName, L::Localize("MainQuest.Part") + " " + std::to_string(info.QuestPart) + " [" +
                               L::Localize(fmt::format("MainQuest.{}Part{}", info.Name, info.QuestPart)) + "]");
    SetText(QuestDescription, main ? L::Localize("MainQuest." + main->DescriptionNamekey) : std::string());
    // The step index counts from 0 and the display from 1, so the first step reads "1." before its
    // objective.
    SetText(MainToDoText, main ? std::to_string(mainQuest.currentQuestStepIndex + 1) + ". <color=yellow>" +
                                     L::Localize("MainQuest.MainObjective") + ":</color> " + main->ComposeDescription()
                               : std::string());
    SetText(MainRewardText, fmt::format("<color=cyan>Exp: {0}</color> <color=lime>฿: {1} </color>",
                                        info.ExpirienceReward, info.BrubleReward));
}

InventorySystemController* MainQuestPanel::Inventory() const {
    // The bound inventory wins. The local character is looked up at each call, so one that spawns
    // after this panel was injected is still found.
    if (InventorySystemController* bound = inventory.Get()) return bound;
    const Character* character = PlayerFactory::LocalCharacter();
    return character ? character->InventorySystemController.Get() : nullptr;
}

void MainQuestPanel::TakeReward() {
    MainQuestManager* manager = MainQuestManager::Instance();
    const MainQuest* quest = manager ? manager->CurrentMainQuest() : nullptr;
    if (!quest) return;
    InventorySystemController* bag = Inventory();
    // With no inventory the count is 0, so only a quest that needs no slots can be claimed then.
    // With 2 free and 3 needed, the claim is refused and the message names 3.
    const int free = bag ? bag->CalculateFreeSlots() : 0;
    if (free < quest->Info->SlotsNeeded) {
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowInfoMessage(
                L::Localize("DescWords.Attention"),
                fmt::format("{0} {1}", quest->Info->SlotsNeeded, L::Localize("MainQuest.FreeSlotsNeeded")));
    } else {
        // Sent before the refresh, so that whatever its listeners change at once is already in the
        // texts. The button is hidden afterwards because the refresh may have switched it on.
        GlobalEvents::QuestEvents().SendOnRewardClaimed();
        RefreshMainQuestPanel();
        if (engine::SceneObject* button = claimRewardButton.Get()) button->SetActive(false);
    }
    StartTask(Refresh());
}

engine::Task<> MainQuestPanel::Refresh() {
    // The wait must go on while the object is inactive, since the line after it is what brings the
    // panel back. Switching it on runs OnEnable, which reads the quest again after listeners have
    // had the delay to finish.
    Owner().SetActive(false);
    co_await engine::Milliseconds(kRefreshHiddenMs);
    Owner().SetActive(true);
}

}  // namespace greyfen
