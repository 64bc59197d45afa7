/*
 * A crafting part's record holds Item's fields and nothing more.
 */
#include "model/items/craft_parts.h"

namespace greyfen {

void CraftParts::Describe(engine::RecordSchema<CraftParts>& schema) { schema.Inherit<Item>(); }

}  // namespace greyfen
