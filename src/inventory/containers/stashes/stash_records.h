#pragma once

#include "core/saves/session_data.h"

#include <optional>
#include <vector>

namespace greyfen {

class ItemSlot;

/// Puts stored entries back into cells: entry i into cell i, for every index below both counts; a null entry
/// (or one whose template is gone) leaves its cell empty. Cells beyond the list are not touched.
void RestoreCells(const std::vector<ItemSlot*>& cells, const std::vector<std::optional<SessionData::ItemData>>& list);

}  // namespace greyfen
