#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace greyfen {

class DialogueNpc;
class NPC;
class QuestNPC;
class QuestsController;
class RepairNPC;

/// The scene's maker of NPC dialogues: each one is a new object from its template, placed under the
/// manager's object, following the NPC that speaks. The newest manager serves.
class DialogManager final : public engine::Component {
public:
    static void Describe(engine::Schema<DialogManager>& schema);

    /// The template path of the NPC dialogue.
    std::string dialogueNpc;

    static DialogManager* Singleton() { return singleton_.Get(); }

    /// A new dialogue of a template (empty: the manager's own) following the NPC, or nullptr (logged) when the
    /// template cannot be made. A dialogue still open is closed first: one conversation at a time.
    DialogueNpc* CreateDialogue(NPC* npc, const std::string& templatePath = {});
    /// The same over any object of the world (a notice board).
    DialogueNpc* CreateDialogueOver(engine::SceneObject* speaker, const std::string& templatePath = {});
    /// The faction dialogue of an NPC: his greeting, and for his faction one answer for hunts and one for
    /// artifacts: take one while the player has none of that kind from the faction, hand it in once it is
    /// complete, and no answer while it is under way. So a faction gives at most one of each at a time.
    DialogueNpc* MakeQuestFactions(NPC* npc);
    /// The notice board's dialogue: its line and an answer that takes a notice as a board quest.
    DialogueNpc* MakeNoticeBoard(QuestNPC& board);
    /// The repairer's dialogue: his offer, an answer that opens the repair window and one that opens the trade.
    DialogueNpc* MakeRepairNPCDialogue(RepairNPC* repairer);

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<DialogManager> singleton_;
    engine::Ref<DialogueNpc> open_;
};

}  // namespace greyfen
