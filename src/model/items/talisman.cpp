/*
 * Gives a talisman the record fields of a wearable and adds none.
 */
#include "model/items/talisman.h"

namespace greyfen {

void Talisman::Describe(engine::RecordSchema<Talisman>& schema) { schema.Inherit<WearableItem>(); }

}  // namespace greyfen
