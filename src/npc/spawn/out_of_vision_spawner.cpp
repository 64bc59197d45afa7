#include "npc/spawn/out_of_vision_spawner.h"

#include "engine/assets/instantiate.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "player/character/character.h"

namespace greyfen {

void OutOfVisionSpawner::Describe(engine::Schema<OutOfVisionSpawner>& schema) {
    schema.Optional("objectToSpawn", &OutOfVisionSpawner::objectToSpawn);
}

void OutOfVisionSpawner::OnTriggerEnter(engine::Collider& other) {
    if (isAlreadyTriggered) return;
    // A creature or anything else passing through first leaves the one shot for a character.
    const Character* character = other.Owner().GetComponentInParent<Character>();
    if (!character) return;
    isAlreadyTriggered = true;
    if (!objectToSpawn.empty()) {
        spawnPosition = character->Owner().Position() + kOffset;
        engine::Instantiate(objectToSpawn, Owner().GetScene(), spawnPosition);
    }
    Owner().Destroy();
}

}  // namespace greyfen
