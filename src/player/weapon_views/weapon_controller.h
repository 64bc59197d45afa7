#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetStore;
class SceneObject;
struct Sprite;
struct Template;
}  // namespace engine

namespace greyfen {

class Weapon;
class WeaponPrefab;

/// The weapon object that a figure holds: an instance of a weapon rig template, a child of this controller.
/// Replacing it makes the new rig where the old object stood and destroys the old one.
class WeaponController : public engine::Component {
public:
    /// Where the rig templates of the hands are found.
    static constexpr std::string_view kWeaponPrefabsFolder = "templates/weapons";

    /// The rig of the weapon object in the hands; none while the hands hold the figure's authored placeholder.
    engine::Ref<::greyfen::WeaponPrefab> WeaponPrefab;
    /// The weapon object now in the hands: the authored placeholder at first, then the last rig made.
    engine::Ref<engine::SceneObject> weaponObject;

    /// Shows or hides the weapon object; hiding keeps it.
    void ShowWeaponObject(bool shown);
    bool WeaponObjectShown() const;
    /// Shows or hides the rig's pictures only (while an item is used), keeping the object as it is.
    void SetSpritesShown(bool shown);

    /// Every rig template of a folder, in the folder's order; a template that cannot be read is logged and left
    /// out.
    static std::vector<std::shared_ptr<const engine::Template>> LoadWeaponPrefabs(
        engine::AssetStore& assets, std::string_view folder = kWeaponPrefabsFolder);
    /// The first template whose rig has this ID, or whose weapon has this itemName; none when there is none.
    static std::shared_ptr<const engine::Template> FindById(
        const std::vector<std::shared_ptr<const engine::Template>>& templates, std::string_view id);
    static std::shared_ptr<const engine::Template> FindByWeaponName(
        const std::vector<std::shared_ptr<const engine::Template>>& templates, std::string_view itemName,
        engine::AssetStore* assets);

    static void Describe(engine::Schema<WeaponController>& schema);

protected:
    /// Makes the template's rig in the hands, where the weapon object there stood, and destroys that object;
    /// the rig, or none when the template holds no rig (the old object then stays).
    ::greyfen::WeaponPrefab* ReplaceWeaponObject(const engine::Template& rig);
    /// Called after every replacement.
    virtual void OnWeaponReplaced(::greyfen::WeaponPrefab&) {}

    void Inject(engine::Container& context) override;
    void OnCreate() override;

    engine::AssetStore* assets = nullptr;
};

/// The module pictures that a weapon shows on its rig: its sight's and its launcher's, each none when absent.
std::shared_ptr<const engine::Sprite> SightPictureOf(const Weapon& weapon);
std::shared_ptr<const engine::Sprite> LauncherPictureOf(const Weapon& weapon);

}  // namespace greyfen
