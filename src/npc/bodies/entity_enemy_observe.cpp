#include "npc/bodies/entity_enemy_observe.h"

#include "engine/scene/scene_object.h"
#include "npc/npc.h"
#include "player/combat/dummy.h"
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
    // A dead NPC holds no one hostile: its body neither aims nor keeps a target that others read.
    if (!candidate || !npc || npc->IsDead) return false;
    // The shooting-range target is the player's to practise on; no NPC fights a wooden post that never falls.
    if (dynamic_cast<const Dummy*>(candidate)) return false;
    const auto theirs = candidate->Fraction();
    const auto own = npc->Fraction();
    return theirs && own && own->IsEnemy(*theirs);
}

void EntityEnemyObserve::UpdateRange() {
    if (const StatsSystem::FormulaStat* sight = SightOf(humanoid.Get()))
        TargetsObserver<IEnemyTarget>::SetDefaultRadius(sight->Value());
}

}  // namespace greyfen
