#pragma once

#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "player/weapon_views/weapon_controller.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class NetworkView;
class SpriteRenderer;
struct CallInfo;
struct Template;
}  // namespace engine

namespace greyfen {

class Weapon;

/// The weapon in an armed bot's hands. Online the master chooses it and tells every client, also those who
/// join later; the other clients show what it says.
class BotWeaponController : public WeaponController {
public:
    static void Describe(engine::Schema<BotWeaponController>& schema);

    engine::Ref<engine::SceneObject> muzzleFlash;
    engine::Ref<engine::SpriteRenderer> weaponSpriteRenderer;
    /// The rigs of the hands, loaded when the controller is made.
    std::vector<std::shared_ptr<const engine::Template>> weaponPrefabs;
    engine::Ref<engine::NetworkView> view;

    /// Puts the rig into the hands with the sight and launcher of the weapon item; online only the master
    /// does, and tells the others.
    void SwapCurrentWeapon(const std::shared_ptr<const engine::Template>& weapon, const Weapon* weaponItem);
    /// "UpdateWeaponRPC": the rig of that id, with or without its sight and launcher pictures.
    void UpdateWeaponRPC(const std::string& Id, bool hasSight, bool hasLauncher, const engine::CallInfo& info);
    /// Empties the hands (the weapon was taken from the body).
    void RemoveWeapon();

    /// The rig of a weapon by its item name; none without one.
    std::shared_ptr<const engine::Template> FindRig(std::string_view itemName) const;
    /// The weapon that a rig shows; none when it cannot be read.
    std::shared_ptr<const Weapon> RigWeapon(const engine::Template& rig) const;
    /// The weapon of the rig now in the hands, or none.
    const Weapon* HeldWeapon() const;

protected:
    void OnCreate() override;
    void OnWeaponReplaced(::greyfen::WeaponPrefab& rig) override;
};

}  // namespace greyfen
