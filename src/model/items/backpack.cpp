/*
 * A backpack's record is described by the fields of WearableItem alone.
 */
#include "model/items/backpack.h"

namespace greyfen {

void Backpack::Describe(engine::RecordSchema<Backpack>& schema) { schema.Inherit<WearableItem>(); }

}  // namespace greyfen
