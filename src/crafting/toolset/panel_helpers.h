#pragma once

#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"

#include <memory>
#include <string>

namespace greyfen {

class BaseItemSlot;
class CharacterInventory;
class InventorySystemController;
class Item;

/// The local character's inventory controller, or nullptr.
InventorySystemController* LocalInventoryController();
/// The local character's bag, or nullptr.
CharacterInventory* LocalBag();

/// The popup that says the bag has no room.
void ShowNoFreeSpace();

/// Puts the item with the amount into the local character's bag, all of it or nothing. On failure nothing
/// changes and, when `tell` is set, the no-free-space popup shows. True when it went in.
bool PutIntoBag(std::shared_ptr<Item> item, int amount, bool tell = true);

/// Moves a cell's whole stack into the bag and empties the cell; when the bag has no room for all of it, the
/// stack stays in the cell and, when `tell` is set, the no-free-space popup shows. True when the cell was
/// emptied (an empty cell counts as given back).
bool GiveBackToBag(BaseItemSlot& cell, bool tell = true);

/// Sets the text of a label the window may lack.
inline void SetText(const engine::Ref<engine::UiText>& text, std::string value) {
    if (engine::UiText* shown = text.Get()) shown->SetText(std::move(value));
}

/// Shows or hides an object the window may lack.
inline void ShowObject(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* live = object.Get(); live && live->ActiveSelf() != shown) live->SetActive(shown);
}

}  // namespace greyfen
