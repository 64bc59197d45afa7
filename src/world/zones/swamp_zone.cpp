/*
 * Adds a speed modifier to the driven character on entering and takes it off on leaving. Both
 * callbacks pass over a character without stats or move speed, and a zone without a modifier.
 */
#include "world/zones/swamp_zone.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "model/stats/formula_stat.h"
#include "player/character/character.h"
#include "player/stats/player_stats.h"
#include "world/zones/zone_character.h"

namespace greyfen {

void SwampZone::Describe(engine::Schema<SwampZone>& schema) {
    schema.Optional("swampSpeedModifier", &SwampZone::swampSpeedModifier);
}

void SwampZone::Start() { StartTask(Restart()); }

engine::Task<> SwampZone::Restart() {
    // This switches the whole object, so its other components are off for the wait as well.
    Owner().SetActive(false);
    co_await engine::Milliseconds(kRestartMilliseconds);
    Owner().SetActive(true);
}

void SwampZone::OnTriggerEnter(engine::Collider& other) {
    Character* character = OwnedCharacterOf(other);
    PlayerStats* stats = character ? character->Stats() : nullptr;
    if (!stats || !stats->MoveSpeed() || !swampSpeedModifier) return;
    stats->MoveSpeed()->AddModifier(swampSpeedModifier);
}

void SwampZone::OnTriggerExit(engine::Collider& other) {
    Character* character = OwnedCharacterOf(other);
    PlayerStats* stats = character ? character->Stats() : nullptr;
    if (!stats || !stats->MoveSpeed() || !swampSpeedModifier) return;
    engine::Log::Debug("speed slow removed");
    // This has to be the modifier that was added, so the field must not be swapped while a
    // character is inside.
    stats->MoveSpeed()->RemoveModifier(*swampSpeedModifier);
}

}  // namespace greyfen
