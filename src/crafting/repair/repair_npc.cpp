/*
 * Links a camp repairer to the dialogue, the repair window and the trade of its NPC. Inject and
 * OnCreate both lead to Init, which fills the two references. Use then hands this object to the
 * dialogue manager, and OpenRepairPanel and OpenTradePanel, registered as actions, open the two
 * windows.
 */
#include "crafting/repair/repair_npc.h"

#include "engine/render/sprite.h"
#include "engine/services/injection.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "player/spawn/player_factory.h"
#include "quests/dialogue/dialog_manager.h"
#include "quests/side_quests/quests_controller.h"
#include "ui/switchboard/ui_global_controller.h"

namespace greyfen {

void RepairNPC::Describe(engine::Schema<RepairNPC>& schema) {
    schema.Optional("interactionType", &RepairNPC::interactionType);
    schema.Optional("scanIcon", &RepairNPC::interactIcon);
    schema.Optional("npc", &RepairNPC::npc);
    schema.Optional("npcEquipment", &RepairNPC::npcEquipment);
    schema.Optional("NotInterractable", &RepairNPC::notInterractable);
    schema.Action("OpenRepairPanel", &RepairNPC::OpenRepairPanel);
    schema.Action("OpenTradePanel", &RepairNPC::OpenTradePanel);
}

void RepairNPC::Inject(engine::Container& container) { Init(container.TryResolve<QuestsController>()); }

void RepairNPC::OnCreate() { Init(nullptr); }

void RepairNPC::Init(QuestsController* questsController) {
    (void)questsController;
    engine::SceneObject* parent = Owner().Parent();
    // Only empty references are looked up, on the own object before the parent, so one set by the
    // scene wins and a second Init replaces nothing already found.
    if (!npc) npc = Owner().GetComponent<NPC>();
    if (!npc && parent) npc = parent->GetComponent<NPC>();
    if (!npcEquipment) npcEquipment = Owner().GetComponent<NPCEquipment>();
    if (!npcEquipment && parent) npcEquipment = parent->GetComponent<NPCEquipment>();
}

bool RepairNPC::IsAlive() const {
    const NPC* unit = npc.Get();
    // Without an NPC the repairer counts as alive, so a missing reference does not block the
    // dialogue.
    return !unit || !unit->IsDead;
}

void RepairNPC::Use(Character* sender) {
    (void)sender;
    if (!IsAlive()) return;
    if (DialogManager* dialogues = DialogManager::Singleton()) dialogues->MakeRepairNPCDialogue(this);
}

void RepairNPC::OpenRepairPanel() {
    if (!IsAlive()) return;
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->OpenRepairPanel();
}

void RepairNPC::OpenTradePanel() {
    if (NPCEquipment* equipment = npcEquipment.Get()) equipment->Use(PlayerFactory::LocalCharacter());
}

}  // namespace greyfen
