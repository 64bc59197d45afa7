#include "core/saves/common_lists.h"

#include "core/saves/save_load.h"
#include "engine/services/log.h"

#include <utility>

namespace greyfen::common_lists {
namespace {

template <class Change>
void Store(Change change) {
    // The file's own record, not the character's: its other lists are what the other characters stored.
    SessionData record = SaveLoad::LoadCommonData(SaveLoad::GetCommonDataPath()).value_or(SessionData{});
    change(record);
    try {
        SaveLoad::SaveCommonData(record);
    } catch (const SaveError& error) {
        engine::Log::Error("the common stash and stands could not be saved: {}", error.what());
    }
}

}  // namespace

void StoreCommonStash(SessionData::ItemList list) {
    Store([&](SessionData& record) { record.CommonStashInventory = std::move(list); });
}

void StoreStand(bool isMain, SessionData::StandList list) {
    Store([&](SessionData& record) {
        (isMain ? record.MainStandWeaponData : record.AdditiveStandWeaponData) = std::move(list);
    });
}

}  // namespace greyfen::common_lists
