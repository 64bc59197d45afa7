/*
 * Binds each inventory component type to the string by which content asks for it. The strings are
 * a contract with that content: a class can be renamed freely, but a changed string no longer
 * matches content that uses the old one.
 */
#include "inventory/inventory_components.h"

#include "engine/scene/schema.h"
#include "inventory/artifact_slots_controller.h"
#include "inventory/base_item_slot.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/drag_and_drop_manager.h"
#include "inventory/drop_item_area.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_background_icon.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/inventory_weight_text.h"
#include "inventory/item_container.h"
#include "inventory/item_slot.h"
#include "inventory/on_equip_detection.h"
#include "inventory/quick_panel.h"
#include "inventory/rarity_lighting.h"
#include "inventory/usable_item_slot.h"

namespace greyfen {

void RegisterInventoryComponents(engine::ComponentRegistry& registry) {
    registry.Register<BaseItemSlot>("BaseItemSlot");
    registry.Register<ItemSlot>("ItemSlot");
    // Content for this type can also set the ItemSlot fields, because its Describe inherits that
    // schema before adding autoModify, equipmentType and id.
    registry.Register<EquipmentSlot>("EquipmentSlot");
    registry.Register<UsableItemSlot>("UsableItemSlot");
    registry.Register<DragAndDropManager>("DragAndDropManager");
    registry.Register<ItemContainer>("ItemContainer");
    registry.Register<CharacterInventory>("CharacterInventory");
    registry.Register<DropItemArea>("DropItemArea");
    registry.Register<InventoryBackgroundIcon>("InventoryBackgroundIcon");
    registry.Register<InventoryWeightText>("InventoryWeightText");
    registry.Register<CharacterEquipment>("CharacterEquipment");
    registry.Register<ArtifactSlotsController>("ArtifactSlotsController");
    registry.Register<OnEquipDetection>("OnEquipDetection");
    registry.Register<RarityLighting>("RarityLighting");
    // Its references are optional in content: Inject resolves a missing bag, equipment, quick
    // panel or stash window from the container, and gestures are wired only once both bag and
    // equipment are known.
    registry.Register<InventorySystemController>("InventorySystemController");
    registry.Register<QuickPanel>("QuickPanel");
}

}  // namespace greyfen
