#pragma once

#include "engine/scene/schema.h"
#include "player/aim/aim_target.h"

namespace greyfen {

class NPC;

/// The point an NPC's upper body turns to: its current target, or, without one or while fleeing, the place
/// its agent walks to. Decided offline or on the master client; the others follow the streamed body.
class NPCAimTarget final : public AimTarget {
public:
    static void Describe(engine::Schema<NPCAimTarget>& schema);

    engine::Ref<NPC> npc;

    /// The animator's "IsAiming".
    void SetIsAiming(bool isAiming);

protected:
    /// Takes the NPC among its parents and the parent as the unit it belongs to.
    void OnCreate() override;
    void FixedUpdate() override;

private:
    void PlaceAt(glm::vec2 point);
};

}  // namespace greyfen
