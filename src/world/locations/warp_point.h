#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "world/locations/passage.h"

#include <string>
#include <string_view>

namespace greyfen {

class InventorySystemController;
class SceneTransaction;

/// A passage at a sector's edge that leads to the neighbouring sector, offline only: using it saves the
/// character, makes the target location current and changes the scene; the character then stands at the warp
/// point of the new sector that leads back. It is ready 3 s after it started; in a room it removes itself then.
class WarpPoint final : public engine::Component, public Passage<WarpPoint> {
public:
    static void Describe(engine::Schema<WarpPoint>& schema) {
        schema.Required("moveToSceneName", &WarpPoint::moveToSceneName);
        schema.Optional("interactionType", &WarpPoint::interactionType);
        schema.Optional("interactionButtonSprite", &WarpPoint::interactIcon);
    }

    static constexpr float kReadySeconds = 3;

    /// The scene of the sector it leads to, "Sector14".
    std::string moveToSceneName;
    /// Set kReadySeconds after the start; until then a use does nothing.
    bool isReady = false;
    /// Set by the first use past the readiness test; a used warp point does nothing more.
    bool isAlreadyUsed = false;

    void Init(SceneTransaction* sceneTransaction, InventorySystemController* isc);

    /// The location key of a sector scene: "_" after its sixth letter ("Sector14" is "Sector_14").
    static std::string LocationKeyOf(std::string_view sceneName);

    // IInteractable
    void Use(Character* sender) override;

protected:
    void Inject(engine::Container& context) override;
    void Start() override;

private:
    engine::Routine BecomeReady();
    engine::Task<> Transition();

    engine::Ref<SceneTransaction> sceneTransaction_;
    engine::Ref<InventorySystemController> isc_;
};

/// A warp point's look: one authored factor, no behaviour.
class WarpPointAnimation final : public engine::Component {
public:
    static void Describe(engine::Schema<WarpPointAnimation>& schema) {
        schema.Optional("factor", &WarpPointAnimation::factor);
    }
    float factor = 1;
};

}  // namespace greyfen
