#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>

namespace greyfen {

class Character;
class CharacterInventory;
class Item;
class WeaponShoot;

/// The tool in the character's hands: a weapon, a detector or an item in use.
class ActiveTool : public engine::Component {
public:
    /// The character whose hands these are.
    engine::Ref<Character> character;
    /// The shooting of the weapon in the hands.
    engine::Ref<::greyfen::WeaponShoot> WeaponShoot;

    /// The active tool of the scene, or nullptr.
    static ActiveTool* Singleton();

    /// The item in the hands, or nullptr.
    const std::shared_ptr<Item>& GetItem() const { return item; }
    /// Takes the item into the hands; a tool remembers this active tool.
    void SetItem(std::shared_ptr<Item> value);
    /// Uses the tool in the hands: a weapon fires.
    void Use();
    /// The inventory of the character whose hands these are, or nullptr.
    CharacterInventory* GetCharacterInventory() const;

    static void Describe(engine::Schema<ActiveTool>& schema);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Item> item;
};

}  // namespace greyfen
