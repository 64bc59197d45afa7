/*
 * Hands a scene-placed NPC its services in two steps and, separately, tracks whether a unit has a
 * target. Inject resolves the services and Init stores them; Start then finds the NPC on the same
 * object and passes them on, so injection has to come first.
 */
#include "npc/bodies/npc_markers.h"

#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/drops/drop_manager.h"
#include "inventory/inventory_system_controller.h"
#include "npc/npc.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/units/scene_units.h"

namespace greyfen {

void InitLocalNPC::Inject(engine::Container& container) {
    // A service that the container lacks is passed on as null.
    DropManager* drops = container.TryResolve<DropManager>();
    Init(drops, container.TryResolve<StashUI>(), drops, container.TryResolve<InventorySystemController>(),
         container.TryResolve<::greyfen::UIGlobalController>(), container.TryResolve<SceneUnits>());
}

void InitLocalNPC::Init(DropManager*, StashUI* stash, DropManager* drops, InventorySystemController* inventory,
                        ::greyfen::UIGlobalController* ui, SceneUnits* units) {
    dropManager = drops;
    stashUI = stash;
    isc = inventory;
    // The member hides the type of the same name inside the class, hence the qualified
    // ::greyfen::UIGlobalController in the signature.
    UIGlobalController = ui;
    sceneunits = units;
}

void InitLocalNPC::Start() {
    npc = Owner().GetComponent<NPC>();
    if (NPC* unit = npc.Get())
        unit->Initialize(dropManager.Get(), stashUI.Get(), isc.Get(), UIGlobalController.Get(), sceneunits.Get(),
                         nullptr);
}

void EntityActivationTracker::Describe(engine::Schema<EntityActivationTracker>& schema) {
    schema.Optional("entity", &EntityActivationTracker::entity);
    schema.Optional("observe", &EntityActivationTracker::observe);
}

void EntityActivationTracker::FixedUpdate() {
    const auto* observer = observe.Get();
    // Recomputed from scratch each step, and false without an observer.
    IsSendingData = observer && observer->CurrentTarget();
}

}  // namespace greyfen
