#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <memory>

namespace greyfen {

class DropManager;
class InventorySystemController;
class UIGlobalController;
class WearableItem;

// What the death and its panel use of the containers, the drops, the exits and the advertisements.

/// Gives a container open in the container window its cells back.
void CloseOpenContainer(UIGlobalController& ui);
/// Puts the droppable inventory into a new pile at the position; a backpack that the full bag could not take
/// (already off, its modifiers removed) goes into the same pile.
void DropInventory(DropManager* dropManager, glm::vec2 position, InventorySystemController& isc,
                   std::shared_ptr<WearableItem> backpack);
/// Leaves the room on the way to the first location's scene.
void LeaveRoomForFirstLocation();

/// A rewarded advertisement is ready to show.
bool RewardedAdReady();
/// Asks for a rewarded advertisement.
void ShowRewardedAd();
/// Adds or removes the listener of completed rewarded advertisements; `key` identifies the listener.
void ListenToRewardedAds(const void* key, std::function<void()> listener, bool on);
/// Reports the analytics event of a revive for an advertisement.
void ReportAdRevive();

}  // namespace greyfen
