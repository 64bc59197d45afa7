#pragma once

#include "core/pools/object_pool.h"
#include "core/pools/pool_settings.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "ui/labels/entity_info_label.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Container;
}  // namespace engine

namespace greyfen {

class Entity;
class SceneUnits;

/// The pool of overhead labels.
class UnitsObjectPool : public ObjectPool<EntityInfoLabel> {
public:
    static void Describe(engine::Schema<UnitsObjectPool>&) {}
};

/// Hands a pooled label to every unit that joins the scene's registry and takes it back when the unit goes.
class InfoLabelsManager : public engine::Component {
public:
    static void Describe(engine::Schema<InfoLabelsManager>& schema);

    /// The injection point: makes the pool and follows the registry's arrivals and departures.
    void Init(SceneUnits* sceneUnits, engine::Container& container);
    void OnAdd(Entity* unit);
    void OnRemoved(Entity* unit);

    /// The label of a unit, or nullptr.
    EntityInfoLabel* LabelOf(Entity* unit) const;
    /// Whether the unit shows its own name or level over it (an NPC's template label), so that it gets none.
    static bool CarriesOwnLabel(const Entity& unit);
    std::size_t LabelCount() const { return entityLabels.size(); }

    glm::vec2 offset{0, 3};
    /// Template path of one label; its root holds an EntityInfoLabel.
    std::string labelTemplate;
    /// The pool's settings, made from the authored capacities when the manager is injected.
    PoolSettings _pool{16, 16};

    /// Where a trader's label sits, whatever the offset.
    static constexpr glm::vec2 kTraderOffset{0, 3};
    static constexpr float kLabelScale = 0.6f;

protected:
    void Inject(engine::Container& container) override;
    void OnDestroy() override;

private:
    int poolCapacity_ = 32;
    int poolDefaultCapacity_ = 16;
    engine::Ref<UnitsObjectPool> _uis;
    engine::Ref<SceneUnits> _units;
    static std::uint64_t Key(engine::HandleId id) { return (std::uint64_t{id.index} << 32) | id.version; }

    std::map<std::uint64_t, engine::Ref<EntityInfoLabel>> entityLabels;
};

}  // namespace greyfen
