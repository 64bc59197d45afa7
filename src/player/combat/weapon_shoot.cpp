#include "player/combat/weapon_shoot.h"

namespace greyfen {

void WeaponShoot::Use() {
    if (canShoot) OnUse.Raise();
}

void WeaponShoot::Reload() { OnReload.Raise(); }

void WeaponShoot::Describe(engine::Schema<WeaponShoot>& schema) { (void)schema; }

}  // namespace greyfen
