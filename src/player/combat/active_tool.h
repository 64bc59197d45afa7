#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>

namespace engine {
class Container;
class NetworkView;
class SpriteRenderer;
struct CallInfo;
}  // namespace engine

namespace greyfen {

class AccuracyHandler;
class ButtonsManager;
class Character;
class CharacterEquipment;
class CharacterInventory;
class EnemyObserve;
class EquipmentSlot;
class HumanAim;
class Item;
class UIGlobalController;
class Weapon;
class WeaponShoot;

/// The tool in the character's hands: the weapon (a detector is one) of the active equipment slot. It lowers
/// the aim after a while without a target, and hands the attack to the tool. Only the local character's copy
/// publishes itself as the scene's Singleton; a remote player's copy never takes it over.
class ActiveTool : public engine::Component {
public:
    /// The character whose hands these are.
    engine::Ref<Character> character;
    /// The shooting of the weapon in the hands.
    engine::Ref<::greyfen::WeaponShoot> WeaponShoot;
    engine::Ref<::greyfen::AccuracyHandler> AccuracyHandler;
    /// Its UseAim flag raises the weapon to aim; the owner's when not authored.
    engine::Ref<HumanAim> humanAim;
    /// The weapon sprite in the hands.
    engine::Ref<engine::SpriteRenderer> activeToolWeaponSprite;
    /// Idle seconds after which the aim is lowered.
    float waitTimeToUnequip = 3;
    /// The tool is a detector, refreshed every frame.
    bool IsDetectorInHands = false;
    /// Seconds left before Use is accepted again, and its reset value.
    float useCooldown = 0;
    float useCooldownRefresh = 0.2f;
    /// Seconds standing aimed without a target.
    float timerUnequip = 0;

    /// The item in hand, or nullptr.
    std::shared_ptr<Weapon> tool;

    /// Raised after every change of the active slot.
    engine::Event<> OnActiveToolChanged;

    /// The local character's active tool, or nullptr.
    static ActiveTool* Singleton();

    /// The injection point: keeps the four and takes the owner's enemy observer.
    void Init(CharacterEquipment* equipment, ButtonsManager* buttons, CharacterInventory* inventory,
              UIGlobalController* controller);

    /// The item in the hands, or nullptr.
    std::shared_ptr<Item> GetItem() const;
    /// Takes a weapon into the hands (anything else empties them); the weapon remembers this active tool.
    void SetItem(const std::shared_ptr<Item>& value);
    /// Refused while useCooldown runs; otherwise restarts the aim's idle count and uses the tool in hand.
    void Use();
    /// Listener of the equipment's active slot: the slot's weapon becomes the tool, and the HUD's buttons follow.
    void ChangeActiveSlot(EquipmentSlot* slot);
    /// Shows or hides the weapon sprite in hand, for every player in a room.
    void ToggleWeaponSprite(bool isActive);
    /// "ToggleWeaponSpriteRpc": only the character's owner may send it.
    void ToggleWeaponSpriteRpc(bool isActive, const engine::CallInfo& info);

    /// The inventory of the character whose hands these are, or nullptr.
    CharacterInventory* GetCharacterInventory() const;
    /// The owner's enemy observer, or nullptr.
    EnemyObserve* EnemyObserver() const;
    /// Whether this client drives the character (offline always).
    bool IsMine() const;

    static void Describe(engine::Schema<ActiveTool>& schema);

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Publish();
    void Listen();
    void StopListening();
    bool IsLocal() const;
    void ShowWeaponSprite(bool shown);
    engine::NetworkView* View() const;

    engine::Ref<CharacterEquipment> charEquipment;
    engine::Ref<ButtonsManager> buttonsManager;
    engine::Ref<CharacterInventory> characterInventory;
    engine::Ref<UIGlobalController> UIController;
    engine::Ref<EnemyObserve> enemyObserve;
    engine::Ref<CharacterEquipment> listenedEquipment;
    engine::Ref<ButtonsManager> listenedButtons;
};

}  // namespace greyfen
