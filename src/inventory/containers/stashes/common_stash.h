#pragma once

#include "core/saves/session_data.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class PlayerContainer;

/// The stash that every character of the device shares: the items of the container beside it are kept in
/// the common file. It is this device's alone, online too: its container has no network view and is written
/// back and saved here.
class CommonStash : public engine::Component {
public:
    static void Describe(engine::Schema<CommonStash>& schema);

    engine::Ref<PlayerContainer> commonContainer;

    /// Fills the container from the common record's stash list; without a record or a list, nothing changes.
    void LoadCommonStashInventory(const SessionData* sessionData);
    /// Stores the container's own cells as the stash list of the common file (the stands' lists stay as
    /// stored), then the character's carried and worn items in its own file.
    void SaveItems();
    /// Writes the current character's record.
    void SaveWeaponData();

protected:
    void Start() override;
};

/// Saves the local character's carried and worn items, when there is a local character: a stash or stand
/// that has taken or given items writes them so that a game ended now neither doubles nor loses them. True when
/// the character's file was written (or its write tried): false without a local character, without a record, or
/// while its items are still loading.
bool SaveLocalCharacterItems();

}  // namespace greyfen
