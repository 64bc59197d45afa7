#include "inventory/containers/stashes/common_stash.h"

#include "core/saves/common_lists.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/services/log.h"
#include "inventory/containers/player_container.h"
#include "inventory/containers/stashes/stash_records.h"
#include "inventory/inventory_system_controller.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

namespace greyfen {

bool SaveLocalCharacterItems() {
    Character* character = PlayerFactory::LocalCharacter();
    InventorySystemController* isc = character ? character->InventorySystemController.Get() : nullptr;
    if (!isc || isc->IsLoading || !LoadResources::CurrentSessionData()) return false;
    isc->SaveItems();
    return true;
}

void CommonStash::Start() {
    // Nothing of it goes over the network: every device has its own common stash.
    if (PlayerContainer* container = commonContainer.Get()) container->networkView.Reset();
    const std::optional<SessionData> stored = SaveLoad::LoadCommonData(SaveLoad::GetCommonDataPath());
    LoadCommonStashInventory(stored ? &*stored : nullptr);
}

void CommonStash::LoadCommonStashInventory(const SessionData* sessionData) {
    PlayerContainer* container = commonContainer.Get();
    if (!container || !sessionData || !sessionData->CommonStashInventory) return;
    const std::vector<ItemSlot*> cells = container->GetContainerSlot();
    for (ItemSlot* cell : cells) {
        cell->SetItem(nullptr);
        cell->SetAmount(0);
    }
    RestoreCells(cells, *sessionData->CommonStashInventory);
}

void CommonStash::SaveItems() {
    PlayerContainer* container = commonContainer.Get();
    if (!container) return;
    SessionData::ItemList list = container->GetItemsData();
    if (const std::shared_ptr<SessionData> record = LoadResources::CurrentSessionData())
        record->CommonStashInventory = list;
    // Two files, one after the other. The common file goes first: should the game end between the two writes,
    // an item put into the stash is kept twice (the character's file still has it), but one taken out of it is
    // lost (the character's file does not have it yet).
    common_lists::StoreCommonStash(std::move(list));
    SaveLocalCharacterItems();
}

void CommonStash::SaveWeaponData() {
    if (const std::shared_ptr<SessionData> record = LoadResources::CurrentSessionData()) try {
            SaveLoad::SaveGame(*record);
        } catch (const SaveError& error) {
            engine::Log::Error("the character could not be saved: {}", error.what());
        }
}

void CommonStash::Describe(engine::Schema<CommonStash>& schema) {
    schema.Optional("commonContainer", &CommonStash::commonContainer);
    schema.Action("SaveWeaponData", &CommonStash::SaveWeaponData);
}

}  // namespace greyfen
