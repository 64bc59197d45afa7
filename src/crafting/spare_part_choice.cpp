/*
 * Maps an item to one of the window's templates: first by weapon kind, then, for anything that is
 * no weapon, by its Type; the result is null when the window left that template unset.
 */
#include "crafting/spare_part_choice.h"

#include "model/items/detector.h"
#include "model/items/item.h"
#include "model/items/item_enums.h"
#include "model/items/spare_part.h"
#include "model/items/weapon.h"

namespace greyfen {

std::shared_ptr<const SparePart> ChooseSparePart(const Item& item, const SparePartTemplates& templates) {
    if (const auto* weapon = dynamic_cast<const Weapon*>(&item)) {
        switch (weapon->WeaponType) {
            case WeaponType::Pistol:
                return templates.pistol;
            case WeaponType::Shotgun:
                return templates.shotgun;
            case WeaponType::Automatic:
            case WeaponType::Sniper:
                return templates.automatic;
            default:
                // The detector test is reached only by weapons outside the four kinds above; a
                // Detector with one of those kinds gets that kind's template.
                return dynamic_cast<const Detector*>(&item) ? templates.gadget : templates.automatic;
        }
    }
    switch (item.Type) {
        case ItemType::Head:
            return templates.helmet;
        case ItemType::Body:
            return templates.body;
        case ItemType::Legs:
            return templates.legs;
        default:
            return templates.automatic;
    }
}

}  // namespace greyfen
