#pragma once

namespace greyfen {

/// A non-player unit: bots, stalkers, traders, zombies and mutants.
class NPC;

}  // namespace greyfen
