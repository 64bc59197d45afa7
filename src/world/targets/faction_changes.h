#pragma once

#include <cstdint>

namespace greyfen {

/// The changes of units' factions counted so far, by which a search that knows where each faction stands trusts
/// that for the frame while the count stays the same. Every change of a unit's faction in play counts itself
/// (`Entity::SetFraction`, "InitFaction", `Humanoid::SetFaction`); a unit's faction written directly is trusted
/// only from the next frame.
inline std::uint64_t& FactionChanges() {
    static std::uint64_t changes = 0;
    return changes;
}

}  // namespace greyfen
