#include "quests/fractions/reputation_container.h"

#include "engine/scene/scene_object.h"
#include "player/stats/player_stats.h"

#include <algorithm>

namespace greyfen {

void ReputationContainer::Use(Character* sender) {
    (void)sender;
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    // Straight into the entries: no limit, no change event and no save of its own.
    for (auto& entry : stats->playerFractionRelations)
        if (std::find(std::begin(kRaisedFractions), std::end(kRaisedFractions), entry.FractionName) !=
            std::end(kRaisedFractions))
            entry.FractionReputation += 1;
}

glm::vec2 ReputationContainer::GetPosition() const { return Owner().Position(); }

}  // namespace greyfen
