/*
 * Makes the quest giver at the spot's position on start; a failure is logged and does not leave
 * Start.
 */
#include "quests/givers/quest_giver_spot.h"

#include "engine/assets/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/services/random.h"

#include <exception>

namespace greyfen {

void QuestGiverSpot::Start() {
    // Must stand before the creation, so that its random draws fall within this scope.
    engine::Random::Scope dressing(engine::Random::Dressing());
    try {
        engine::Instantiate(giver, Owner(), Owner().Position());
    } catch (const std::exception& fault) {
        engine::Log::Error("[QuestGiverSpot] the quest giver \"{}\" cannot be made: {}", giver, fault.what());
    }
}

}  // namespace greyfen
