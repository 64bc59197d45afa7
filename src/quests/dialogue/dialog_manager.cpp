/*
 * Opens the dialogues of NPCs, notice boards and repairers. Each Make method gets its dialogue
 * through CreateDialogueOver, directly or by way of CreateDialogue, which closes the one before,
 * instantiates the template under this object and remembers it in open_. The Make method then sets
 * the message and the buttons. Button callbacks hold engine::Ref handles and check them when
 * pressed, since their targets may be gone by then. A null result means that no dialogue was
 * opened.
 */
#include "quests/dialogue/dialog_manager.h"

#include "core/text/localize.h"
#include "crafting/repair/repair_npc.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "npc/npc.h"
#include "quests/dialogue/dialogue_npc.h"
#include "quests/fractions/fraction.h"
#include "quests/givers/quest_npc.h"
#include "quests/side_quests/quests_controller.h"

#include <stdexcept>

namespace greyfen {

void DialogManager::Describe(engine::Schema<DialogManager>& schema) {
    schema.Optional("dialogueNpc", &DialogManager::dialogueNpc);
}

// The manager created last is the one that the singleton names.
void DialogManager::OnCreate() { singleton_ = this; }

DialogueNpc* DialogManager::CreateDialogue(NPC* npc, const std::string& templatePath) {
    // A null npc is allowed here: the dialogue opens but follows nobody.
    return CreateDialogueOver(npc ? &npc->Owner() : nullptr, templatePath);
}

DialogueNpc* DialogManager::CreateDialogueOver(engine::SceneObject* speaker, const std::string& templatePath) {
    const std::string& path = templatePath.empty() ? dialogueNpc : templatePath;
    // The old dialogue is closed before the new one is tried, so it is gone even when the new one
    // fails.
    if (DialogueNpc* open = open_.Get()) open->Close();
    try {
        engine::SceneObject& made = engine::Instantiate(path, Owner());
        auto* dialogue = made.GetComponent<DialogueNpc>();
        if (!dialogue) {
            // The instance is destroyed before the throw so that no stray object stays behind. The
            // catch below then logs this case like a failed load and returns null.
            made.Destroy();
            throw std::runtime_error("no DialogueNpc at its root");
        }
        if (speaker) dialogue->Follow(speaker);
        open_ = dialogue;
        return dialogue;
    } catch (const std::exception& fault) {
        engine::Log::Error("[DialogManager] the dialogue \"{}\" cannot be opened: {}", path, fault.what());
        return nullptr;
    }
}

DialogueNpc* DialogManager::MakeQuestFactions(NPC* npc) {
    if (!npc) return nullptr;
    QuestsController* controller = QuestsController::singleton();
    // The update comes before the quest state is read for the buttons, and it runs even if the
    // dialogue then fails to open.
    if (controller) controller->UpdateFactionsQuests();
    DialogueNpc* dialogue = CreateDialogue(npc);
    if (!dialogue) return nullptr;
    dialogue->SetMessage(L::Localize("Quest." + npc->EntityName + ".GiveQuest0"));
    // Both buttons are hidden first, so one for which nothing is set below stays hidden. Without a
    // controller that holds for both.
    dialogue->HideButton(0);
    dialogue->HideButton(1);
    if (!controller) return dialogue;

    // An NPC without a fraction is looked up under an empty name.
    const std::string faction = npc->Fraction() ? npc->Fraction()->fractionName : std::string();
    const engine::Ref<QuestsController> quests{controller};
    const engine::Ref<NPC> giver{npc};
    // One answer for each family: the first name held of the faction decides.
    auto answer = [&](int index, const char* first, const char* second, const char* takeName, int k) {
        const char* held = controller->FindQuestFaction(faction, first)    ? first
                           : controller->FindQuestFaction(faction, second) ? second
                                                                           : nullptr;
        // With neither quest of the family held, the button offers a new one. The callback takes
        // copies of the refs and of k, as it runs after this method has returned.
        if (!held) {
            dialogue->SetButton(
                index,
                L::Localize(std::string("Quests.Name.") + takeName) + "\n" + L::Localize("QuestFactions.QuestTake"),
                [quests, giver, k] {
                    if (QuestsController* live = quests.Get())
                        if (NPC* unit = giver.Get()) live->GenerateRandomFactionsQuest(unit, k);
                });
            return;
        }
        // A held quest that does not pass the status check gets no button at all, neither an offer
        // nor a reward.
        if (!controller->CheckQuestStatus(faction, held)) return;
        // The label and the quest can differ: for k 0 with "CleanupOnLocation" held, the button
        // reads "Hunting", but the reward is taken under "CleanupOnLocation".
        const std::string shown = k == 0 ? std::string("Hunting") : std::string(held);
        const std::string name = held;
        dialogue->SetButton(index,
                            L::Localize("Quests.Name." + shown) + "\n" + L::Localize("QuestFactions.QuestReward"),
                            [quests, faction, name] {
                                if (QuestsController* live = quests.Get())
                                    live->TakeRewardFactionsQuests(faction, name);
                            });
    };
    answer(0, "Hunting", "CleanupOnLocation", "CleanupOnLocation", 0);
    answer(1, "ArtifactSearch", "ExpensiveOrder", "ArtifactSearch", 1);
    return dialogue;
}

DialogueNpc* DialogManager::MakeNoticeBoard(QuestNPC& board) {
    DialogueNpc* dialogue = CreateDialogueOver(&board.Owner());
    if (!dialogue) return nullptr;
    dialogue->SetMessage(L::Localize("Quests.NoticeBoard"));
    const engine::Ref<QuestNPC> giver{&board};
    dialogue->SetButton(0, L::Localize("Quests.TakeNotice"), [giver] {
        if (QuestNPC* live = giver.Get()) live->AddQuest();
    });
    // A notice board has a single answer, so the second button is put away.
    dialogue->HideButton(1);
    return dialogue;
}

DialogueNpc* DialogManager::MakeRepairNPCDialogue(RepairNPC* repairer) {
    if (!repairer) return nullptr;
    DialogueNpc* dialogue = CreateDialogueOver(&repairer->Owner());
    if (!dialogue) return nullptr;
    dialogue->SetMessage(L::Localize("DescWords.WantToTrade"));
    // Both callbacks copy this one handle, and each does nothing if the repairer no longer exists.
    const engine::Ref<RepairNPC> self{repairer};
    dialogue->SetButton(0, L::Localize("DescWords.Repair"), [self] {
        if (RepairNPC* live = self.Get()) live->OpenRepairPanel();
    });
    dialogue->SetButton(1, L::Localize("DescWords.Trade"), [self] {
        if (RepairNPC* live = self.Get()) live->OpenTradePanel();
    });
    return dialogue;
}

}  // namespace greyfen
