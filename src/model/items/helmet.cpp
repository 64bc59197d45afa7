/*
 * Creation derives the helmet's grav armour modifier and then sets its equipment type.
 */
#include "model/items/helmet.h"

namespace greyfen {

void Helmet::Awake() {
    DeriveGravArmor(gravArmor);
    SetEquipmentType(::greyfen::EquipmentType::Helmet);
}

void Helmet::Describe(engine::RecordSchema<Helmet>& schema) { schema.Inherit<WearableItem>(); }

}  // namespace greyfen
