#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The shooting of the weapon in the hands: firing and the reload of a firearm.
class WeaponShoot : public engine::Component {
public:
    /// Off while the character is stunned.
    bool canShoot = true;

    /// Fires the weapon in the hands, unless shooting is off.
    virtual void Use();
    /// Reloads the weapon in the hands.
    virtual void Reload();

    /// Raised when a shot or a reload is asked for.
    engine::Event<> OnUse;
    engine::Event<> OnReload;

    static void Describe(engine::Schema<WeaponShoot>& schema);
};

}  // namespace greyfen
