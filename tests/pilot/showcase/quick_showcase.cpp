#include "pilot/showcase/quick_showcase.h"

#include "pilot/pilot.h"

#include "app/game.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/assets/data_asset.h"
#include "engine/scene/engine.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/item_database.h"
#include "player/character/character.h"
#include "player/classes/class_data.h"
#include "player/spawn/player_factory.h"
#include "ui/menu/creation/character_create.h"
#include "world/locations/scene_transaction.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace pilot {
namespace {

/// A new stalker in the camp.
void Enter(Pilot& pilot) {
    greyfen::Game& game = pilot.GetGame();
    const auto preset = engine::LoadData<greyfen::ClassData>(game.Assets(), "classes/stalker.json");
    auto record =
        std::make_shared<greyfen::SessionData>(greyfen::CharacterCreate::BuildRecord(*preset, "Kulik", {0, 1, 2, 1}));
    if (greyfen::SaveLoad::CheckCharacterName(record->CharacterName).Ok()) greyfen::SaveLoad::CreateNewSave(*record);
    greyfen::LoadResources::SetCurrentSessionData(record);
    auto* transaction = engine::Engine::Current().Scenes().FindComponent<greyfen::SceneTransaction>(true);
    if (!transaction) throw std::runtime_error("the run has no scene switcher");
    transaction->LoadScene("Sector13");
    pilot.Wait(transaction->waitTimeAfterLoad + 2 * transaction->animationDuration + 4);
}

/// Supplies in the quick-use cells of the character in the sector.
void StockQuickUse() {
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    auto* controller = character ? character->InventorySystemController.Get() : nullptr;
    auto* inventory = controller ? controller->characterInventory.Get() : nullptr;
    if (!inventory) throw std::runtime_error("no character with an inventory arrived in the sector");
    const auto cells = inventory->GetInventoryAndUsableItemSlots();
    const std::pair<const char*, int> supplies[] = {{"army_medkit", 2}, {"flask_water", 3}, {"rye_loaf", 1}};
    std::size_t next = cells.size() - 4;
    for (const auto& [id, amount] : supplies) {
        auto item = greyfen::ItemDatabase::GetItemCopy(id);
        if (!item) throw std::runtime_error(std::string("no item ") + id);
        cells.at(next)->SetItem(std::move(item));
        cells.at(next++)->SetAmount(amount);
    }
}

}  // namespace

std::vector<MenuShowcase> QuickShowcases() {
    return {
        {"panels",
         [](Pilot& pilot) {
             if (!greyfen::PlayerFactory::LocalCharacter()) Enter(pilot);
             StockQuickUse();
             pilot.Tap("QuickPanels/Weapons/Main0/Button");
             pilot.Wait(2.3);
             pilot.Tap("QuickPanels/Usable/Cell1/Button");
             pilot.Wait(1.2);
         }},
    };
}

}  // namespace pilot
