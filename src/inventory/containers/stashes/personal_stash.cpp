#include "inventory/containers/stashes/personal_stash.h"

#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/services/log.h"
#include "inventory/containers/player_container.h"
#include "inventory/containers/stashes/common_stash.h"
#include "inventory/containers/stashes/stash_records.h"
#include "player/character/character.h"

namespace greyfen {

SessionData::ItemList& PersonalStash::ListFor(SessionData& record, std::string_view sector) {
    if (sector == "Sector_12") return record.Sector_12StashInventory;
    if (sector == "Sector_19") return record.Sector_19StashInventory;
    if (sector == "Sector_20") return record.Sector_20StashInventory;
    if (sector == "Sector_6") return record.Sector_6StashInventory;
    if (sector == "Sector_14") return record.Sector_14StashInventory;
    return record.Sector_13StashInventory;
}

void PersonalStash::Start() { LoadPersonalStashInventory(Character::Data().get()); }

void PersonalStash::LoadPersonalStashInventory(SessionData* sessionData) {
    PlayerContainer* container = playerContainer.Get();
    if (sessionData && container)
        if (const SessionData::ItemList& list = ListFor(*sessionData, Sector)) {
            const std::vector<ItemSlot*> cells = container->GetContainerSlot();
            for (ItemSlot* cell : cells) {
                cell->SetItem(nullptr);
                cell->SetAmount(0);
            }
            RestoreCells(cells, *list);
        }
    isLoaded = true;
}

void PersonalStash::SaveItems() {
    // Before the load the cells hold what was authored, not what is stored.
    if (!isLoaded) return;
    PlayerContainer* container = playerContainer.Get();
    const std::shared_ptr<SessionData> record = LoadResources::CurrentSessionData();
    if (!container || !record) return;
    // The slot list: the window's cells while it shows the stash, else the own cells.
    ListFor(*record, Sector) = container->GetItemsData();
    // The stash lives in the character's own file: the save of the character's items writes both at once.
    if (SaveLocalCharacterItems()) return;
    // Without a character whose items are saved (none, or its items still loading) the stash is written alone.
    try {
        SaveLoad::SaveGame(*record);
    } catch (const SaveError& error) {
        engine::Log::Error("the stash of {} could not be saved: {}", Sector, error.what());
    }
}

void PersonalStash::Describe(engine::Schema<PersonalStash>& schema) {
    schema.Optional("playerContainer", &PersonalStash::playerContainer);
    schema.Optional("Sector", &PersonalStash::Sector);
}

}  // namespace greyfen
