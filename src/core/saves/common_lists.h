#pragma once

#include "core/saves/session_data.h"

namespace greyfen {

/// The three lists of the common file ("CommonData.json"): the common stash and the two weapon stands. Each
/// store replaces its own list in the record that the file holds and writes the file again, so that the other
/// two lists keep what was stored, whoever saved them last. A store into a file that cannot be written is
/// logged as an error and changes nothing.
namespace common_lists {

void StoreCommonStash(SessionData::ItemList list);
void StoreStand(bool isMain, SessionData::StandList list);

}  // namespace common_lists

}  // namespace greyfen
