#include "quests/dialogue/dialog_manager.h"

#include "core/text/localize.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "npc/npc.h"
#include "quests/dialogue/dialogue_npc.h"

#include <stdexcept>

namespace greyfen {

void DialogManager::Describe(engine::Schema<DialogManager>& schema) {
    schema.Optional("dialogueNpc", &DialogManager::dialogueNpc);
}

void DialogManager::OnCreate() { singleton_ = this; }

DialogueNpc* DialogManager::CreateDialogue(NPC* npc, const std::string& templatePath) {
    const std::string& path = templatePath.empty() ? dialogueNpc : templatePath;
    if (DialogueNpc* open = open_.Get()) open->Close();
    try {
        engine::SceneObject& made = engine::Instantiate(path, Owner());
        auto* dialogue = made.GetComponent<DialogueNpc>();
        if (!dialogue) {
            made.Destroy();
            throw std::runtime_error("no DialogueNpc at its root");
        }
        if (npc) dialogue->Follow(&npc->Owner());
        open_ = dialogue;
        return dialogue;
    } catch (const std::exception& fault) {
        engine::Log::Error("[DialogManager] the dialogue \"{}\" cannot be opened: {}", path, fault.what());
        return nullptr;
    }
}

DialogueNpc* DialogManager::MakeQuestFactions(NPC* npc) {
    if (!npc) return nullptr;
    DialogueNpc* dialogue = CreateDialogue(npc);
    if (!dialogue) return nullptr;
    dialogue->SetMessage(L::Localize("Quest." + npc->EntityName + ".GiveQuest0"));
    dialogue->HideButton(0);
    dialogue->HideButton(1);
    return dialogue;
}

}  // namespace greyfen
