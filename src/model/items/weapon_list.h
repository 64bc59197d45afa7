#pragma once

#include "engine/assets/data_asset.h"

#include <memory>
#include <vector>

namespace greyfen {

class Weapon;

/// An authored list of weapon templates.
class WeaponList : public engine::DataAsset {
public:
    std::vector<std::shared_ptr<const Weapon>> Weapons;

    static void Describe(engine::RecordSchema<WeaponList>& schema);
};

}  // namespace greyfen
