/*
 * Gives an artifact's record the fields of WearableItem and adds none.
 */
#include "model/items/artifact.h"

namespace greyfen {

void Artifact::Describe(engine::RecordSchema<Artifact>& schema) { schema.Inherit<WearableItem>(); }

}  // namespace greyfen
