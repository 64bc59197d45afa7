#include "npc/bodies/entity_enemy_observe.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "npc/npc.h"
#include "player/combat/dummy.h"
#include "player/stats/base_stats.h"
#include "quests/fractions/fraction.h"

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

namespace greyfen {
namespace {

const StatsSystem::FormulaStat* SightOf(const NPC* npc) {
    const BaseStats* block = npc ? npc->stats.Get() : nullptr;
    return block ? block->SeeDistance() : nullptr;
}

/// Whether one faction holds another hostile, kept for the frame: a sight scan asks it of every unit it sees, and
/// the relations change only when they are loaded.
/// now is the frame under way, -1 without an engine.
bool IsEnemy(const Fraction& own, const Fraction& theirs, std::int64_t now) {
    struct Known {
        engine::HandleId own;
        engine::HandleId theirs;
        bool enemy;
    };
    thread_local std::vector<Known> known;
    thread_local std::int64_t frame = -1;
    if (now != frame || now < 0) {
        known.clear();
        frame = now;
    }
    for (const Known& entry : known)
        if (entry.own == own.Id() && entry.theirs == theirs.Id()) return entry.enemy;
    const bool enemy = own.IsEnemy(theirs);
    known.push_back({own.Id(), theirs.Id(), enemy});
    return enemy;
}

/// Whether the target is the shooting-range dummy, known by the target's class: a failed cast looks through the
/// whole class tree, and a sight scan asks it of every unit it meets, so the answer is kept for each class.
bool IsDummy(const IEnemyTarget& candidate) {
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(candidate);
    for (const auto& [seen, dummy] : known)
        if (seen == type) return dummy;
    const bool dummy = dynamic_cast<const Dummy*>(&candidate) != nullptr;
    known.emplace_back(type, dummy);
    return dummy;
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

EntityEnemyObserve::Judge EntityEnemyObserve::JudgeNow() const {
    Judge judge;
    // A dead NPC holds no one hostile: its body neither aims nor keeps a target that others read.
    if (const NPC* npc = humanoid.Get(); npc && !npc->IsDead) judge.own = npc->Fraction();
    judge.frame = engine::Engine::Exists() ? engine::Engine::Current().GetTime().frameCount : -1;
    return judge;
}

bool EntityEnemyObserve::Judges(Judge& judge, IEnemyTarget* candidate) {
    if (!candidate || !judge.own) return false;
    // The shooting-range target is the player's to practise on; no NPC fights a wooden post that never falls.
    if (IsDummy(*candidate)) return false;
    const auto& theirs = candidate->Fraction();
    if (!theirs) return false;
    for (int i = 0; i < judge.metCount; ++i)
        if (judge.met[i].theirs == theirs.get()) return judge.met[i].enemy;
    const bool enemy = IsEnemy(*judge.own, *theirs, judge.frame);
    if (judge.metCount < Judge::kMet) judge.met[judge.metCount++] = {theirs.get(), enemy};
    return enemy;
}

bool EntityEnemyObserve::IsCorrectTarget(IEnemyTarget* candidate) {
    if (scan_.scanning) return Judges(scan_, candidate);  // no copy of the scan's judge for each candidate
    Judge judge = JudgeNow();
    return Judges(judge, candidate);
}

bool EntityEnemyObserve::RefusesEveryOf(const Fraction* faction) {
    // What Judges refuses of every unit of the faction, in the search under way.
    if (!scan_.scanning) return false;
    return !scan_.own || !faction || !IsEnemy(*scan_.own, *faction, scan_.frame);
}

bool EntityEnemyObserve::BeginScan() {
    // Nothing that a scan runs changes the NPC, its life or its faction.
    scan_ = JudgeNow();
    if (!scan_.own && !Destroying() && !Owner().Destroying()) {
        scan_ = {};
        return false;
    }
    scan_.scanning = true;
    return true;
}

const std::vector<engine::Ref<IEnemyTarget>>& EntityEnemyObserve::GetTargetsInRadius() {
    if (!BeginScan()) {
        targetsInRadius.clear();
        return targetsInRadius;
    }
    const EndScan end{scan_};
    return TargetsObserver<IEnemyTarget>::GetTargetsInRadius();
}

IEnemyTarget* EntityEnemyObserve::ChooseTarget() {
    if (Destroying() || Owner().Destroying() || !BeginScan()) return nullptr;
    const EndScan end{scan_};
    return NearestInRadius(DefaultRadius() * (IsAmplified() ? 5.0f : 1.0f), true);
}

void EntityEnemyObserve::UpdateRange() {
    if (const StatsSystem::FormulaStat* sight = SightOf(humanoid.Get()))
        TargetsObserver<IEnemyTarget>::SetDefaultRadius(sight->Value());
}

}  // namespace greyfen
