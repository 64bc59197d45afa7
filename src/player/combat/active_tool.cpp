#include "player/combat/active_tool.h"

#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/tool.h"
#include "player/character/character.h"
#include "player/combat/weapon_shoot.h"

namespace greyfen {
namespace {

ActiveTool*& Current() {
    static ActiveTool* current = nullptr;
    return current;
}

}  // namespace

ActiveTool* ActiveTool::Singleton() { return Current(); }

void ActiveTool::OnCreate() { Current() = this; }

void ActiveTool::OnDestroy() {
    if (Current() == this) Current() = nullptr;
}

void ActiveTool::SetItem(std::shared_ptr<Item> value) {
    item = std::move(value);
    if (auto* tool = dynamic_cast<Tool*>(item.get())) tool->activeTool = this;
}

void ActiveTool::Use() {
    if (auto* tool = dynamic_cast<Tool*>(item.get())) tool->Use(*this);
}

CharacterInventory* ActiveTool::GetCharacterInventory() const {
    Character* owner = character.Get();
    auto* controller = owner ? owner->InventorySystemController.Get() : nullptr;
    return controller ? controller->characterInventory.Get() : nullptr;
}

void ActiveTool::Describe(engine::Schema<ActiveTool>& schema) {
    schema.Optional("character", &ActiveTool::character);
    schema.Optional("WeaponShoot", &ActiveTool::WeaponShoot);
}

}  // namespace greyfen
