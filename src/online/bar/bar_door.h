#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "world/targets/plain_interactable.h"

#include <string>

namespace greyfen {

class InventorySystemController;
class SceneTransaction;

/// What the bar's entrance and exit share: a door of the interaction system that leads to another scene,
/// offline, after saving. Priority 10, always alive and targeted, at the door's position, with its own icon.
class BarDoor : public engine::Component, public PlainInteractable<BarDoor> {
public:
    /// The scene the door leads to.
    std::string moveToSceneName;
    /// Set once the door's first seconds have passed; until then a use does nothing.
    bool isReady = false;

    void Init(SceneTransaction* sceneTransaction, InventorySystemController* inventorySystemController);

    bool IsTargeted() const override { return true; }
    int Priority() const override { return 10; }
    std::string Tag() const override { return "Interaction"; }

protected:
    template <class T>
    static void DescribeDoor(engine::Schema<T>& schema) {
        schema.Optional("interactionType", &T::interactionType);
        schema.Optional("interactionButtonSprite", &T::interactIcon);
        schema.Optional("moveToSceneName", &T::moveToSceneName);
    }

    void Inject(engine::Container& context) override;
    /// Waits that long, then sets isReady.
    engine::Routine BecomeReady(float seconds);
    /// Saves the items, leaves any room, makes the location of that key current, saves the stats, loads the
    /// door's scene and hides the door.
    engine::Task<> Transition(std::string locationKey);

    engine::Ref<SceneTransaction> _sceneTransaction;
    engine::Ref<InventorySystemController> isc;
};

}  // namespace greyfen
