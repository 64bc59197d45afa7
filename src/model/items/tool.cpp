/*
 * Gives a tool the wearable's record fields; activeTool is not recorded.
 */
#include "model/items/tool.h"

namespace greyfen {

void Tool::Describe(engine::RecordSchema<Tool>& schema) { schema.Inherit<WearableItem>(); }

}  // namespace greyfen
