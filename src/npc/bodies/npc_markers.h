#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "player/targets/targets_observer.h"
#include "world/targets/i_enemy_target.h"

namespace engine {
class Container;
}

namespace greyfen {

class DropManager;
class Entity;
class InventorySystemController;
class NPC;
class SceneUnits;
class StashUI;
class UIGlobalController;

/// Sets up an NPC placed in a scene, which no factory makes: its services, and no spawn zone.
class InitLocalNPC final : public engine::Component {
public:
    static void Describe(engine::Schema<InitLocalNPC>&) {}

    engine::Ref<NPC> npc;
    engine::Ref<DropManager> dropManager;
    engine::Ref<StashUI> stashUI;
    engine::Ref<InventorySystemController> isc;
    engine::Ref<::greyfen::UIGlobalController> UIGlobalController;
    engine::Ref<SceneUnits> sceneunits;

    /// The injection point. The scene has one drop service; it comes first and third, and the third is used.
    void Init(DropManager* unusedDrops, StashUI* stash, DropManager* drops, InventorySystemController* inventory,
              ::greyfen::UIGlobalController* ui, SceneUnits* units);

protected:
    void Inject(engine::Container& container) override;
    void Start() override;
};

/// Tells whether its unit's observer has a target at present, each physics step.
class EntityActivationTracker final : public engine::Component {
public:
    static void Describe(engine::Schema<EntityActivationTracker>& schema);

    engine::Ref<Entity> entity;
    engine::Ref<TargetsObserver<IEnemyTarget>> observe;
    bool IsSendingData = false;

protected:
    void FixedUpdate() override;
};

/// Marks a stalker of a camp; it has no behaviour of its own.
class StalkerNPC final : public engine::Component {
public:
    static void Describe(engine::Schema<StalkerNPC>&) {}
};

}  // namespace greyfen
