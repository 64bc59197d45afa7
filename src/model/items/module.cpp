/*
 * Lists a module's record fields, all optional, on top of those of Item; CurrentWeaponSlot is not
 * among them.
 */
#include "model/items/module.h"

#include "model/items/weapon.h"

namespace greyfen {

void Module::Describe(engine::RecordSchema<Module>& schema) {
    schema.Inherit<Item>();
    schema.Optional("ModuleType", &Module::ModuleType);
    schema.Optional("UsedBy", &Module::UsedBy);
    schema.Optional("SpriteOnWeapon", &Module::SpriteOnWeapon);
    schema.Optional("UsedByList", &Module::UsedByList);
}

}  // namespace greyfen
