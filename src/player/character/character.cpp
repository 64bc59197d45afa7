/*
 * Runs a player's character and keeps its copies in a room in step. Injection ends in Init, which
 * subscribes to the local player's equipment and equips the active slot again, so that posture and
 * sending start from the current state. On the owner's side each equipment change becomes a JSON
 * record sent by SendChangeRPC; the copies check it in UpdateByEquipmentData and pass it to their
 * doll. Hits, heals and experience change the player stats only where IsMine holds, which includes
 * play outside a room. The class also handles anomaly damage over time, reading books, and noting
 * the current scene on pause, resume and quit.
 */
#include "player/character/character.h"

#include "core/events/global_events.h"
#include "core/helpers/dice.h"
#include "core/helpers/enum_converter.h"
#include "core/helpers/rounding.h"
#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "core/text/localize.h"
#include "engine/animation/animator.h"
#include "engine/net/call_senders.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/render/color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "inventory/base_item_slot.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/book.h"
#include "model/items/detector.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "player/aim/aim_object.h"
#include "player/aim/aim_target.h"
#include "player/aim/human_aim.h"
#include "player/animation/player_animation.h"
#include "player/appearance/character_customize.h"
#include "player/combat/active_tool.h"
#include "player/effects/my_effect_panel.h"
#include "player/feedback/character_effects.h"
#include "player/movement/input_handler.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "player/targets/enemy_observe.h"
#include "player/targets/interaction_button.h"
#include "player/targets/interaction_observe.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/location.h"
#include "world/units/scene_units.h"

#include <cmath>

namespace greyfen {
namespace {

engine::RoomService* Rooms() { return engine::RoomService::Find(); }

// A missing room service counts as not being in a room. This test decides whether equipment is
// sent and who owns the character, while Connected decides whether the info label shows.
bool InRoom() {
    const engine::RoomService* rooms = Rooms();
    return rooms && rooms->InRoom();
}

bool Connected() {
    const engine::RoomService* rooms = Rooms();
    return rooms && rooms->IsConnected();
}

/// The highest equipment-kind number; a remote record of another kind is refused.
constexpr int kLastEquipmentType = static_cast<int>(EquipmentType::Talisman);
/// Slot ids within a kind: -1 for single kinds, up to 5 for the artifacts.
constexpr int kFirstSlotId = -1;
constexpr int kLastSlotId = 5;

// Gives null for an empty slot as well as for an item that cannot be worn, so one test covers
// both.
std::shared_ptr<WearableItem> Wearable(const std::shared_ptr<Item>& item) {
    return std::dynamic_pointer_cast<WearableItem>(item);
}

}  // namespace

// Remote calls are found by the text given here: SendChangeRPC calls "UpdateByEquipmentData" by
// that name, so the two strings have to change together.
void Character::Describe(engine::Schema<Character>& schema) {
    schema.Inherit<Entity>();
    schema.Optional("InventorySystemController", &Character::InventorySystemController);
    schema.Optional("ActiveTool", &Character::ActiveTool);
    schema.Optional("PlayerAnimation", &Character::PlayerAnimation);
    schema.Optional("infoLabel", &Character::infoLabel);
    schema.Optional("interactionObserve", &Character::interactionObserve);
    schema.Optional("Portret", &Character::Portret);
    schema.Optional("characterCustomize", &Character::characterCustomize);
    schema.Optional("humanAIM", &Character::humanAIM);
    schema.Optional("HandsRestrictor", &Character::HandsRestrictor);
    schema.Optional("enemyObserve", &Character::enemyObserve);
    schema.Optional("CharacterEffects", &Character::CharacterEffects);
    schema.Optional("cooldownRefresh", &Character::cooldownRefresh);
    schema.Remote("GetDamageRPC", &Character::GetDamageRPC);
    schema.Remote("CoopHealRPC", &Character::CoopHealRPC);
    schema.Remote("SyncIsTargeted", &Character::SyncIsTargeted);
    schema.Remote("UpdateByEquipmentData", &Character::UpdateByEquipmentData);
}

std::shared_ptr<SessionData> Character::Data() { return LoadResources::CurrentSessionData(); }

::greyfen::PlayerStats* Character::Stats() const {
    // The character's own reference comes first; the shared instance is only the fallback, and the
    // result can still be null.
    return PlayerStats ? PlayerStats.Get() : ::greyfen::PlayerStats::Instance();
}

bool Character::IsMine() const {
    // Outside a room, or without a network view, there is no other owner, so the owner-only paths
    // also run in solo play.
    if (!InRoom()) return true;
    const engine::NetworkView* view = View();
    return !view || view->IsMine();
}

void Character::SetCanEquipActiveWeapon(bool value) {
    canEquipActiveWeapon_ = value;
    // Raised on every call, even when the value stays the same.
    OnEquipPossibleChange.Raise();
}

// --- Life cycle -------------------------------------------------------------------------------------------------

void Character::Inject(engine::Container& container) {
    Entity::Inject(container);
    if (auto* equipment = container.TryResolve<CharacterEquipment>()) _equipment = equipment;
    if (auto* stats = container.TryResolve<::greyfen::PlayerStats>()) PlayerStats = stats;
    if (auto* controller = container.TryResolve<::greyfen::InventorySystemController>())
        InventorySystemController = controller;
    // This comes last because Init reads the references resolved above. A service that the
    // container does not have leaves the earlier reference in place.
    Init();
}

// Only references that are still unset are filled, so authored ones win.
void Character::OnCreate() {
    if (!Units()) SetUnits(SceneUnits::Instance());
    if (!CharacterEffects) CharacterEffects = Owner().GetComponentInChildren<::greyfen::CharacterEffects>(true);
    if (!PlayerStats) PlayerStats = ::greyfen::PlayerStats::Instance();
    if (PlayerStats) stats = PlayerStats.Get();
}

void Character::OnEnable() {
    // Before Init the equipment may not be known yet, and Init subscribes by itself. Later, this
    // restores what OnDisable has removed.
    if (initialized_) Subscribe();
    if (!engine::Engine::Exists()) return;
    auto& engine = engine::Engine::Current();
    engine.OnPause.Add(this, &Character::StoreCurrentScene);
    engine.OnResume.Add(this, &Character::StoreCurrentScene);
    engine.OnQuit.Add(this, &Character::StoreCurrentScene);
}

void Character::OnDisable() {
    // The engine may already be gone at shutdown, and its events with it.
    if (engine::Engine::Exists()) {
        auto& engine = engine::Engine::Current();
        engine.OnPause.Remove(this, &Character::StoreCurrentScene);
        engine.OnResume.Remove(this, &Character::StoreCurrentScene);
        engine.OnQuit.Remove(this, &Character::StoreCurrentScene);
    }
    // A removed character stays as a hidden object: it no longer follows the equipment.
    Unsubscribe();
    OnCharacterDestroyed.Raise(this);
}

void Character::OnDestroy() {
    // OnDisable raises this event too, so a listener can be told of the same character more than
    // once.
    OnCharacterDestroyed.Raise(this);
    Entity::OnDestroy();
}

void Character::Init() {
    // Injection may have brought only the inventory controller; the equipment is then taken from
    // it, since Subscribe does nothing without one.
    if (!_equipment && InventorySystemController) _equipment = InventorySystemController->characterEquipment;
    if (!PlayerStats) PlayerStats = ::greyfen::PlayerStats::Instance();
    isTargeted = true;
    SetCanEquipActiveWeapon(true);
    if (PlayerStats) stats = PlayerStats.Get();
    // From here on OnEnable may subscribe again by itself.
    initialized_ = true;
    HumanAim* aim = humanAIM.Get();
    if (aim && (!InRoom() || IsMine())) aim->needTrashHold = true;
    Subscribe();
    if (InRoom() && IsMine()) {
        // The level is published as a room property, which holds text, hence the conversion.
        if (PlayerStats) SetCustomProperty("CharacterLevel", std::to_string(PlayerStats->characterLevel));
        // Every copy of this character switches its owner-only behaviours on here and off elsewhere.
        if (engine::NetworkView* view = View()) view->Call("ReloadIsMine", engine::protocol::CallTarget::allBuffered);
    }
    // Setting the active slot to itself equips its item again, so the listeners above run at once. The scene's
    // equipment is the local player's: another player's copy leaves it alone, or the local hands would be reset.
    if (CharacterEquipment* equipment = IsMine() ? _equipment.Get() : nullptr)
        equipment->SetActiveWeaponSlot(equipment->activeWeaponSlot());
    if (PlayerStats) PlayerStats->ReturnDefaultSpeedAsync();
}

void Character::Subscribe() {
    // Init and OnEnable both come here. Dropping the old subscriptions first keeps each handler
    // registered once, or one change would be sent twice.
    Unsubscribe();
    CharacterEquipment* equipment = _equipment.Get();
    if (!equipment) return;
    // The scene's equipment is the local player's: another player's copy never follows it.
    if (!IsMine()) return;
    // The object subscribed to is remembered apart from _equipment, which can be replaced in the
    // meantime; Unsubscribe then still removes the handlers from the right one.
    subscribedEquipment_ = equipment;
    equipment->OnActiveItemChanged.Add(this, &Character::SetHandsPosture);
    // The room is checked only at this moment: a character that subscribed outside a room starts
    // sending after Subscribe has run again inside one.
    if (InRoom()) {
        equipment->OnActiveItemChanged.Add(this, &Character::SendActiveSlot);
        equipment->OnEquipmentChanged.Add(this, &Character::SendChangedSlot);
    }
}

void Character::Unsubscribe() {
    CharacterEquipment* equipment = subscribedEquipment_.Get();
    subscribedEquipment_.Reset();
    if (!equipment) return;
    equipment->OnActiveItemChanged.Remove(this, &Character::SetHandsPosture);
    equipment->OnActiveItemChanged.Remove(this, &Character::SendActiveSlot);
    equipment->OnEquipmentChanged.Remove(this, &Character::SendChangedSlot);
}

void Character::InitSomeValues(::greyfen::InventorySystemController* controller, CharacterInventory*,
                               CharacterEquipment* equipment, ::greyfen::PlayerStats* playerStats) {
    // This only stores the references. The handlers stay on the previous equipment until Subscribe
    // runs again through Init or OnEnable.
    PlayerStats = playerStats;
    InventorySystemController = controller;
    _equipment = equipment;
}

// --- Each frame ---------------------------------------------------------------------------------------------------

void Character::Update() {
    // On another player's copy the vector comes from OnStream, and reading the local input here
    // would overwrite it.
    if (IsMine()) moveVector = InputHandler::MoveVector();
    HandleCooldown();
    // One hit falls due each time the cooldown has run out while the character is in range.
    if (IsInAnomalyRange && cooldown <= 0) {
        if (!Connected() || IsMine()) {
            int damage = anomalyDamage;
            // Whole-number division drops the remainder: 10 becomes 2, and 3 becomes 0.
            if (Stats() && Stats()->CheckPerk("Geek")) damage /= 4;
            GetDamage(static_cast<float>(damage), static_cast<DamageType>(damageType));
        }
        // The cooldown restarts on copies that take no damage as well.
        cooldown = cooldownRefresh;
    }
    if (auto* label = infoLabel.Get()) {
        const bool show = Connected();
        // The label is switched only when its state differs, not on every frame.
        if (label->ActiveSelf() != show) label->SetActive(show);
    }
}

void Character::HandleCooldown() {
    // The countdown stops once it is below zero: 0.01 less a frame of 0.02 gives -0.01 and stays
    // there. A character that enters an anomaly after a long time outside is therefore hit at
    // once.
    if (cooldown >= 0 && engine::Engine::Exists()) cooldown -= engine::Engine::Current().GetTime().deltaTime;
}

void Character::OnStream(engine::NetStream& stream) {
    if (stream.IsWriting()) {
        // Only whole numbers travel, x before y, and the reading side relies on the same order. A
        // component of 0.7 is sent as 0, so other copies see full steps only.
        stream.Send(TruncateToInt(moveVector.x));
        stream.Send(TruncateToInt(moveVector.y));
        return;
    }
    int x = 0;
    int y = 0;
    // Both numbers have to arrive; otherwise the previous vector stays.
    if (stream.Receive(x) && stream.Receive(y)) moveVector = {static_cast<float>(x), static_cast<float>(y)};
}

// --- Damage, heals and experience ---------------------------------------------------------------------------

void Character::GetDamage(float damage, DamageType type) {
    ::greyfen::PlayerStats* playerStats = Stats();
    // Without stats there is nothing to take the damage, so the hit ends before it wears out
    // armour or causes bleeding.
    if (!playerStats) return;
    // The dice are rolled only for an owner of the perk. A miss returns before armour, artifacts
    // and bleeding are touched.
    if (playerStats->CheckPerk("Terminator") && Dice::Fortune(20)) {
        GlobalEvents::SendOnCharacterLog(L::Localize("DescWords.Miss"), engine::Color{0, 1, 0, 1});
        return;
    }
    CharacterEquipment* equipment = _equipment.Get();
    // The artifacts work in a chain: each gets the damage that the one before it left over, and
    // the armour below sees only the rest.
    if (equipment)
        for (BaseItemSlot* slot : equipment->ArtifactSlots())
            if (auto artifact = slot ? Wearable(slot->GetItem()) : nullptr)
                damage = static_cast<float>(artifact->DamageControl(damage, type));
    // Bleeding is rolled apart from the damage, so even a hit that the artifacts reduced to
    // nothing can cause it.
    if (Dice::Fortune(5))
        if (MyEffectPanel* effects = MyEffectPanel::Instance()) effects->AddEffectByEffectType(EffectType::Bleed, 10);
    if (Dice::Fortune(5)) {
        auto helmet = equipment ? Wearable(equipment->GetEquipmentItemByType(ItemType::Head)) : nullptr;
        if (helmet) {
            // The helmet wears by half of the incoming damage before it reduces the hit, and what
            // it lets through is doubled. For a hit of 20 it is worn by 10; if it lets 12 through,
            // 24 is dealt. Without a helmet the same hit deals 40.
            helmet->DurabilityControl(-damage / 2);
            damage = 2.0f * static_cast<float>(helmet->DamageControl(damage, type));
        } else {
            damage *= 2;
        }
    } else {
        // The part is rolled only when the head was not hit. The worn piece loses half the damage
        // in durability before it reduces the hit; an uncovered part takes the hit unchanged.
        const ItemType part = Dice::Fortune(30) ? ItemType::Legs : ItemType::Body;
        if (auto worn = equipment ? Wearable(equipment->GetEquipmentItemByType(part)) : nullptr) {
            worn->DurabilityControl(-damage / 2);
            damage = static_cast<float>(worn->DamageControl(damage, type));
        }
    }
    playerStats->TakeDamage(damage);
}

void Character::GetDamageRPC(int damage, int damageTypeNumber, const engine::CallInfo&) {
    // Health belongs to the owner's side, so the other copies ignore the call, or one hit would be
    // counted on several machines.
    if (!IsMine()) return;
    // A hit never heals, and a kind that does not exist is no hit.
    if (damage < 0) return;
    DamageType type;
    try {
        // The number comes over the network and the conversion throws for an unknown one. The
        // exception is caught here so that a bad number costs only this hit.
        type = EnumConverter::IntToEnum<DamageType>(damageTypeNumber);
    } catch (const std::invalid_argument& error) {
        engine::Log::Warning("[Character] {}", error.what());
        return;
    }
    GetDamage(static_cast<float>(damage), type);
}

void Character::CoopHealRPC(int heal, const engine::CallInfo&) {
    if (!IsMine()) return;
    ::greyfen::PlayerStats* playerStats = Stats();
    // A heal of 0 passes and changes nothing. Health() can be null, so it is tested before its use
    // below.
    if (heal < 0 || !playerStats || !playerStats->Health()) return;
    // A dead player is revived, never healed: a heal that arrives late would make it untreatable.
    if (playerStats->IsDead) return;
    auto* health = playerStats->Health();
    health->SetCurrentValue(health->CurrentValue() + static_cast<float>(heal));
}

void Character::AddExpRPC(int exp) {
    if (!IsMine()) return;
    ::greyfen::PlayerStats* playerStats = Stats();
    if (!playerStats) return;
    playerStats->AddExp(exp);
    // The weapon experience depends on the level alone, not on exp: level 4 gives 4 * 5 + 100 =
    // 120. The level is read after AddExp has run.
    playerStats->AddWeaponExp(TruncateToInt(playerStats->Level()->Value() * 5 + 100));
}

void Character::SetInAnomalyRangeRPC(bool isInRange, int type, int damage) {
    // Nothing is dealt here: Update reads these three values and applies the damage on its own
    // cooldown. The type stays a plain number until then.
    IsInAnomalyRange = isInRange;
    damageType = type;
    anomalyDamage = damage;
}

void Character::SyncIsTargeted(bool value, const engine::CallInfo& info) {
    // Only the owner decides whether its character can be targeted.
    if (!engine::SentByOwner(info)) return;
    isTargeted = value;
}

// --- Room properties ------------------------------------------------------------------------------------------

void Character::SetCustomProperty(const std::string& key, const std::string& value) {
    engine::RoomService* rooms = Rooms();
    if (!rooms) return;
    // Every other property of the local player is given an empty value in the same update. Setting
    // a second key therefore blanks the first, and two properties cannot be kept by two calls in a
    // row.
    engine::NetDict properties;
    if (const engine::NetPlayer* local = rooms->LocalPlayer())
        for (const auto& [name, old] : local->properties)
            if (name != key) properties[name] = engine::NetValue();
    properties[key] = value;
    rooms->SetLocalPlayerProperties(properties);
}

// Gives nothing without a local player, for an absent key, and for a value that is not text, so a
// caller cannot tell these cases apart.
std::optional<std::string> Character::GetCustomPropertyValue(const std::string& key) const {
    const engine::RoomService* rooms = Rooms();
    const engine::NetPlayer* local = rooms ? rooms->LocalPlayer() : nullptr;
    if (!local) return std::nullopt;
    auto found = local->properties.find(key);
    if (found == local->properties.end()) return std::nullopt;
    if (const std::string* text = found->second.AsText()) return *text;
    return std::nullopt;
}

// --- Equipment sync -------------------------------------------------------------------------------------------

void Character::SendChangeRPC(EquipmentSlot* slot, int slotId) {
    engine::NetworkView* view = View();
    if (!view) return;
    std::string id;
    // A null slot still needs a weapon kind. Sent with an empty id for slot 2, it makes the
    // receiving doll empty its hands.
    int kind = static_cast<int>(EquipmentType::AdditiveWeapon);
    if (slot) {
        if (const auto& item = slot->GetItem()) id = item->ID();
        kind = static_cast<int>(slot->equipmentType);
    }
    // Only the id and the kind carry information to the other copies; the remaining fields are
    // filled with zeros.
    const SessionData::EquipmentData record(id, kind, 0, 0, 0, 0, 0, 0, 0, "");
    view->Call("UpdateByEquipmentData", engine::protocol::CallTarget::allBuffered, RecordToJson(record), slotId);
}

void Character::UpdateByEquipmentData(const std::string& data, int slotId, const engine::CallInfo& info) {
    // The owner's doll is not dressed from the network, and a record from anyone but the owner is
    // dropped.
    if (IsMine() || !engine::SentByOwner(info)) return;
    // The slot id later becomes a renderer index, so anything outside -1 to 5 is refused before
    // the text is even parsed.
    if (slotId < kFirstSlotId || slotId > kLastSlotId) return;
    SessionData::EquipmentData record;
    try {
        // Text that is not a valid record throws, and the doll then stays as it is.
        record = RecordFromJson<SessionData::EquipmentData>(data);
    } catch (const std::exception&) {
        return;
    }
    if (record.enumId < 0 || record.enumId > kLastEquipmentType) return;
    DressRemote(record, slotId);
}

// --- Reading ----------------------------------------------------------------------------------------------------

void Character::StartReading(std::shared_ptr<Book> book, int) {
    if (!book) return;
    // A second book replaces the first. Two loops at once would share the same consuming flag and
    // both grant experience.
    if (readingRoutine.Running()) StopRoutine(readingRoutine);
    readingRoutine = StartRoutine(Read(std::move(book)));
}

engine::Routine Character::Read(std::shared_ptr<Book> book) {
    // Whole-number division: a book worth 250 grants 2 on each tick.
    const int perTick = book->ExpValue / 100;
    // This has to come before the loop, whose condition is the consuming flag.
    if (auto* animation = PlayerAnimation.Get()) animation->SetIsConsumingToTrue(book);
    while (true) {
        // The animation is looked up again on each tick, because it can be gone after the pause.
        const auto* animation = PlayerAnimation.Get();
        if (!animation || !animation->IsConsuming) break;
        book->GrantExperience(perTick);
        book->DurabilityControl(-1);
        if (auto* controller = InventorySystemController.Get()) controller->SaveItems();
        // EndReading does not leave the loop by itself: one more pause follows, and the loop ends
        // at the test of the consuming flag.
        if (book->Durability <= 0) EndReading();
        co_await engine::Seconds(kReadingStep);
    }
}

void Character::DressRemote(const SessionData::EquipmentData& record, int slotId) {
    if (CharacterCustomize* doll = characterCustomize.Get()) doll->UpdateByEquipmentData(record, slotId);
}

void Character::EndReading() {
    // The worn-out book takes the stop-reading button away and gives the HUD back, which ends the animation.
    HideReadingButton();
    // Hiding the button may have ended the consumption already, so the flag is tested to avoid
    // ending it twice.
    if (auto* animation = PlayerAnimation.Get(); animation && animation->IsConsuming)
        animation->SetIsConsumingToFalse();
}

int Character::HandsCountOnWeapon(const EquipmentSlot* slot) {
    const Item* item = slot ? slot->GetItem().get() : nullptr;
    const auto* wearable = dynamic_cast<const WearableItem*>(item);
    if (!wearable) return 0;
    const EquipmentType kind = wearable->EquipmentType();
    // Melee is tested first because such a weapon also has a main or additive kind and would
    // otherwise give 2 or 1. A melee main weapon gives 3, any other main weapon 2, and a helmet 0.
    if (const auto* weapon = dynamic_cast<const Weapon*>(item); weapon && weapon->WeaponType == WeaponType::Melee)
        return kind == EquipmentType::MainWeapon ? 3 : 4;
    if (kind == EquipmentType::AdditiveWeapon) return 1;
    if (kind == EquipmentType::MainWeapon) return 2;
    return 0;
}

void Character::SetHandsPosture(EquipmentSlot* slot) {
    const int count = HandsCountOnWeapon(slot);
    if (engine::Animator* hands = animator.Get()) {
        // A null slot leaves "detectorHands" at its last value, while an empty slot sets it to
        // false.
        if (slot) {
            const Item* item = slot->GetItem().get();
            // The exact type is compared, so a class derived from Detector does not count. The
            // null test comes first because typeid throws when it is applied to a dereferenced
            // null pointer of such a class.
            hands->SetBool("detectorHands", item && typeid(*item) == typeid(Detector));
        }
        hands->SetInt("handsCountOnWeapon", count);
    }
    // Every count but 0 means a weapon, so a detector whose kind is not a weapon gets the angle
    // limits of empty hands.
    SetHandsWindow(count != 0);
}

void Character::SetHandsWindow(bool armed) {
    AimObject* arm = HandsRestrictor.Get();
    if (!arm) return;
    if (armed)
        arm->SetAngleLimiterDefault();
    else
        arm->SetAngleLimiterNoWeapon();
}
// Slot id 2 is the one the doll reads as the hands. A null slot is sent on as well, so that the
// other copies empty theirs.
void Character::SendActiveSlot(EquipmentSlot* slot) { SendChangeRPC(slot, 2); }
void Character::SendChangedSlot(EquipmentSlot* slot) {
    // A null slot has no id to send, so nothing goes out.
    if (slot) SendChangeRPC(slot, slot->id);
}

std::string Character::CurrentSectorScene() {
    // The key is a view into strings owned elsewhere. The record is held in a local until the
    // function returns, so that a key taken from it stays valid.
    std::optional<std::string_view> key;
    const CurrentLocationManager* locations = CurrentLocationManager::Instance();
    if (locations && locations->CurrentLocation) key = locations->CurrentLocation->namekey;
    const std::shared_ptr<const SessionData> record = Data();
    // The saved sector is used only when no current location is known; the first location stands
    // in when both are missing.
    if (!key && record && record->CurrentSector) key = *record->CurrentSector;
    // A key without a scene gives an empty string.
    return CurrentLocationManager::GetSectorNameForSceneChange(key.value_or(CurrentLocationManager::kFirstLocation))
        .value_or(std::string());
}

// --- Pause and quit -------------------------------------------------------------------------------------------

void Character::StoreCurrentScene() {
    const std::shared_ptr<SessionData> record = Data();
    // Pause or quit can come while no session is loaded, and there is then nowhere to note the
    // scene.
    if (!record) return;
    record->SetCurrentScene(CurrentSectorScene());
}

}  // namespace greyfen

namespace greyfen {

engine::SceneObject* Character::AimPoint() const {
    const HumanAim* aim = humanAIM.Get();
    // Each link may be unset, and the result is then null. What is returned is the scene object
    // that carries the target, not the target component.
    const AimTarget* target = aim ? aim->target.Get() : nullptr;
    return target ? &target->Owner() : nullptr;
}

engine::SceneObject* Character::CameraPoint() const {
    const HumanAim* aim = humanAIM.Get();
    const AimTarget* target = aim ? aim->target.Get() : nullptr;
    // The camera prefers the sub-target and falls back to the point that AimPoint gives.
    if (target && target->SubTarget) return target->SubTarget.Get();
    return target ? &target->Owner() : nullptr;
}

CharacterInventory* Character::LocalInventory() {
    // The local character, its controller or the inventory may be missing, for instance before the
    // player has spawned, so callers have to test for null.
    const Character* local = PlayerFactory::LocalCharacter();
    const auto* controller = local ? local->InventorySystemController.Get() : nullptr;
    return controller ? controller->characterInventory.Get() : nullptr;
}

}  // namespace greyfen
