#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>

namespace engine {
class SceneObject;
struct Template;
}  // namespace engine

namespace greyfen {

class Item;

/// The weapon object in the character's hands: shown or hidden, and swapped for another weapon's object.
class PlayerWeaponController : public engine::Component {
public:
    /// The object that holds the weapon object; its own object when not authored.
    engine::Ref<engine::SceneObject> weaponHolder;

    /// Shows or hides the weapon object of the hands.
    void TogglePrefabOnline(bool shown);
    bool PrefabShown() const;
    /// Shows or hides the weapon object's drawing only (during a use), keeping it in the hands.
    void SetSpritesShown(bool shown);
    /// Puts a weapon template's object into the hands in place of the one there.
    void SwapCurrentWeapon(const std::shared_ptr<const engine::Template>& prefab, std::shared_ptr<Item> item);
    const std::shared_ptr<Item>& CurrentItem() const { return currentItem; }

    static void Describe(engine::Schema<PlayerWeaponController>& schema);

private:
    engine::SceneObject& Holder() const;

    engine::Ref<engine::SceneObject> current;
    std::shared_ptr<Item> currentItem;
};

}  // namespace greyfen
