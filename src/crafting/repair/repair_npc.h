#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "world/targets/plain_interactable.h"

namespace greyfen {

class NPC;
class NPCEquipment;
class QuestsController;

/// A camp repairer: talking to him offers a repair, which opens the repair window, or the ordinary trade with
/// him. He sits on his NPC's object or on a child of it, whose trigger is what the player targets. His
/// interaction is a regular one: no second action.
class RepairNPC : public engine::Component, public PlainInteractable<RepairNPC> {
public:
    static void Describe(engine::Schema<RepairNPC>& schema);

    engine::Ref<NPC> npc;
    engine::Ref<NPCEquipment> npcEquipment;

    /// The scene wiring's start; takes the NPC and its trade equipment of this object (or of its parent).
    void Init(QuestsController* questsController);

    /// False once his NPC is dead.
    bool IsAlive() const override;
    /// The dialogue with the two answers; a dead repairer offers nothing.
    void Use(Character* sender) override;
    /// Opens the repair window, unless the repairer died meanwhile (the dialogue may still be up).
    void OpenRepairPanel();
    void OpenTradePanel();

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
};

}  // namespace greyfen
