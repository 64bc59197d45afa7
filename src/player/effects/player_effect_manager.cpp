/*
 * Runs one endless routine from Start that hurts the local character while BleedDamage is above 0.
 * That public field works only as a switch: the amount taken is bleedTickDamage. The instance_
 * slot is filled in OnCreate or Start and emptied on destroy.
 */
#include "player/effects/player_effect_manager.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "player/character/character.h"
#include "player/feedback/character_effects.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

namespace greyfen {

void PlayerEffectManager::Describe(engine::Schema<PlayerEffectManager>& schema) {
    schema.Optional("PoisonDamage", &PlayerEffectManager::PoisonDamage);
    schema.Optional("HungerDamage", &PlayerEffectManager::HungerDamage);
    schema.Optional("ThirstDamage", &PlayerEffectManager::ThirstDamage);
    schema.Optional("FireDamage", &PlayerEffectManager::FireDamage);
}

void PlayerEffectManager::OnCreate() {
    // The manager of a scene that is being unloaded gives way to the new one.
    if (!instance_ || instance_->Owner().GetScene().Unloading()) instance_ = this;
}

void PlayerEffectManager::Start() {
    // Takes the slot if its holder has gone since OnCreate left it alone.
    if (!instance_) instance_ = this;
    StartRoutine(Bleeding());
}

void PlayerEffectManager::OnDestroy() {
    // A replaced manager that dies late must not clear its successor's slot.
    if (instance_.Get() == this) instance_.Reset();
}

engine::Routine PlayerEffectManager::Bleeding() {
    while (true) {
        BleedTick();
        co_await engine::Seconds(bleedPeriod);
    }
}

void PlayerEffectManager::BleedTick() {
    // Only the sign counts: 1 and 5 both cost 10 health a tick.
    if (BleedDamage <= 0) return;
    Character* character = PlayerFactory::LocalCharacter();
    if (!character) return;
    if (PlayerStats* stats = character->Stats()) stats->TakeDamage(bleedTickDamage);
    if (auto* effects = character->Owner().GetComponentInChildren<CharacterEffects>(true)) effects->PlayBleed();
}

}  // namespace greyfen
