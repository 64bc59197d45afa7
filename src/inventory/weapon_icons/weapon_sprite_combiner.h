#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetStore;
class Camera;
class OffscreenPicture;
class RenderSystem;
class SceneObject;
class SpriteRenderer;
struct Sprite;
struct Template;
}  // namespace engine

namespace greyfen {

class BaseItemSlot;
class Weapon;
class WeaponPrefab;

/// Makes the icon of a weapon with the modules it carries: the weapon's icon rig, with its sight and launcher
/// pictures, is drawn by one of three framing cameras into a picture on the processor, offscreen and without a
/// window, so that the icon has its pixels in memory and can go into a save. It lives for the whole run;
/// requests are served one after another, and a slot is refreshed only while it still holds the weapon.
class WeaponSpriteCombiner : public engine::Component {
public:
    /// Where the icon rig templates are found.
    static constexpr std::string_view kIconPrefabsFolder = "templates/weapons/icons";

    /// The first combiner made; a later one removes itself.
    static WeaponSpriteCombiner* Instance();

    /// The placeholder rig as authored, then the rig drawn last.
    engine::Ref<::greyfen::WeaponPrefab> WeaponPrefab;
    /// Shows the icon made last.
    engine::Ref<engine::SpriteRenderer> CombinedSprite;
    /// Where rigs stand to be drawn: the placeholder rig's place when the combiner was made.
    glm::vec2 position{0, 0};
    /// One hidden copy of every icon rig, by its weapon's itemName.
    std::map<std::string, engine::Ref<::greyfen::WeaponPrefab>, std::less<>> weaponsPrefabsPool;
    std::vector<std::shared_ptr<const engine::Template>> weaponsPrefabs;
    /// Cameras framing pictures 64, 80 and 112 pixels wide.
    engine::Ref<engine::Camera> cam64;
    engine::Ref<engine::Camera> cam80;
    engine::Ref<engine::Camera> cam112;
    glm::vec2 defaultCam64Position{0, 0};
    float defaultCam64SizeOrtSize = 0;
    glm::vec2 defaultCam80Position{0, 0};
    float defaultCam80SizeOrtSize = 0;
    glm::vec2 defaultCam112Position{0, 0};
    float defaultCam112SizeOrtSize = 0;

    /// Asks for a new icon of the weapon and returns at once; when it is made, the weapon takes it and the slot
    /// shows it if the slot still holds the weapon.
    void StartChangeIconRoutine(std::shared_ptr<Weapon> weapon, BaseItemSlot* itemSlot);
    /// The same request as a routine that ends when the icon is made.
    engine::Routine ChangeIconRoutine(std::shared_ptr<Weapon> weapon, BaseItemSlot* itemSlot);
    void StartChangeIconRoutineAtStart(std::shared_ptr<Weapon> weapon, BaseItemSlot* itemSlot);
    engine::Routine ChangeIconAtStartRoutine(std::shared_ptr<Weapon> weapon, BaseItemSlot* itemSlot);

    /// The weapon's icon rig from the pool, made ready with the weapon's module pictures and shown; none when
    /// the weapon has no icon rig.
    ::greyfen::WeaponPrefab* CreatePrefabByName(const Weapon& weapon);
    /// Draws a rig into the picture after the end of the frame and shows the icon made in CombinedSprite.
    engine::Routine CreateIcon(::greyfen::WeaponPrefab& rig);
    /// Requests waiting or under way.
    std::size_t PendingRequests() const { return queue.size(); }

    static void Describe(engine::Schema<WeaponSpriteCombiner>& schema);

    WeaponSpriteCombiner();
    ~WeaponSpriteCombiner() override;

protected:
    void Inject(engine::Container& context) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Request {
        std::shared_ptr<Weapon> weapon;
        engine::Ref<BaseItemSlot> slot;
        std::shared_ptr<bool> done;
    };

    std::shared_ptr<bool> Enqueue(std::shared_ptr<Weapon> weapon, BaseItemSlot* itemSlot);
    engine::Task<> Serve();
    engine::Camera* CameraFor(int width);
    void ResetCameras();

    engine::AssetStore* assets = nullptr;
    engine::RenderSystem* render = nullptr;
    std::unique_ptr<engine::OffscreenPicture> renderTexture;
    std::shared_ptr<const engine::Sprite> lastIcon;
    std::deque<Request> queue;
    bool serving = false;
};

}  // namespace greyfen
