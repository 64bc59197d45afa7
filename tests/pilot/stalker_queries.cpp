/*
 * Registers the "stalker" query, whose handler looks up the local character, its statistics and
 * its inventory afresh on every call and answers with one JSON object. Nothing is kept between
 * calls, and a lookup that the answer cannot do without ends it with a PilotError. Holds turns bag
 * and worn cells alike into text.
 */
#include "pilot/stalker_queries.h"

#include "pilot/pilot.h"

#include "core/saves/load_resources.h"
#include "inventory/base_item_slot.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

namespace pilot {
namespace {

std::string Holds(const greyfen::BaseItemSlot& cell) {
    // The empty test comes first because the next line dereferences the item. The amount is
    // written even for a single item: one "bolts" gives "bolts x1".
    if (!cell.HasItem()) return "";
    return cell.GetItem()->ID() + " x" + std::to_string(cell.Amount());
}

}  // namespace

void AddStalkerQueries(Pilot& pilot) {
    pilot.AddQuery("stalker", [](Pilot&, const std::string&) {
        greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
        greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
        if (!character || !stats) throw PilotError("stalker: no local character");
        greyfen::InventorySystemController* controller = character->InventorySystemController.Get();
        // The controller must be tested before its two members, and all three before the loops
        // below go through them.
        if (!controller || !controller->characterInventory || !controller->characterEquipment)
            throw PilotError("stalker: the local character has no inventory");
        nlohmann::json bag = nlohmann::json::array(), worn = nlohmann::json::array();
        for (const greyfen::ItemSlot* cell : controller->characterInventory->GetInventoryAndUsableItemSlots())
            bag.push_back(Holds(*cell));
        for (const greyfen::EquipmentSlot* cell : controller->characterEquipment->EquipmentSlots())
            worn.push_back(Holds(*cell));
        // Unlike the lookups above, a missing session record is no error: the name is then an
        // empty string and the other fields are still reported.
        const auto record = greyfen::LoadResources::CurrentSessionData();
        return nlohmann::json{{"name", record ? record->CharacterName : std::string()},
                              {"level", stats->characterLevel},
                              {"exp", stats->Exp()},
                              {"rubles", stats->Bruble.Value()},
                              {"dead", stats->IsDead},
                              {"position", {character->Owner().Position().x, character->Owner().Position().y}},
                              {"bag", std::move(bag)},
                              {"worn", std::move(worn)}};
    });
}

}  // namespace pilot
