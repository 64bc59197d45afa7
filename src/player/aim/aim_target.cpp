/*
 * Binds the aim point's two numbers and two object references to the schema under their own names,
 * all as optional.
 */
#include "player/aim/aim_target.h"

#include "engine/scene/scene_object.h"

namespace greyfen {

void AimTarget::Describe(engine::Schema<AimTarget>& schema) {
    schema.Optional("Distance", &AimTarget::Distance);
    schema.Optional("Speed", &AimTarget::Speed);
    schema.Optional("SubTarget", &AimTarget::SubTarget);
    schema.Optional("EntityTransform", &AimTarget::EntityTransform);
}

}  // namespace greyfen
