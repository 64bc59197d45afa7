#include "npc/bodies/beast.h"

namespace greyfen {

void Beast::Describe(engine::Schema<Beast>& schema) { schema.Inherit<NPC>(); }

}  // namespace greyfen
