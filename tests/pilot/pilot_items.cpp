// The item queries: the local player (its stats, needs and what it carries) and what the world containers of the
// loaded scenes hold, each cell by what tells one item from another of the same kind (durability, rounds,
// modules, rarity, and what a modification changed of a signed piece).
#include "pilot/pilot.h"

#include "app/game.h"
#include "core/saves/item_data_getter.h"
#include "core/saves/load_resources.h"
#include "engine/net/network_view.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/base_item_slot.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/containers/drop_container.h"
#include "inventory/containers/player_container.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "inventory/lockpick/lockpick.h"
#include "inventory/trade/trade_panel.h"
#include "inventory/trade/trade_panel_controller.h"
#include "model/items/item.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "player/stun/human_stunned_component.h"
#include "ui/switchboard/ui_global_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pilot {
namespace {

/// A cell: null when it is empty, else its item and amount.
nlohmann::json CellState(const greyfen::BaseItemSlot& cell) {
    // This test guards the dereference of GetItem below, and the returned nullptr becomes a JSON
    // null. A reader can therefore tell an empty cell from a filled one without looking for keys.
    if (!cell.HasItem()) return nullptr;
    const greyfen::Item& item = *cell.GetItem();
    // These four keys are there for every item, of whatever type. The rarity goes out as the
    // number of its enumerator, so reordering that enum changes the answers.
    nlohmann::json state{{"id", item.ID()},
                         {"amount", cell.Amount()},
                         {"rarity", static_cast<int>(item.rarityType)},
                         {"broken", item.IsBroken}};
    // The two casts are separate tests rather than an else chain. An item that passes both gets
    // the keys of both, and one that passes neither keeps just the four base keys.
    if (const auto* wearable = dynamic_cast<const greyfen::WearableItem*>(&item)) {
        state["durability"] = wearable->Durability;
        state["maxDurability"] = wearable->MaxDurability;
        state["signature"] = wearable->Signature;
        // A signed piece also tells what its modification changed.
        if (!wearable->Signature.empty()) {
            // The record is worked out from the piece itself, so it tells the protection of this
            // very item.
            const greyfen::item_records::Armor armour = greyfen::item_records::ArmorOf(*wearable);
            // The place in the array is the only label these numbers have: phys, chem, rad, psi. A
            // reader counts on that order.
            state["armour"] = {armour.phys, armour.chem, armour.rad, armour.psi};
            state["requiredLevel"] = wearable->requiredLevel;
            state["weight"] = wearable->Weight;
            state["buyPrice"] = wearable->BuyPrice;
        }
    }
    if (const auto* weapon = dynamic_cast<const greyfen::Weapon*>(&item)) {
        // Ammo holds a pair: x is what is loaded now, y the most that fits.
        state["rounds"] = weapon->Ammo.x;
        state["maxRounds"] = weapon->Ammo.y;
        // A weapon without the module answers an empty string, so the key exists for every weapon
        // and its absence means that the item is no weapon.
        state["sight"] = weapon->Sight ? weapon->Sight->ID() : "";
        state["launcher"] = weapon->Launcher ? weapon->Launcher->ID() : "";
        // As with wearables, the figures are told only for a signed weapon. An unsigned one leaves
        // the three keys out altogether.
        if (!weapon->Signature.empty()) {
            state["damage"] = weapon->damage;
            state["accuracy"] = weapon->hitPercent;
            state["requiredSkill"] = weapon->RequiredSkill;
        }
    }
    return state;
}

// A template, because the callers pass lists of different cell types. Anything that can be looped
// over and yields pointers to a BaseItemSlot or a class derived from it will do.
template <typename Cells>
nlohmann::json CellsState(const Cells& cells) {
    // The explicit array matters for an empty list: a default JSON value would answer null, while
    // this answers [].
    nlohmann::json list = nlohmann::json::array();
    // A missing cell and an empty one both give null instead of being skipped, so an index in the
    // answer is the index of the cell. A full, an empty and a missing cell give [{...}, null,
    // null].
    for (const auto* cell : cells) list.push_back(cell ? CellState(*cell) : nlohmann::json(nullptr));
    return list;
}

/// What a cell holds as a short word: "id xN", "" when empty.
std::string Holds(const greyfen::BaseItemSlot& cell) {
    if (!cell.HasItem()) return "";
    // Three pieces of an item whose ID is bread give "bread x3". The amount is written even when
    // it is 1.
    return cell.GetItem()->ID() + " x" + std::to_string(cell.Amount());
}

// Indexed by the number of a cell's equipmentType, so the order here must follow that enum: 0 is
// Helmet, 3 MainWeapon and 10 Talisman. A name put in the middle would shift the ones after it.
const char* const kWornNames[] = {"Helmet",   "Chest",    "Pants",  "MainWeapon", "AdditiveWeapon", "Detector",
                                  "Artifact", "Backpack", "Usable", "Grenade",    "Talisman"};

/// A worn cell: its kind, its body part and what it holds.
nlohmann::json WornCell(const greyfen::EquipmentSlot& cell) {
    // The unsigned cast lets one comparison catch both ends. With eleven names, 11 and above give
    // "?", and a negative kind would wrap to a huge number and give "?" as well.
    const auto kind = static_cast<std::size_t>(cell.equipmentType);
    // The item is told twice: "item" is the short word for quick comparison, "holds" the full
    // state with durability, rounds and the like.
    return {{"kind", kind < std::size(kWornNames) ? kWornNames[kind] : "?"},
            {"part", cell.id},
            {"item", Holds(cell)},
            {"holds", CellState(cell)}};
}

}  // namespace

// Registers five queries by name. The handlers capture nothing and look up the game's objects on
// each call, so an answer shows the state at that moment and no pointer is kept between commands.
// A handler either returns JSON or throws PilotError.
void Pilot::AddItemQueries() {
    // Unlike "player" it never answers an error, so that waiting for a character fails no command.
    AddQuery("character", [](Pilot&, const std::string&) {
        const greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
        // Both arms are wrapped as JSON to give the conditional one type. A script can repeat this
        // query until the answer is no longer null.
        return character ? nlohmann::json(character->Owner().Path()) : nlohmann::json(nullptr);
    });
    AddQuery("player", [](Pilot&, const std::string&) {
        greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
        greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
        if (!character) throw PilotError("player: no local character");
        // Health, hunger and thirst are all dereferenced below, so a player lacking any of them is
        // an error instead of a partly filled answer.
        if (!stats || !stats->Health() || !stats->hunger || !stats->thirst) throw PilotError("player: no player stats");
        const glm::vec2 at = character->Owner().Position();
        // The session record may be missing, in which case the name is answered as an empty string
        // and the rest still stands.
        const auto record = greyfen::LoadResources::CurrentSessionData();
        nlohmann::json state{
            {"name", record ? record->CharacterName : std::string()},
            {"level", stats->characterLevel},
            {"exp", stats->Exp()},
            {"rubles", stats->Bruble.Value()},
            {"dead", stats->IsDead},
            {"health", stats->Health()->CurrentValue()},
            {"healthMax", stats->Health()->maxValue().Value()},
            {"hunger", stats->hunger->CurrentValue()},
            {"hungerMax", stats->hunger->maxValue().Value()},
            {"thirst", stats->thirst->CurrentValue()},
            {"thirstMax", stats->thirst->maxValue().Value()},
            {"neuro", stats->NEuro.Value()},
            {"stunned", character->Owner().GetComponent<greyfen::HumanStunnedComponent>() &&
                            character->Owner().GetComponent<greyfen::HumanStunnedComponent>()->IsStunned()},
            {"position", nlohmann::json::array({at.x, at.y})},
            {"inSaveZone", character->IsInSaveZone}};
        // The character's own cells; one without its bag and equipment answers null for them.
        greyfen::InventorySystemController* controller = character->InventorySystemController.Get();
        // All three must exist before either list is read. A character with a bag but no equipment
        // therefore answers null for both.
        const bool carries = controller && controller->characterInventory && controller->characterEquipment;
        if (carries) {
            nlohmann::json bag = nlohmann::json::array(), worn = nlohmann::json::array();
            // Empty cells stay in the bag list as "", so positions match the order of the cells,
            // quick-use ones included.
            for (const greyfen::ItemSlot* cell : controller->characterInventory->GetInventoryAndUsableItemSlots())
                bag.push_back(Holds(*cell));
            // Worn cells are filtered instead: an empty one is left out. An index in this list is
            // thus no slot number, and a reader should find a piece by its kind or part.
            for (const greyfen::EquipmentSlot* cell : controller->characterEquipment->EquipmentSlots())
                if (cell->HasItem()) worn.push_back(WornCell(*cell));
            state["bag"] = std::move(bag);
            state["worn"] = std::move(worn);
        } else {
            // Null says that there is nothing to read from, which differs from the empty list of a
            // character that wears nothing.
            state["bag"] = state["worn"] = nullptr;
        }
        // The scene's inventory, which the bag window shows: the bag's cells come first among its cells and
        // the quick-use ones'.
        if (greyfen::CharacterInventory* inventory = greyfen::CharacterInventory::Instance()) {
            // This starts as the full list. The erase below cuts the bag's cells off its front,
            // and what remains are the quick-use cells.
            std::vector<greyfen::ItemSlot*> quick = inventory->GetInventoryAndUsableItemSlots();
            const std::vector<greyfen::ItemSlot*> cells = inventory->GetOnlyInventoryItemSlots();
            // With 30 bag cells in a full list of 34, the first 30 go and the last 4 stay. The min
            // keeps the end of the range within the list should the bag count be the larger one.
            quick.erase(quick.begin(),
                        quick.begin() + static_cast<std::ptrdiff_t>(std::min(cells.size(), quick.size())));
            state["cells"] = CellsState(cells);
            state["quick"] = CellsState(quick);
        } else {
            state["cells"] = state["quick"] = nullptr;
        }
        return state;
    });
    AddQuery("containers", [](Pilot& pilot, const std::string& argument) {
        // An unknown filter is refused, so that a misspelt word is not answered with the full list
        // as if it had been applied.
        if (!argument.empty() && argument != "piles") throw PilotError("containers: the one filter is piles");
        const bool onlyShownPiles = argument == "piles";
        nlohmann::json list = nlohmann::json::array();
        engine::SceneManager& scenes = pilot.GetGame().GetEngine().Scenes();
        for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
            engine::Scene& scene = scenes.SceneAt(s);
            // A scene on its way out still sits in the manager's list, so it is passed over here.
            if (scene.Unloading()) continue;
            for (greyfen::PlayerContainer* container : scene.FindComponents<greyfen::PlayerContainer>(false)) {
                // Both the component and its owner are asked, since either can be marked for
                // destruction by itself.
                if (container->Destroying() || container->Owner().Destroying()) continue;
                const bool shown = container->Owner().ActiveInHierarchy();
                // With the filter, a container must be a drop container and active. Without it
                // nothing is dropped here, and the "pile" and "shown" keys let the reader decide.
                if (onlyShownPiles && !(container->IsDropContainer && shown)) continue;
                const engine::NetworkView* view = container->networkView.Get();
                nlohmann::json items = nlohmann::json::array();
                // The short list leaves out empty cells, while "cells" below keeps them. Bread, an
                // empty cell and water give two entries here and three there.
                for (const auto* cell : container->GetContainerSlot())
                    if (cell && cell->HasItem()) items.push_back(Holds(*cell));
                list.push_back({{"path", container->Owner().Path()},
                                {"position", {container->Owner().Position().x, container->Owner().Position().y}},
                                {"view", view ? view->ViewId() : 0},
                                {"pile", container->IsDropContainer},
                                {"shown", shown},
                                {"open", container->isOpenedByPlayerNow},
                                {"openedBy", container->OpenedBy()},
                                {"cells", CellsState(container->GetContainerSlot())},
                                {"items", std::move(items)}});
            }
        }
        return list;
    });
    // The loot boxes of the loaded scenes, and the lock-picking game while it is shown.
    AddQuery("boxes", [](Pilot& pilot, const std::string&) {
        nlohmann::json boxes = nlohmann::json::array();
        engine::SceneManager& scenes = pilot.GetGame().GetEngine().Scenes();
        for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
            engine::Scene& scene = scenes.SceneAt(s);
            if (scene.Unloading()) continue;
            for (greyfen::DropContainer* box : scene.FindComponents<greyfen::DropContainer>(false)) {
                // A box without any cells is left out. The test counts cells, not items, so a box
                // whose cells are all empty is still listed, with an empty "items".
                if (box->Destroying() || box->Owner().Destroying() || box->GetContainerSlot().empty()) continue;
                nlohmann::json items = nlohmann::json::array();
                for (const auto* cell : box->GetContainerSlot())
                    if (cell && cell->HasItem()) items.push_back(Holds(*cell));
                boxes.push_back({{"path", box->Owner().Path()},
                                 {"name", box->Owner().Name()},
                                 {"position", {box->Owner().Position().x, box->Owner().Position().y}},
                                 {"kind", static_cast<int>(box->stashType)},
                                 {"locked", box->isLocked},
                                 {"opened", box->isAlreadyOpened},
                                 {"open", box->isOpenedByPlayerNow},
                                 {"picks", box->lockpicks},
                                 {"outOfPicks", box->IsOutOfPicklocks()},
                                 {"items", std::move(items)}});
            }
        }
        // Stays null unless the lock-picking panel is on screen, so a reader can use it to tell
        // whether the game is running.
        nlohmann::json lock = nullptr;
        greyfen::UIGlobalController* board = greyfen::UIGlobalController::Instance();
        greyfen::Lockpick* pick = board ? board->lockpick.Get() : nullptr;
        // The board, its panel and the pick may each be missing, and the tests run from left to
        // right so that none is dereferenced before it is checked.
        if (board && board->lockpickPanel && board->lockpickPanel->ActiveInHierarchy() && pick) {
            nlohmann::json rings = nlohmann::json::array();
            // Zones are matched to a ring by the lock they are connected to, not by position in
            // the list. A ring with no zone gets no gap keys, and with several the last one found
            // overwrites the others.
            for (const greyfen::Circlelock* ring : pick->Rings()) {
                nlohmann::json shown{
                    {"radius", ring->radius}, {"open", ring->IsOpen}, {"turn", ring->Owner().LocalRotation()}};
                // The gap as the panel draws it: the middle of its arc on the turned ring, its half width and how
                // far beyond the ring it reaches.
                for (const auto& held : pick->zones)
                    if (const engine::SceneObject* object = held.Get())
                        if (const auto* zone = object->GetComponent<greyfen::ZoneLock>();
                            zone && zone->ConnectedCircleLock.Get() == ring) {
                            // A ring turned by 300 with a zone at 90 gives 390, which fmod brings
                            // to 30. The result keeps the sign of the sum, so -30 stays -30 and
                            // does not become 330.
                            shown["gap"] = std::fmod(ring->Owner().LocalRotation() + zone->angle, 360.0f);
                            shown["gapHalfWidth"] = zone->halfWidth;
                            shown["gapReach"] = zone->reach;
                        }
                rings.push_back(std::move(shown));
            }
            // The pick may have no box at the moment. The path is then empty and the picks 0,
            // while the rings and the tip are still told.
            const greyfen::DropContainer* box = pick->currentContainer.Get();
            lock = {{"box", box ? box->Owner().Path() : ""},          {"picks", box ? box->lockpicks : 0},
                    {"pickShown", pick->Owner().ActiveInHierarchy()}, {"rotation", pick->rotation},
                    {"tip", {pick->Tip().x, pick->Tip().y}},          {"rings", std::move(rings)}};
        }
        return nlohmann::json{{"boxes", std::move(boxes)}, {"lock", std::move(lock)}};
    });
    AddQuery("trade", [](Pilot&, const std::string&) {
        // No window at all answers null. A window that exists but is hidden answers in full with
        // "shown" false, so a reader should look at that key before trusting that a trade is on
        // screen.
        const greyfen::TradePanel* window = greyfen::TradePanel::Singleton();
        if (!window) return nlohmann::json(nullptr);
        // The controller and the trader are optional: without them the two flags are false and the
        // trader's path is empty.
        const greyfen::TradePanelController* flags = window->tradePanelController.Get();
        const greyfen::Entity* trader = window->NPCToTradeWith.Get();
        return nlohmann::json{{"shown", window->Owner().ActiveInHierarchy()},
                              {"trader", trader ? trader->Owner().Path() : std::string()},
                              {"buying", flags && flags->IsBuying},
                              {"selling", flags && flags->IsSelling},
                              {"total", window->TotalPrice},
                              {"ratio", window->priceRatio},
                              {"goods", CellsState(window->NpcCells())},
                              {"deal", CellsState(window->TradeCells())},
                              {"mine", CellsState(window->PlayerCells())}};
    });
}

}  // namespace pilot
