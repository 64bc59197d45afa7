/*
 * Repeats a beat once a second from OnEnable on, which looks for the local character among the
 * targets in radius and, when it is there, applies the buff and marks it as near a campfire.
 */
#include "world/zones/aura_object.h"

#include "engine/assets/record_schema.h"
#include "player/character/character.h"
#include "player/effects/effect_type.h"
#include "player/effects/my_effect_panel.h"
#include "player/spawn/player_factory.h"

namespace greyfen {

void AuraObject::Describe(engine::Schema<AuraObject>& schema) {
    schema.Optional("statBuff", &AuraObject::statBuff);
    schema.Optional("radius", &AuraObject::radius);
}

bool AuraObject::IsCorrectTarget(ITarget* target) { return dynamic_cast<Character*>(target) != nullptr; }

void AuraObject::OnEnable() { StartRoutine(AuraRoutine()); }

engine::Routine AuraObject::AuraRoutine() {
    while (true) {
        Warm();
        co_await engine::Seconds(1);
    }
}

void AuraObject::Warm() {
    Character* local = PlayerFactory::LocalCharacter();
    if (!local) return;
    for (const auto& target : GetTargetsInRadius()) {
        // Other players' characters can be in radius too; they are passed over here.
        if (dynamic_cast<Character*>(target.Get()) != local) continue;
        statBuff.ExecuteUniqueEffect();
        // The flag must be tested before it is set below, or the icon would never be added.
        if (!local->IsNearCampfire)
            if (MyEffectPanel* panel = MyEffectPanel::Instance())
                panel->AddEffectByEffectType(EffectType::RegenUp, statBuff.Duration);
        local->IsNearCampfire = true;
    }
}

}  // namespace greyfen
