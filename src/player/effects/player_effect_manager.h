#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// Deals the damage of the timed effects: while bleeding, 10 damage every 4 s to the local character, the
/// first at once, with the character's bleeding visual.
class PlayerEffectManager final : public engine::Component {
public:
    static void Describe(engine::Schema<PlayerEffectManager>& schema);

    /// The manager of the game scene, or nullptr.
    static PlayerEffectManager* Instance() { return instance_.Get(); }

    /// 5 while bleeding, 0 otherwise.
    float BleedDamage = 0;
    /// Authored; no rule reads them yet.
    float PoisonDamage = 0;
    float HungerDamage = 0;
    float ThirstDamage = 0;
    float FireDamage = 0;

    /// The damage of one bleeding tick.
    static constexpr float bleedTickDamage = 10;
    static constexpr float bleedPeriod = 4;

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Bleeding();
    void BleedTick();

    static inline engine::Ref<PlayerEffectManager> instance_;
};

}  // namespace greyfen
