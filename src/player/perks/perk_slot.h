#pragma once

namespace greyfen {

/// One slot of the perk panel, which a perk can be dragged into or out of.
class PerkSlot;

}  // namespace greyfen
