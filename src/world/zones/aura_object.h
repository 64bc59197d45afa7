#pragma once

#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "model/items/stat_buff_item_effect.h"
#include "player/targets/targets_observer.h"

namespace greyfen {

/// A campfire's warmth: every second the local character within its radius gets the aura's buff (each of
/// its modifiers not on already, for the buff's duration), the regeneration icon when it was not near a fire
/// yet, and counts as near a campfire.
class AuraObject final : public TargetsObserver<ITarget> {
public:
    static void Describe(engine::Schema<AuraObject>& schema);

    static constexpr float kDefaultRadius = 10;

    StatBuffItemEffect statBuff;
    float radius = kDefaultRadius;

    float DefaultRadius() const override { return radius; }
    void SetDefaultRadius(float value) override { radius = value; }
    bool IsCorrectTarget(ITarget* target) override;
    bool IgnoreNotTargeted() const override { return true; }

    /// One beat of the aura.
    void Warm();

protected:
    /// The aura chooses no current target; it only warms.
    void Start() override {}
    void OnEnable() override;

private:
    engine::Routine AuraRoutine();
};

}  // namespace greyfen
