#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class SpriteRenderer;
struct Template;
}  // namespace engine

namespace greyfen {

class Weapon;

/// The rig of one weapon: its picture with the places of its sight and launcher, and the point of its muzzle.
/// The hands show one (a weapon object), and the icon maker draws another to make the weapon's icon.
class WeaponPrefab : public engine::Component {
public:
    /// The weapon's id; the weapon objects are picked by it, and it is what travels to the other players.
    std::string ID;
    /// The weapon template that the rig shows; its itemName names the icon rigs.
    std::shared_ptr<const ::greyfen::Weapon> Weapon;
    engine::Ref<engine::SpriteRenderer> WeaponSprite;
    engine::Ref<engine::SpriteRenderer> SightSprite;
    engine::Ref<engine::SpriteRenderer> LauncherSprite;
    /// Where the muzzle flash stands.
    engine::Ref<engine::SceneObject> MuzzleFlashPosition;
    /// The pictures shown when the rig started: weapon, sight and launcher, those that are set.
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;

    /// Switches the weapon, sight and launcher pictures off (while the character uses an item) and on again.
    void DisableSprite();
    void EnableSprite();

    /// The weapon's picture on its place, or a module's (none clears it).
    void ShowSight(std::shared_ptr<const engine::Sprite> sprite);
    void ShowLauncher(std::shared_ptr<const engine::Sprite> sprite);

    /// What a rig template says of itself without being made: its ID and the asset path of its weapon (empty
    /// when the template holds no rig).
    static std::string TemplateId(const engine::Template& rig);
    static std::string TemplateWeaponPath(const engine::Template& rig);

    static void Describe(engine::Schema<WeaponPrefab>& schema);

protected:
    void OnEnable() override;
    void Start() override;
};

}  // namespace greyfen
