/*
 * Keeps one list of units and tells listeners when it changes. Joining also subscribes to the
 * unit's death, so a death ends in the same removal as an explicit leave. Units found at creation
 * go straight into the list, without that subscription and without OnAdd.
 */
#include "world/units/scene_units.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/injection.h"
#include "world/units/entity.h"

#include <algorithm>

namespace greyfen {

void SceneUnits::Inject(engine::Container&) { Init(); }

void SceneUnits::Init() { instance_ = this; }

void SceneUnits::OnCreate() {
    if (!engine::Engine::Exists()) return;
    for (Entity* unit : engine::Engine::Current().Scenes().FindComponents<Entity>(true))
        if (!Contains(unit)) _units.emplace_back(unit);
}

bool SceneUnits::Contains(const Entity* unit) const {
    return std::any_of(_units.begin(), _units.end(),
                       [unit](const engine::Ref<Entity>& listed) { return listed.Get() == unit; });
}

void SceneUnits::AddUnit(Entity* unit) {
    if (!unit || Contains(unit)) return;
    // Clearing dead entries here keeps them from piling up; until the next join they can remain in
    // the list.
    std::erase_if(_units, [](const engine::Ref<Entity>& entry) { return !entry; });  // destroyed without leaving
    _units.emplace_back(unit);
    unit->OnDead.Add(this, &SceneUnits::OnUnitDead);
    OnAdd.Raise(unit);
}

void SceneUnits::RemoveUnit(Entity* unit) {
    if (!unit) return;
    auto listed = std::find_if(_units.begin(), _units.end(),
                               [unit](const engine::Ref<Entity>& entry) { return entry.Get() == unit; });
    if (listed == _units.end()) return;
    // Erased before the event is raised, so listeners of OnRemoved already see the list without
    // the unit.
    _units.erase(listed);
    unit->OnDead.Remove(this, &SceneUnits::OnUnitDead);
    OnRemoved.Raise(unit);
}

void SceneUnits::OnUnitDead(Entity* entity) { RemoveUnit(entity); }

}  // namespace greyfen
