/*
 * Binds the two ammunition figures to record keys beside Item's fields; a record may omit either.
 */
#include "model/items/ammo.h"

namespace greyfen {

void Ammo::Describe(engine::RecordSchema<Ammo>& schema) {
    schema.Inherit<Item>();
    schema.Optional("ArmorPiercing", &Ammo::ArmorPiercing);
    schema.Optional("Expansivity", &Ammo::Expansivity);
}

}  // namespace greyfen
