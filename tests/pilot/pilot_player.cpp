// The local player and the piles on the ground, read back for playthroughs; and "prepare", the test tooling that
// stands for a prepared save.
#include "pilot/pilot_player.h"

#include "pilot/command_line.h"
#include "pilot/pilot.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "inventory/base_item_slot.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/containers/player_container.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "model/items/weapon.h"
#include "model/stats/requirement.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

#include <string>

namespace pilot {
namespace {

/// What a cell holds: "id xN".
std::string Holds(const greyfen::BaseItemSlot& cell) {
    return cell.GetItem()->ID() + " x" + std::to_string(cell.Amount());
}

/// What each cell holds in order; an empty cell is "" in the bag's list (the cell's number counts there) and
/// left out of the others.
template <typename Cells>
nlohmann::json Held(const Cells& cells, bool keepEmpty) {
    nlohmann::json held = nlohmann::json::array();
    for (const auto* cell : cells)
        if (cell && cell->HasItem())
            held.push_back(Holds(*cell));
        else if (keepEmpty)
            held.push_back("");
    return held;
}

greyfen::PlayerStats& Stats() {
    greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
    if (!stats || !stats->Health() || !stats->hunger || !stats->thirst) throw PilotError("no player stats");
    return *stats;
}

greyfen::InventorySystemController& Controller() {
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    greyfen::InventorySystemController* controller = character ? character->InventorySystemController.Get() : nullptr;
    if (!character) throw PilotError("no local character");
    if (!controller) throw PilotError("the local character has no inventory controller");
    if (!controller->characterInventory || !controller->characterEquipment)
        throw PilotError("the local character's inventory controller has no bag or equipment");
    return *controller;
}

void SetNeed(greyfen::StatsSystem::Requirement& need, const std::string& value) {
    need.SetCurrentValue(std::stof(value));
}

}  // namespace

void AddPlayerQueries(Pilot& pilot) {
    pilot.AddQuery("player", [](Pilot&, const std::string&) {
        greyfen::PlayerStats& stats = Stats();
        greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
        if (!character) throw PilotError("no local character");
        const glm::vec2 at = character->Owner().Position();
        nlohmann::json state{{"dead", stats.IsDead},
                             {"health", stats.Health()->CurrentValue()},
                             {"healthMax", stats.Health()->maxValue().Value()},
                             {"hunger", stats.hunger->CurrentValue()},
                             {"hungerMax", stats.hunger->maxValue().Value()},
                             {"thirst", stats.thirst->CurrentValue()},
                             {"thirstMax", stats.thirst->maxValue().Value()},
                             {"neuro", stats.NEuro.Value()},
                             {"position", nlohmann::json::array({at.x, at.y})}};
        // A character without its bag and equipment cells answers null for both.
        greyfen::InventorySystemController* controller = character->InventorySystemController.Get();
        const bool cells = controller && controller->characterInventory && controller->characterEquipment;
        state["bag"] = cells ? Held(controller->characterInventory->GetInventoryAndUsableItemSlots(), true) : nullptr;
        state["worn"] = cells ? Held(controller->characterEquipment->EquipmentSlots(), false) : nullptr;
        return state;
    });
    pilot.AddQuery("piles", [](Pilot&, const std::string&) {
        nlohmann::json piles = nlohmann::json::array();
        for (greyfen::PlayerContainer* pile :
             engine::Engine::Current().Scenes().FindComponents<greyfen::PlayerContainer>()) {
            if (!pile->IsDropContainer || !pile->Owner().ActiveInHierarchy()) continue;
            const glm::vec2 at = pile->Owner().Position();
            piles.push_back(nlohmann::json{{"path", pile->Owner().Path()},
                                           {"position", nlohmann::json::array({at.x, at.y})},
                                           {"items", Held(pile->GetContainerSlot(), false)}});
        }
        return piles;
    });
}

void Prepare(Pilot&, const CommandLine& command) {
    if (command.words.empty()) throw PilotError("prepare: health=N hunger=N thirst=N neuro=N give=ID[xN] wear=PERCENT");
    for (const std::string& word : command.words) {
        const auto equals = word.find('=');
        if (equals == std::string::npos) throw PilotError("prepare: " + word + " is not KEY=VALUE");
        const std::string key = word.substr(0, equals), value = word.substr(equals + 1);
        greyfen::PlayerStats& stats = Stats();
        if (key == "health") {
            SetNeed(*stats.Health(), value);
        } else if (key == "hunger") {
            SetNeed(*stats.hunger, value);
        } else if (key == "thirst") {
            SetNeed(*stats.thirst, value);
        } else if (key == "neuro") {
            stats.NEuro.SetValue(std::stof(value));
        } else if (key == "give") {
            const auto times = value.rfind('x');
            const bool counted = times != std::string::npos && times + 1 < value.size() &&
                                 value.find_first_not_of("0123456789", times + 1) == std::string::npos;
            const std::string id = counted ? value.substr(0, times) : value;
            const int amount = counted ? std::stoi(value.substr(times + 1)) : 1;
            auto item = greyfen::ItemDatabase::GetItemCopy(id);
            if (!item) throw PilotError("prepare: no item " + id);
            greyfen::ItemSlot* free = Controller().characterInventory->GetFreeSlot();
            if (!free) throw PilotError("prepare: no room in the bag for " + id);
            free->SetItem(std::move(item));
            free->SetAmount(amount);
        } else if (key == "wear") {  // the durability left to every weapon worn, in percent of its most
            int worn = 0;
            for (greyfen::EquipmentSlot* cell : Controller().characterEquipment->EquipmentSlots())
                if (auto* weapon =
                        cell && cell->HasItem() ? dynamic_cast<greyfen::Weapon*>(cell->GetItem().get()) : nullptr) {
                    weapon->Durability = weapon->MaxDurability * std::stof(value) / 100;
                    ++worn;
                }
            if (worn == 0) throw PilotError("prepare: no weapon worn");
        } else {
            throw PilotError("prepare: unknown key " + key + " (health, hunger, thirst, neuro, give, wear)");
        }
    }
}

}  // namespace pilot
