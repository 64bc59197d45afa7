#include "npc/bots/npc_bot.h"

namespace greyfen {

void NPCBot::Describe(engine::Schema<NPCBot>& schema) { schema.Optional("rangeBoost", &NPCBot::rangeBoost); }

}  // namespace greyfen
