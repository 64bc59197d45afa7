#pragma once

#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "player/appearance/simple_customize.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class SceneObject;
struct CallInfo;
}  // namespace engine

namespace greyfen {

class BotWeaponController;
class Item;
class NPCEquipment;
class Weapon;
class WearableItem;

/// The doll of an NPC: dressed from its equipment or its preset, with a random idle pose and, when asked, a
/// random base skin that the room's master chooses for everyone.
class NPCCustomize : public SimpleCustomize {
public:
    engine::Ref<NPCEquipment> npcEquipment;
    engine::Ref<engine::Animator> animator;
    std::shared_ptr<WearableItem> chestArmor;
    std::shared_ptr<WearableItem> headArmor;
    std::shared_ptr<WearableItem> legArmor;
    std::shared_ptr<WearableItem> backpackArmor;
    std::shared_ptr<Weapon> weapon;
    /// The weapon object in an armed bot's hands (authored, optional); without it, the one among the doll's
    /// children.
    engine::Ref<BotWeaponController> botWeaponController;
    engine::Ref<engine::SceneObject> bloodPuddle;
    std::vector<int> availableAnimations{0, 1, 2, 3};
    bool isRandomSkin = false;

    /// Dresses a random NPC from the items it carries.
    void UpdateEquipment();
    /// Dresses a preset NPC.
    void SetEquipment();
    /// Dresses again from the equipment's items after its loot changed; kinds no longer carried are cleared.
    void UpdateNPCEquipment(const std::vector<std::shared_ptr<Item>>& npcItems);
    void HandleIdleAnimations();
    void RandomizeSkin();
    /// Remote call of the room's master: the four base-skin indexes.
    void RandomizeSkinRPC(int headId, int bodyId, int handId, int legId, const engine::CallInfo& info);
    void ToggleBloodPuddle(bool blood);

    /// The "handsCountOnWeapon" of a weapon: 0 none, 1 additive, 2 main, 3 main melee, 4 additive melee.
    static int HandsCount(const Weapon* weapon);

    static void Describe(engine::Schema<NPCCustomize>& schema);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    bool FromMaster(const engine::CallInfo& info) const;
    /// The authored bot hands, else those among the doll's children; nullptr for an unarmed doll.
    BotWeaponController* BotHands() const;
    void ApplySkin(int headId, int bodyId, int handId, int legId);
};

}  // namespace greyfen
