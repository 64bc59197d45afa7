/*
 * Copies the friend names between the component's fixed array and the session record, and has
 * SaveLoad write that record; without a record neither direction does anything.
 */
#include "online/chat/friends_save.h"

#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/services/log.h"

#include <algorithm>

namespace greyfen {

void FriendsSave::LoadFriends() {
    const auto record = LoadResources::CurrentSessionData();
    if (!record || !record->Friends) return;
    const std::vector<std::string>& stored = *record->Friends;
    for (std::size_t i = 0; i < Friends.size(); ++i) Friends[i] = i < stored.size() ? stored[i] : std::string();
}

void FriendsSave::SaveFriends() {
    const auto record = LoadResources::CurrentSessionData();
    if (!record) return;
    record->Friends = std::vector<std::string>(Friends.begin(), Friends.end());
    // The record already holds the new names here, so when the write throws, the error is logged
    // and the session keeps them.
    try {
        SaveLoad::SaveGame(*record);
    } catch (const std::exception& error) {
        engine::Log::Error("{}", std::string("The friend list could not be saved: ") + error.what());
    }
}

}  // namespace greyfen
