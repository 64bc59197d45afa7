#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <vector>

namespace engine {
class Container;
}

namespace greyfen {

class Entity;

/// The registry of the live units of a game scene, in the order they joined, without duplicates.
class SceneUnits final : public engine::Component {
public:
    static void Describe(engine::Schema<SceneUnits>&) {}

    /// The scene's registry, or nullptr.
    static SceneUnits* Instance() { return instance_.Get(); }
    /// Forgets the instance (tests).
    static void ResetInstance() { instance_.Reset(); }

    /// The injection point: makes this the instance.
    void Init();

    /// Nothing when the unit is listed; else appends it, follows its death and raises OnAdd.
    void AddUnit(Entity* unit);
    /// Nothing when it is not listed; else removes it, stops following its death and raises OnRemoved.
    void RemoveUnit(Entity* unit);
    /// A unit whose death is followed leaves when it dies.
    void OnUnitDead(Entity* entity);

    /// The live list itself; a unit destroyed without leaving reads as empty.
    const std::vector<engine::Ref<Entity>>& Units() const { return _units; }
    bool Contains(const Entity* unit) const;

    engine::Event<Entity*> OnAdd;
    engine::Event<Entity*> OnRemoved;

protected:
    void Inject(engine::Container& container) override;
    /// Lists every unit already present in the loaded scenes; their deaths are not followed.
    void OnCreate() override;

private:
    std::vector<engine::Ref<Entity>> _units;
    static inline engine::Ref<SceneUnits> instance_;
};

}  // namespace greyfen
