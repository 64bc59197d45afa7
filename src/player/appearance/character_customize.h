#pragma once

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "player/appearance/simple_customize.h"

#include <memory>
#include <vector>

namespace engine {
class AssetStore;
struct Template;
}  // namespace engine

namespace greyfen {

class Character;
class CharacterEquipment;
class EquipmentSlot;
class PlayerFactory;

/// The doll of a player character: the doll of this player's character (and any doll of the window) follows the
/// local equipment (each slot on the body, the active slot in the hands), shares the base skin with the room,
/// and a copy of another player's character shows what that player wears.
class CharacterCustomize : public SimpleCustomize {
public:
    engine::Ref<CharacterEquipment> characterEquipment;
    engine::Ref<PlayerFactory> playerFactory;
    /// The weapon objects of the hands, by the weapon's name.
    std::vector<std::shared_ptr<const engine::Template>> weaponPrefabs;
    /// The doll started less than 1 s ago: equip sounds are silent.
    bool isStart = true;

    /// Where the weapon objects of the hands are found.
    static constexpr std::string_view kWeaponPrefabsFolder = "templates/weapons";

    /// Follows the equipment and the factory's characters.
    void Init(CharacterEquipment* equipment, PlayerFactory* factory);
    void OnCharacterCreate(Character* character);
    void OnCharacterDestroy(Character* character);
    /// Draws or clears one equipment slot on the body.
    void UpdatePlayerEquipment(EquipmentSlot* slot);
    /// Moves items between the body and the hands.
    void OnPlayerWeaponChanged(EquipmentSlot* slot, EquipmentSlot* previousSlot);
    /// Sends the local character's base skin to the room.
    void SendChangeRPC();
    /// Remote call of the character's owner: the JSON of a base skin.
    void UpdateBySkinRPC(const std::string& data, const engine::CallInfo& info);

    static void Describe(engine::Schema<CharacterCustomize>& schema);

protected:
    void Inject(engine::Container& context) override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine WeaponChange(EquipmentSlot* slot, EquipmentSlot* previousSlot);
    engine::Routine ClearStart();
    void Follow(CharacterEquipment& equipment);
    void Unfollow(CharacterEquipment& equipment);
    void OnActiveItemChanged(EquipmentSlot* slot);
    void OnEquipmentChanged(EquipmentSlot* slot);
    /// Whether this doll's character is driven by this client (offline, or its owner's copy): only such a doll
    /// follows the scene's equipment, which is this player's.
    bool DrivenHere() const;
    void LoadWeaponPrefabs();

    engine::AssetStore* assets = nullptr;
    engine::RoutineHandle currentRoutine;
    engine::Ref<CharacterEquipment> followed;
};

}  // namespace greyfen
