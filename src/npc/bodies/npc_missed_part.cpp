/*
 * Blanks the sprite of a body part once the item that stands for it is gone from the body.
 * ChangeSkin asks CheckMissingPartByName whether the item is still there and, if not, has
 * RemoveHeadRpc clear the sprite, through the network view in a room and directly otherwise.
 * Nothing here watches the body, so ChangeSkin must be called after its items change.
 */
#include "npc/bodies/npc_missed_part.h"

#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "inventory/base_item_slot.h"
#include "inventory/item_container.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"
#include "npc/equipment/npc_equipment.h"

namespace greyfen {

void NPCMissedPart::Describe(engine::Schema<NPCMissedPart>& schema) {
    schema.Optional("head", &NPCMissedPart::head);
    schema.Optional("helmet", &NPCMissedPart::helmet);
    schema.Remote("RemoveHeadRpc", &NPCMissedPart::RemoveHeadRpc);
}

void NPCMissedPart::Start() {
    if (!NPCEquipment) NPCEquipment = Owner().GetComponent<::greyfen::NPCEquipment>();
    if (!networkView) networkView = Owner().GetComponent<engine::NetworkView>();
}

// The answer is true while the item is still there, and false also when the body has no equipment.
bool NPCMissedPart::CheckMissingPartByName(const std::string& name) const {
    const ::greyfen::NPCEquipment* equipment = NPCEquipment.Get();
    if (!equipment) return false;
    // A body that is a container holds its items in its cells; otherwise what it was dressed in counts.
    if (auto* cells = dynamic_cast<ItemContainer*>(const_cast<::greyfen::NPCEquipment*>(equipment))) {
        for (const ItemSlot* slot : cells->ItemSlots())
            if (slot && slot->GetItem() && slot->GetItem()->itemName == name) return true;
        // An emptied container ends here and does not fall back to NpcItems, the list of what the
        // body was dressed in.
        return false;
    }
    for (const auto& item : equipment->NpcItems)
        if (item && item->itemName == name) return true;
    return false;
}

void NPCMissedPart::ChangeSkin() {
    if (CheckMissingPartByName(head)) return;
    const engine::RoomService* rooms = engine::RoomService::Find();
    if (engine::NetworkView* view = networkView.Get(); view && rooms && rooms->InRoom()) {
        view->Call("RemoveHeadRpc", engine::protocol::CallTarget::all);
        return;
    }
    RemoveHeadRpc();
}

void NPCMissedPart::ChangeSkinOf(engine::SceneObject& body) {
    if (auto* part = body.GetComponent<NPCMissedPart>()) part->ChangeSkin();
}

void NPCMissedPart::RemoveHeadRpc() {
    // Only the sprite goes and the renderer stays, so a repeated call changes nothing.
    if (engine::SpriteRenderer* drawn = helmet.Get()) drawn->SetSprite(nullptr);
}

}  // namespace greyfen
