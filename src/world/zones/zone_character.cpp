/*
 * Finds the character behind a touching collider and empties a character's hands. CharacterOf
 * searches upward from the collider's owner, and OwnedCharacterOf passes that result on when this
 * client drives the character.
 */
#include "world/zones/zone_character.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "inventory/character_equipment.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/quick_panel.h"
#include "inventory/quick_panel/quick_list_element.h"
#include "player/appearance/simple_customize.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "world/camera/camera_view_changer.h"

namespace greyfen {

Character* CharacterOf(engine::Collider& other) { return other.Owner().GetComponentInParent<Character>(); }

Character* OwnedCharacterOf(engine::Collider& other) {
    Character* character = CharacterOf(other);
    return character && character->IsMine() ? character : nullptr;
}

// The parts are looked up and null-checked one by one, so a character without a quick panel, for
// example, still loses its tool and its weapon sprite.
void PutWeaponAway(Character& character) {
    if (CharacterEquipment* equipment = character._equipment.Get(); equipment && equipment->activeWeaponSlot())
        equipment->SetActiveWeaponSlot(nullptr);
    if (InventorySystemController* controller = character.InventorySystemController.Get())
        if (QuickPanel* quick = controller->weaponQuickPanel.Get()) {
            // The elements are unselected one by one, with empty references skipped, before the
            // panel drops its own selection.
            for (const auto& element : quick->quickListElements)
                if (QuickListElement* shown = element.Get()) shown->Unselect();
            if (quick->SelectedElement()) quick->UnselectNode();
        }
    if (ActiveTool* tool = character.ActiveTool.Get()) tool->SetItem(nullptr);
    // This follows the emptying of the slot and the tool, so the view is chosen for empty hands.
    if (CameraViewChanger* camera = CameraViewChanger::Instance()) camera->SetOrtoSizeByWeapon();
    if (auto* doll = character.Owner().GetComponentInParent<SimpleCustomize>())
        if (auto* hands = doll->activeWeapon.Get()) hands->SetSprite(nullptr);
}

}  // namespace greyfen
