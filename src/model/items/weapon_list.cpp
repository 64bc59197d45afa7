/*
 * Ties the optional record field "Weapons" to the list of templates.
 */
#include "model/items/weapon_list.h"

#include "model/items/weapon.h"

namespace greyfen {

void WeaponList::Describe(engine::RecordSchema<WeaponList>& schema) {
    schema.Optional("Weapons", &WeaponList::Weapons);
}

}  // namespace greyfen
