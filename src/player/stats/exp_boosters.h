#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The experience multipliers, in percent, all 0 at start. Kept across scene loads; a second copy removes its
/// own object when it is created.
class ExpBoosters final : public engine::Component {
public:
    static void Describe(engine::Schema<ExpBoosters>&) {}

    static ExpBoosters* Instance();
    /// Forgets the instance (tests).
    static void ResetInstance();

    /// ExpBooster + SubscriptionBooster + SquadBooster + VigourBooster; the sleepy debuff is not counted.
    float CalculateTotalBooster() const;
    void ActivateVigourBooster() { VigourBooster = 10; }
    void DeactivateVigourBooster() { VigourBooster = 0; }
    void ToggleVigourDebuff(bool isActive) { SleepyDebuff = isActive ? -10.0f : 0.0f; }

    float ExpBooster = 0;
    float SubscriptionBooster = 0;
    float SquadBooster = 0;
    float VigourBooster = 0;
    float SleepyDebuff = 0;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace greyfen
