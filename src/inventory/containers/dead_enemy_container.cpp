/*
 * Fills the corpse once at its start and lets go of the window and the open mark when the player
 * turns away or the corpse is destroyed.
 */
#include "inventory/containers/dead_enemy_container.h"

#include "engine/net/network_view.h"
#include "engine/scene/scene_object.h"
#include "inventory/containers/npc_items_group.h"
#include "model/items/item.h"
#include "ui/outline/sprite_outline.h"

namespace greyfen {

void DeadEnemyContainer::OnCreate() {
    OnStashContainerItemsChanged.Add(static_cast<PlayerContainer*>(this), &PlayerContainer::UpdateDroContainerItems);
    if (!corpseView) corpseView = Owner().GetComponent<engine::NetworkView>();
    // The container's calls go through the same view as the corpse's own.
    if (!networkView) networkView = corpseView;
    SetSlotsId();
}

void DeadEnemyContainer::Start() {
    // The corpse's own cells must be in place before AddItem fills them.
    RestoreOwnSlots();
    if (const NPCItemsGroup* group = npcItemGroup.get())
        for (const auto& entry : group->ItemsToDrop)
            if (entry) AddItem(entry->GetCopy());
    PlayerContainer::Start();
}

void DeadEnemyContainer::OnDestroy() {
    CloseWindowOnThis();
    PlayerContainer::OnDestroy();
}

void DeadEnemyContainer::OnDeselected() {
    PlayerContainer::OnDeselected();
    // A corpse already on its way out skips the outline and the release; OnDestroy closes its
    // window.
    if (Destroying() || Owner().Destroying()) return;
    if (auto* outline = Owner().GetComponent<SpriteOutline>()) outline->SetEnabled(false);
    ReleaseIfOpenedHere();
}

void DeadEnemyContainer::Describe(engine::Schema<DeadEnemyContainer>& schema) {
    schema.Inherit<PlayerContainer>();
    schema.Optional("npcItemGroup", &DeadEnemyContainer::npcItemGroup);
    schema.Optional("corpseView", &DeadEnemyContainer::corpseView);
}

}  // namespace greyfen
