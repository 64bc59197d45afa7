#pragma once

#include "core/helpers/dice.h"
#include "core/helpers/enum_converter.h"
#include "core/saves/session_data.h"
#include "engine/net/network_view.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "model/items/item_enums.h"
#include "world/units/entity.h"

#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Container;
class SceneObject;
class SpriteRenderer;
struct CallInfo;
}  // namespace engine

namespace greyfen {

class ActiveTool;
class AimObject;
class Book;
class CharacterCustomize;
class CharacterEffects;
class CharacterEquipment;
class CharacterInventory;
class EnemyObserve;
class EquipmentSlot;
class HumanAim;
class InteractionObserve;
class InventorySystemController;
class PlayerAnimation;
class PlayerStats;

/// The unit that a player drives: the local player's own copy (PlayerFactory::LocalCharacter) and, in a
/// room, a copy of every other player. It copies the move vector each frame and streams it, takes damage,
/// co-op heals and kill experience, ticks book reading and tells the other players what it wears.
class Character : public Entity, public engine::StreamObserver {
public:
    static void Describe(engine::Schema<Character>& schema);

    // --- Authored parts -----------------------------------------------------------------------------------
    engine::Ref<::greyfen::PlayerAnimation> PlayerAnimation;
    engine::Ref<::greyfen::ActiveTool> ActiveTool;
    /// The name and level label, shown only while connected.
    engine::Ref<engine::SceneObject> infoLabel;
    engine::Ref<CharacterCustomize> characterCustomize;
    engine::Ref<HumanAim> humanAIM;
    engine::Ref<InteractionObserve> interactionObserve;
    engine::Ref<EnemyObserve> enemyObserve;
    engine::Ref<engine::SpriteRenderer> Portret;
    /// The arm part whose angle window follows the item in hand.
    engine::Ref<AimObject> HandsRestrictor;
    /// The particle effects of the body (the bleeding); when not authored, the first one below the character.
    engine::Ref<::greyfen::CharacterEffects> CharacterEffects;

    // --- Injected ------------------------------------------------------------------------------------------
    engine::Ref<CharacterEquipment> _equipment;
    engine::Ref<::greyfen::PlayerStats> PlayerStats;
    engine::Ref<::greyfen::InventorySystemController> InventorySystemController;

    // --- State ---------------------------------------------------------------------------------------------
    engine::Event<Character*> OnPlayerDead;
    /// Raised when the character is disabled, and again when it is destroyed.
    engine::Event<Character*> OnCharacterDestroyed;
    engine::Event<> OnEquipPossibleChange;
    /// Seconds left until the next anomaly damage tick.
    float cooldown = 0;
    float cooldownRefresh = 3;
    int damageType = 0;
    int anomalyDamage = 0;
    bool IsInAnomalyRange = false;
    bool IsInSaveZone = false;
    /// Inside a campfire's aura.
    bool IsNearCampfire = false;
    /// False while stunned: the move state holds the character still.
    bool CanMove = true;

    bool CanEquipActiveWeapon() const { return canEquipActiveWeapon_; }
    /// Stores the flag and raises OnEquipPossibleChange.
    void SetCanEquipActiveWeapon(bool value);

    /// The live save record, or nullptr. While no character is chosen this is a fresh read of the save
    /// folder, so hold the pointer as long as it is used.
    static std::shared_ptr<SessionData> Data();
    /// The injected stat block, else the scene's.
    ::greyfen::PlayerStats* Stats() const;

    // --- Operations ----------------------------------------------------------------------------------------
    /// Called once the injected parts are set: targetability, hands, equipment listeners and, in a room,
    /// the level property and the ownership switch.
    void Init();
    void InitSomeValues(::greyfen::InventorySystemController* controller, CharacterInventory* inventory,
                        CharacterEquipment* equipment, ::greyfen::PlayerStats* stats);

    /// The local player's damage intake: perks, artifacts, bleeding and the armour of the part hit.
    virtual void GetDamage(float damage, DamageType type);
    /// "GetDamageRPC": acts on the owning client only; negative damage and unknown kinds are dropped.
    void GetDamageRPC(int damage, int damageType, const engine::CallInfo& info);
    /// "CoopHealRPC": on the owning client adds the heal to health; negative heals and heals of the dead are
    /// dropped.
    void CoopHealRPC(int heal, const engine::CallInfo& info);
    /// Kill credit: experience, then weapon experience of level x 5 + 100 (owning client only).
    void AddExpRPC(int exp);
    void SetInAnomalyRangeRPC(bool isInRange, int damageType, int anomalyDamage);
    /// "SyncIsTargeted": whether enemies may pick the character; only its owner speaks for it.
    void SyncIsTargeted(bool value, const engine::CallInfo& info);
    /// "UpdateByEquipmentData": dresses a remote copy; calls from others than the owner, unreadable records
    /// and kinds or slots out of range are dropped.
    void UpdateByEquipmentData(const std::string& data, int slotId, const engine::CallInfo& info);
    /// Sends one worn item to every player, buffered.
    void SendChangeRPC(EquipmentSlot* slot, int slotId);

    /// (Re)starts the reading of the book; every 3 s, the first at once, it grants ExpValue / 100 of its kind,
    /// wears the book by 1 and saves the items, while the consuming animation lasts.
    void StartReading(std::shared_ptr<Book> book, int expValue);
    bool IsReading() const { return readingRoutine.Running(); }
    /// Seconds between two steps of reading.
    static constexpr float kReadingStep = 3;

    void SendOnPlayerDead() { OnPlayerDead.Raise(this); }
    void SetCustomProperty(const std::string& key, const std::string& value);
    std::optional<std::string> GetCustomPropertyValue(const std::string& key) const;
    void HandleCooldown();
    /// A uniformly drawn value of the enumeration, from the run's one source of chance.
    template <ListedEnum T>
    static T GetRandomEnumValue() {
        const auto& values = engine::EnumNames<T>::values;
        const int count = static_cast<int>(std::size(values));
        return std::next(std::begin(values), Dice::Rnd(0, count))->first;
    }

    /// Runs a routine that belongs to the character: it ends when the character goes.
    engine::RoutineHandle RunRoutine(engine::Routine routine) { return StartRoutine(std::move(routine)); }

    /// The hands that the item of a slot takes, as the animation reads it: 0 for none or an item that is no
    /// weapon, 1 for an additive weapon, 2 for a main weapon, 3 and 4 for a main and an additive melee weapon.
    static int HandsCountOnWeapon(const EquipmentSlot* slot);

    /// Whether this client drives the character: offline always.
    bool IsMine() const;
    /// The point that the aim follows and the camera looks at; nullptr without an aim.
    engine::SceneObject* AimPoint() const;
    /// What the following camera looks at: the aim point's sub-target, else the aim point.
    engine::SceneObject* CameraPoint() const;
    /// The inventory of the local player, or nullptr.
    static CharacterInventory* LocalInventory();

    // StreamObserver: the move vector as two whole numbers, x first, truncated toward zero.
    void OnStream(engine::NetStream& stream) override;

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Read(std::shared_ptr<Book> book);
    void Subscribe();
    void Unsubscribe();
    void SetHandsPosture(EquipmentSlot* slot);
    /// The arm's angle window: that of a weapon, or that of empty hands.
    void SetHandsWindow(bool armed);
    void SendActiveSlot(EquipmentSlot* slot);
    void SendChangedSlot(EquipmentSlot* slot);
    void DressRemote(const SessionData::EquipmentData& record, int slotId);
    void EndReading();
    void StoreCurrentScene();
    /// The scene of the current location: its key without "_".
    static std::string CurrentSectorScene();

    bool canEquipActiveWeapon_ = true;
    bool initialized_ = false;
    engine::Ref<CharacterEquipment> subscribedEquipment_;
    engine::RoutineHandle readingRoutine{};
};

}  // namespace greyfen
