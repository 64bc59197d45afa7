#include "player/death/player_death_links.h"

#include "player/death/player_death.h"

#include "inventory/inventory_system_controller.h"
#include "world/locations/scene_transaction.h"

namespace greyfen {

void PlayerDeath::Inject(engine::Container&) {}
void PlayerDeath::Init(DropManager*, InventorySystemController* isc, SceneTransaction* transaction) {
    inventorySystemController = isc;
    sceneTransaction = transaction;
    injected_ = true;
}
void PlayerDeath::DropIntoPile(std::shared_ptr<WearableItem>) {}

void CloseOpenContainer(UIGlobalController&) {}
void DropInventory(DropManager*, glm::vec2, InventorySystemController&, std::shared_ptr<WearableItem>) {}
void LeaveRoomForFirstLocation() {}
bool RewardedAdReady() { return false; }
void ShowRewardedAd() {}
void ListenToRewardedAds(const void*, std::function<void()>, bool) {}
void ReportAdRevive() {}

}  // namespace greyfen
