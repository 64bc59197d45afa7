#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <memory>

namespace greyfen {

class InventorySystemController;
class UsableItem;

/// Uses consumables from the inventory at most once every 4 seconds (the tooltip's use button). One per
/// scene: every new handler takes over Singleton().
class UseHandler : public engine::Component {
public:
    static void Describe(engine::Schema<UseHandler>& schema);

    static UseHandler* Singleton() { return singleton_.Get(); }

    /// Ready to use an item; false for the 4 s after a use.
    bool canUse = true;

    /// Uses the item with the controller, plays its use sound and rests 4 s; does nothing while resting.
    engine::Routine HandleUse(std::shared_ptr<UsableItem> item, engine::Ref<InventorySystemController> controller);
    /// Starts HandleUse on this handler.
    void StartUseRoutine(std::shared_ptr<UsableItem> item, InventorySystemController& controller);

    /// Seconds between two uses.
    static constexpr double kRest = 4;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<UseHandler> singleton_;
};

}  // namespace greyfen
