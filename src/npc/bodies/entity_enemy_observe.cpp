#include "npc/bodies/entity_enemy_observe.h"

#include "engine/scene/scene_object.h"
#include "npc/npc.h"
#include "player/stats/base_stats.h"
#include "quests/fractions/fraction.h"

namespace greyfen {
namespace {

const StatsSystem::FormulaStat* SightOf(const NPC* npc) {
    const BaseStats* block = npc ? npc->stats.Get() : nullptr;
    return block ? block->SeeDistance() : nullptr;
}

}  // namespace

void EntityEnemyObserve::Describe(engine::Schema<EntityEnemyObserve>& schema) {
    schema.Inherit<TargetsObserver<IEnemyTarget>>();
    schema.Optional("humanoid", &EntityEnemyObserve::humanoid);
}

float EntityEnemyObserve::DefaultRadius() const {
    const StatsSystem::FormulaStat* sight = SightOf(humanoid.Get());
    return sight ? sight->Value() : 0.0f;
}

bool EntityEnemyObserve::IsCorrectTarget(IEnemyTarget* candidate) {
    const NPC* npc = humanoid.Get();
    if (!candidate || !npc) return false;
    const auto theirs = candidate->Fraction();
    const auto own = npc->Fraction();
    return theirs && own && own->IsEnemy(*theirs);
}

void EntityEnemyObserve::UpdateRange() {
    if (const StatsSystem::FormulaStat* sight = SightOf(humanoid.Get()))
        TargetsObserver<IEnemyTarget>::SetDefaultRadius(sight->Value());
}

}  // namespace greyfen
