// The item queries: what the local character carries and what the world containers of the loaded scenes hold,
// each cell by what tells one item from another of the same kind (durability, rounds, modules, rarity).
#include "pilot/pilot.h"

#include "app/game.h"
#include "engine/net/network_view.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/base_item_slot.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/containers/player_container.h"
#include "inventory/equipment_slot.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"

#include <algorithm>
#include <vector>

namespace pilot {
namespace {

/// A cell: null when it is empty, else its item and amount.
nlohmann::json CellState(const greyfen::BaseItemSlot& cell) {
    if (!cell.HasItem()) return nullptr;
    const greyfen::Item& item = *cell.GetItem();
    nlohmann::json state{{"id", item.ID()},
                         {"amount", cell.Amount()},
                         {"rarity", static_cast<int>(item.rarityType)},
                         {"broken", item.IsBroken}};
    if (const auto* wearable = dynamic_cast<const greyfen::WearableItem*>(&item)) {
        state["durability"] = wearable->Durability;
        state["maxDurability"] = wearable->MaxDurability;
        state["signature"] = wearable->Signature;
    }
    if (const auto* weapon = dynamic_cast<const greyfen::Weapon*>(&item)) {
        state["rounds"] = weapon->Ammo.x;
        state["maxRounds"] = weapon->Ammo.y;
        state["sight"] = weapon->Sight ? weapon->Sight->ID() : "";
        state["launcher"] = weapon->Launcher ? weapon->Launcher->ID() : "";
    }
    return state;
}

template <typename Cells>
nlohmann::json CellsState(const Cells& cells) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto* cell : cells) list.push_back(cell ? CellState(*cell) : nlohmann::json(nullptr));
    return list;
}

const char* const kWornNames[] = {"Helmet",   "Chest",    "Pants",  "MainWeapon", "AdditiveWeapon", "Detector",
                                  "Artifact", "Backpack", "Usable", "Grenade",    "Talisman"};

}  // namespace

void Pilot::AddItemQueries() {
    AddQuery("bag", [](Pilot&, const std::string&) {
        // The scene's inventory, which the bag window shows.
        greyfen::CharacterInventory* inventory = greyfen::CharacterInventory::Instance();
        greyfen::CharacterEquipment* equipment = inventory ? inventory->characterEquipment.Get() : nullptr;
        if (!inventory || !equipment) throw PilotError("bag: the scene has no inventory");
        nlohmann::json worn = nlohmann::json::array();
        for (const greyfen::EquipmentSlot* cell : equipment->EquipmentSlots()) {
            const auto kind = static_cast<std::size_t>(cell->equipmentType);
            worn.push_back({{"kind", kind < std::size(kWornNames) ? kWornNames[kind] : "?"},
                            {"part", cell->id},
                            {"holds", CellState(*cell)}});
        }
        // The bag's cells come first among its cells and the quick-use ones'.
        std::vector<greyfen::ItemSlot*> quick = inventory->GetInventoryAndUsableItemSlots();
        const std::vector<greyfen::ItemSlot*> bag = inventory->GetOnlyInventoryItemSlots();
        quick.erase(quick.begin(), quick.begin() + static_cast<std::ptrdiff_t>(std::min(bag.size(), quick.size())));
        return nlohmann::json{{"cells", CellsState(bag)}, {"quick", CellsState(quick)}, {"worn", std::move(worn)}};
    });
    AddQuery("containers", [](Pilot& pilot, const std::string&) {
        nlohmann::json list = nlohmann::json::array();
        engine::SceneManager& scenes = pilot.GetGame().GetEngine().Scenes();
        for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
            engine::Scene& scene = scenes.SceneAt(s);
            if (scene.Unloading()) continue;
            for (greyfen::PlayerContainer* container : scene.FindComponents<greyfen::PlayerContainer>(false)) {
                if (container->Destroying() || container->Owner().Destroying()) continue;
                const engine::NetworkView* view = container->networkView.Get();
                list.push_back({{"path", container->Owner().Path()},
                                {"position", {container->Owner().Position().x, container->Owner().Position().y}},
                                {"view", view ? view->ViewId() : 0},
                                {"pile", container->IsDropContainer},
                                {"open", container->isOpenedByPlayerNow},
                                {"openedBy", container->OpenedBy()},
                                {"cells", CellsState(container->GetContainerSlot())}});
            }
        }
        return list;
    });
}

}  // namespace pilot
