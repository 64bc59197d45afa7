#include "player/character/character.h"

#include "core/events/global_events.h"
#include "core/helpers/dice.h"
#include "core/helpers/enum_converter.h"
#include "core/helpers/rounding.h"
#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "core/text/localize.h"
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
#include "model/items/wearable_item.h"
#include "player/animation/player_animation.h"
#include "player/combat/active_tool.h"
#include "player/effects/my_effect_panel.h"
#include "player/movement/input_handler.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "player/targets/enemy_observe.h"
#include "player/targets/interaction_observe.h"
#include "world/units/scene_units.h"

#include <cmath>

namespace greyfen {
namespace {

engine::RoomService* Rooms() { return engine::RoomService::Find(); }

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

std::shared_ptr<WearableItem> Wearable(const std::shared_ptr<Item>& item) {
    return std::dynamic_pointer_cast<WearableItem>(item);
}

}  // namespace

void Character::Describe(engine::Schema<Character>& schema) {
    schema.Inherit<Entity>();
    schema.Optional("InventorySystemController", &Character::InventorySystemController);
    schema.Optional("ActiveTool", &Character::ActiveTool);
    schema.Optional("PlayerAnimation", &Character::PlayerAnimation);
    schema.Optional("infoLabel", &Character::infoLabel);
    schema.Optional("interactionObserve", &Character::interactionObserve);
    schema.Optional("Portret", &Character::Portret);
    schema.Optional("cooldownRefresh", &Character::cooldownRefresh);
    schema.Remote("GetDamageRPC", &Character::GetDamageRPC);
    schema.Remote("CoopHealRPC", &Character::CoopHealRPC);
    schema.Remote("SyncIsTargeted", &Character::SyncIsTargeted);
    schema.Remote("UpdateByEquipmentData", &Character::UpdateByEquipmentData);
}

SessionData* Character::Data() { return LoadResources::CurrentSessionData().get(); }

bool Character::IsMine() const {
    if (!InRoom()) return true;
    const engine::NetworkView* view = View();
    return !view || view->IsMine();
}

void Character::SetCanEquipActiveWeapon(bool value) {
    canEquipActiveWeapon_ = value;
    OnEquipPossibleChange.Raise();
}

// --- Life cycle -------------------------------------------------------------------------------------------------

void Character::Inject(engine::Container& container) {
    Entity::Inject(container);
    if (auto* equipment = container.TryResolve<CharacterEquipment>()) _equipment = equipment;
    if (auto* stats = container.TryResolve<::greyfen::PlayerStats>()) PlayerStats = stats;
    if (auto* controller = container.TryResolve<::greyfen::InventorySystemController>())
        InventorySystemController = controller;
    Init();
}

void Character::OnCreate() {
    if (!Units()) SetUnits(SceneUnits::Instance());
    if (!PlayerStats) PlayerStats = ::greyfen::PlayerStats::Instance();
    if (PlayerStats) stats = PlayerStats.Get();
}

void Character::OnEnable() {
    if (!engine::Engine::Exists()) return;
    auto& engine = engine::Engine::Current();
    engine.OnPause.Add(this, &Character::StoreCurrentScene);
    engine.OnResume.Add(this, &Character::StoreCurrentScene);
    engine.OnQuit.Add(this, &Character::StoreCurrentScene);
}

void Character::OnDisable() {
    if (engine::Engine::Exists()) {
        auto& engine = engine::Engine::Current();
        engine.OnPause.Remove(this, &Character::StoreCurrentScene);
        engine.OnResume.Remove(this, &Character::StoreCurrentScene);
        engine.OnQuit.Remove(this, &Character::StoreCurrentScene);
    }
    OnCharacterDestroyed.Raise(this);
}

void Character::OnDestroy() {
    OnCharacterDestroyed.Raise(this);
    Entity::OnDestroy();
}

void Character::Init() {
    if (!_equipment && InventorySystemController) _equipment = InventorySystemController->characterEquipment;
    if (!PlayerStats) PlayerStats = ::greyfen::PlayerStats::Instance();
    isTargeted = true;
    SetCanEquipActiveWeapon(true);
    if (PlayerStats) stats = PlayerStats.Get();
    initialized_ = true;
    if (PlayerStats) PlayerStats->ReturnDefaultSpeedAsync();
}

void Character::InitSomeValues(::greyfen::InventorySystemController* controller, CharacterInventory*,
                               CharacterEquipment* equipment, ::greyfen::PlayerStats* playerStats) {
    PlayerStats = playerStats;
    InventorySystemController = controller;
    _equipment = equipment;
}

// --- Each frame ---------------------------------------------------------------------------------------------------

void Character::Update() {
    if (IsMine()) moveVector = InputHandler::MoveVector();
    HandleCooldown();
    if (IsInAnomalyRange && cooldown <= 0) {
        if (!Connected() || IsMine()) {
            int damage = anomalyDamage;
            if (PlayerStats && PlayerStats->CheckPerk("Geek")) damage /= 4;
            GetDamage(static_cast<float>(damage), static_cast<DamageType>(damageType));
        }
        cooldown = cooldownRefresh;
    }
    if (auto* label = infoLabel.Get()) {
        const bool show = Connected();
        if (label->ActiveSelf() != show) label->SetActive(show);
    }
}

void Character::HandleCooldown() {
    if (cooldown >= 0 && engine::Engine::Exists()) cooldown -= engine::Engine::Current().GetTime().deltaTime;
}

void Character::OnStream(engine::NetStream& stream) {
    if (stream.IsWriting()) {
        stream.Send(TruncateToInt(moveVector.x));
        stream.Send(TruncateToInt(moveVector.y));
        return;
    }
    int x = 0;
    int y = 0;
    if (stream.Receive(x) && stream.Receive(y)) moveVector = {static_cast<float>(x), static_cast<float>(y)};
}

// --- Damage, heals and experience ---------------------------------------------------------------------------

void Character::GetDamage(float damage, DamageType type) {
    ::greyfen::PlayerStats* playerStats = PlayerStats.Get();
    if (!playerStats) return;
    if (playerStats->CheckPerk("Terminator") && Dice::Fortune(20)) {
        GlobalEvents::SendOnCharacterLog(L::Localize("DescWords.Miss"), engine::Color{0, 1, 0, 1});
        return;
    }
    CharacterEquipment* equipment = _equipment.Get();
    if (equipment)
        for (EquipmentSlot* slot : equipment->EquipmentSlots())
            if (slot && slot->equipmentType == EquipmentType::Artifact)
                if (auto artifact = Wearable(slot->GetItem()))
                    damage = static_cast<float>(artifact->DamageControl(damage, type));
    if (Dice::Fortune(5))
        if (MyEffectPanel* effects = MyEffectPanel::Instance()) effects->AddEffectByEffectType(EffectType::Bleed, 10);
    if (Dice::Fortune(5)) {
        auto helmet = equipment ? Wearable(equipment->GetEquipmentItemByType(ItemType::Head)) : nullptr;
        if (helmet) {
            helmet->DurabilityControl(-damage / 2);
            damage = 2.0f * static_cast<float>(helmet->DamageControl(damage, type));
        } else {
            damage *= 2;
        }
    } else {
        const ItemType part = Dice::Fortune(30) ? ItemType::Legs : ItemType::Body;
        if (auto worn = equipment ? Wearable(equipment->GetEquipmentItemByType(part)) : nullptr) {
            worn->DurabilityControl(-damage / 2);
            damage = static_cast<float>(worn->DamageControl(damage, type));
        }
    }
    playerStats->TakeDamage(damage);
}

void Character::GetDamageRPC(int damage, int damageTypeNumber, const engine::CallInfo&) {
    if (!IsMine()) return;
    // A hit never heals, and a kind that does not exist is no hit.
    if (damage < 0) return;
    DamageType type;
    try {
        type = EnumConverter::IntToEnum<DamageType>(damageTypeNumber);
    } catch (const std::invalid_argument& error) {
        engine::Log::Warning("[Character] {}", error.what());
        return;
    }
    GetDamage(static_cast<float>(damage), type);
}

void Character::CoopHealRPC(int heal, const engine::CallInfo&) {
    if (!IsMine()) return;
    ::greyfen::PlayerStats* playerStats = PlayerStats.Get();
    if (heal < 0 || !playerStats || !playerStats->Health()) return;
    // A dead player is revived, never healed: a heal that arrives late would make it untreatable.
    if (playerStats->IsDead) return;
    auto* health = playerStats->Health();
    health->SetCurrentValue(health->CurrentValue() + static_cast<float>(heal));
}

void Character::AddExpRPC(int exp) {
    if (!IsMine()) return;
    ::greyfen::PlayerStats* playerStats = PlayerStats.Get();
    if (!playerStats) return;
    playerStats->AddExp(exp);
    playerStats->AddWeaponExp(TruncateToInt(playerStats->Level()->Value() * 5 + 100));
}

void Character::SetInAnomalyRangeRPC(bool isInRange, int type, int damage) {
    IsInAnomalyRange = isInRange;
    damageType = type;
    anomalyDamage = damage;
}

void Character::SyncIsTargeted(bool value, const engine::CallInfo& info) {
    const engine::NetworkView* view = info.view ? info.view : View();
    if (info.sender != 0 && view && info.sender != view->OwnerNumber()) return;
    isTargeted = value;
}

// --- Room properties ------------------------------------------------------------------------------------------

void Character::SetCustomProperty(const std::string& key, const std::string& value) {
    engine::RoomService* rooms = Rooms();
    if (!rooms) return;
    engine::NetDict properties;
    if (const engine::NetPlayer* local = rooms->LocalPlayer())
        for (const auto& [name, old] : local->properties)
            if (name != key) properties[name] = engine::NetValue();
    properties[key] = value;
    rooms->SetLocalPlayerProperties(properties);
}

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
    int kind = static_cast<int>(EquipmentType::AdditiveWeapon);
    if (slot) {
        if (const auto& item = slot->GetItem()) id = item->ID();
        kind = static_cast<int>(slot->equipmentType);
    }
    const SessionData::EquipmentData record(id, kind, 0, 0, 0, 0, 0, 0, 0, "");
    view->Call("UpdateByEquipmentData", engine::protocol::CallTarget::allBuffered, RecordToJson(record), slotId);
}

void Character::UpdateByEquipmentData(const std::string& data, int slotId, const engine::CallInfo& info) {
    if (IsMine()) return;
    const engine::NetworkView* view = info.view ? info.view : View();
    if (info.sender != 0 && view && info.sender != view->OwnerNumber()) return;
    if (slotId < kFirstSlotId || slotId > kLastSlotId) return;
    SessionData::EquipmentData record;
    try {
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
    if (readingRoutine.Running()) StopRoutine(readingRoutine);
    readingRoutine = StartRoutine(Read(std::move(book)));
}

engine::Routine Character::Read(std::shared_ptr<Book> book) {
    const int perTick = book->ExpValue / 100;
    if (auto* animation = PlayerAnimation.Get()) animation->SetIsConsumingToTrue(book);
    while (true) {
        const auto* animation = PlayerAnimation.Get();
        if (!animation || !animation->IsConsuming) break;
        book->GrantExperience(perTick);
        book->DurabilityControl(-1);
        if (auto* controller = InventorySystemController.Get()) controller->SaveItems();
        if (book->Durability <= 0) EndReading();
        co_await engine::Seconds(kReadingStep);
    }
}

void Character::DressRemote(const SessionData::EquipmentData& record, int slotId) {
    (void)record;
    (void)slotId;
}

void Character::EndReading() {
    if (auto* animation = PlayerAnimation.Get(); animation && animation->IsConsuming)
        animation->SetIsConsumingToFalse();
}

void Character::SetHandsPosture(EquipmentSlot*) {}
void Character::SendActiveSlot(EquipmentSlot* slot) { SendChangeRPC(slot, 2); }
void Character::SendChangedSlot(EquipmentSlot* slot) {
    if (slot) SendChangeRPC(slot, slot->id);
}

std::string Character::CurrentSectorScene() {
    const SessionData* record = Data();
    std::string key = record && record->CurrentSector ? *record->CurrentSector : std::string("Sector_13");
    std::erase(key, '_');
    return key;
}

// --- Pause and quit -------------------------------------------------------------------------------------------

void Character::StoreCurrentScene() {
    SessionData* record = Data();
    if (!record) return;
    record->SetCurrentScene(CurrentSectorScene());
}

}  // namespace greyfen

namespace greyfen {

engine::SceneObject* Character::AimPoint() const { return nullptr; }

CharacterInventory* Character::LocalInventory() {
    const Character* local = PlayerFactory::LocalCharacter();
    const auto* controller = local ? local->InventorySystemController.Get() : nullptr;
    return controller ? controller->characterInventory.Get() : nullptr;
}

}  // namespace greyfen
