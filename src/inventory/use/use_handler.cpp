/*
 * Runs the use of an item as a routine and spaces uses out through canUse, which HandleUse lowers
 * for the rest and OnDisable raises again.
 */
#include "inventory/use/use_handler.h"

#include "core/sound/sound_manager.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/usable_item.h"

namespace greyfen {

void UseHandler::Describe(engine::Schema<UseHandler>&) {}

void UseHandler::OnCreate() { singleton_ = this; }

void UseHandler::OnDisable() {
    // The rest ends with the routine that counts it: a hidden handler is ready again when shown.
    canUse = true;
}

// A newer handler may have taken the singleton over, and it must not be cleared then.
void UseHandler::OnDestroy() {
    if (singleton_.Get() == this) singleton_.Reset();
}

void UseHandler::StartUseRoutine(std::shared_ptr<UsableItem> item, InventorySystemController& controller) {
    StartRoutine(HandleUse(std::move(item), &controller));
}

engine::Routine UseHandler::HandleUse(std::shared_ptr<UsableItem> item,
                                      engine::Ref<InventorySystemController> controller) {
    // A request made during the rest is dropped, not queued.
    if (!canUse || !item) co_return;
    if (InventorySystemController* user = controller.Get()) item->Use(*user);
    SoundManager::PlaySound(item->UseSound);
    canUse = false;
    co_await engine::Seconds(kRest);
    canUse = true;
    co_await engine::NextFrame();
}

}  // namespace greyfen
