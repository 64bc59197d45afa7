#pragma once

#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "player/weapon_views/weapon_controller.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class NetworkView;
class SceneObject;
struct CallInfo;
struct Template;
}  // namespace engine

namespace greyfen {

class Character;
class Item;
class Weapon;

/// The weapon object in a player character's hands, kept the same on every client of a room: the owner's
/// swaps and its showing or hiding of the object reach the others, and later joiners, as buffered calls that
/// are applied in the order they were sent.
class PlayerWeaponController : public WeaponController {
public:
    /// The muzzle flash, moved to the muzzle of every new weapon object.
    engine::Ref<engine::SceneObject> muzzleFlash;
    /// Every rig template of the hands, loaded when the controller is made.
    std::vector<std::shared_ptr<const engine::Template>> weaponPrefabs;
    /// The character's network view (found above the controller when not authored).
    engine::Ref<engine::NetworkView> netView;
    engine::Ref<Character> player;

    /// Puts a rig into the hands for a weapon item, with the item's sight and launcher pictures; in a room the
    /// owner then tells every client, buffered.
    void SwapCurrentWeapon(const std::shared_ptr<const engine::Template>& weapon, std::shared_ptr<Item> weaponItem);
    /// Remote call of the character's owner: the rig by its ID, the sight's item id ("" for none) and whether a
    /// launcher is mounted (the rig's own launcher picture then stays).
    void UpdateWeaponRPC(const std::string& Id, const std::string& sightId, bool hasLauncher,
                         const engine::CallInfo& info);
    /// Offline shows or hides the weapon object at once; in a room only the owner does, through every client.
    void TogglePrefabOnline(bool isActive);
    /// Remote call of the character's owner: shows or hides the weapon object.
    void TogglePrefabRpc(bool isActive, const engine::CallInfo& info);

    bool PrefabShown() const { return WeaponObjectShown(); }
    /// The weapon item last swapped into the hands on this client.
    const std::shared_ptr<Item>& CurrentItem() const { return currentItem; }

    static void Describe(engine::Schema<PlayerWeaponController>& schema);

protected:
    void OnCreate() override;
    void Start() override;
    void OnWeaponReplaced(::greyfen::WeaponPrefab& rig) override;

private:
    bool Online() const;
    bool Owns() const;
    void LoadTemplates();

    std::shared_ptr<Item> currentItem;
    bool loaded = false;
};

}  // namespace greyfen
