#pragma once

#include "core/saves/i_save_data.h"
#include "core/saves/session_data.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>
#include <string_view>

namespace greyfen {

class PlayerContainer;

/// A stash of one sector that belongs to the character who uses it: the items of the container beside it
/// are kept in the character's record, one list per sector. It fills the container when it starts and stores
/// it whenever the container window writes the container back.
class PersonalStash : public engine::Component, public ISaveData {
public:
    static void Describe(engine::Schema<PersonalStash>& schema);

    engine::Ref<PlayerContainer> playerContainer;
    /// The sector whose list the stash uses ("Sector_12", "Sector_13", ...); any other value shares the list
    /// of "Sector_13".
    std::string Sector;
    /// Loaded once; saving is refused before.
    bool isLoaded = false;

    /// The record's list for a sector.
    static SessionData::ItemList& ListFor(SessionData& record, std::string_view sector);

    /// Fills the container from the record's list for the sector: without such a list the container keeps
    /// what it holds.
    void LoadPersonalStashInventory(SessionData* sessionData);
    /// Stores the container in the current character's record together with the character's carried and
    /// worn items, and writes the character's file once, so that what moved between the bag and the stash is
    /// never kept twice or lost.
    void SaveItems();
    void SaveData() override { SaveItems(); }

protected:
    void Start() override;
};

}  // namespace greyfen
