/*
 * Gives CloseOpenContainer an empty body, so calling it changes nothing.
 */
#include "player/death/player_death_links.h"

namespace greyfen {

void CloseOpenContainer(UIGlobalController&) {}

}  // namespace greyfen
