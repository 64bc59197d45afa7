/*
 * Holds the weapon in a character's hands and keeps it in step with the active equipment slot, the
 * HUD buttons, the weapon sprite and the aim. A slot change arrives through the equipment's event
 * at ChangeActiveSlot, which swaps the tool and then raises OnActiveToolChanged; a button press
 * arrives at Use. Update runs the use cooldown and lowers the aim after idle time. Only the local
 * player's instance subscribes to those events and stands behind Singleton, while copies of other
 * players get their sprite state through a remote call.
 */
#include "player/combat/active_tool.h"

#include "engine/net/call_senders.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/detector.h"
#include "model/items/weapon.h"
#include "player/aim/human_aim.h"
#include "player/character/character.h"
#include "player/combat/accuracy_handler.h"
#include "player/combat/weapon_shoot.h"
#include "player/spawn/player_factory.h"
#include "player/targets/enemy_observe.h"
#include "ui/hud/buttons_manager.h"
#include "ui/switchboard/ui_global_controller.h"

namespace greyfen {
namespace {

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files.
engine::Ref<ActiveTool>& Current() {
    static engine::Ref<ActiveTool> current;
    return current;
}

bool InRoom() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

}  // namespace

ActiveTool* ActiveTool::Singleton() { return Current().Get(); }

void ActiveTool::Describe(engine::Schema<ActiveTool>& schema) {
    schema.Optional("character", &ActiveTool::character);
    schema.Optional("WeaponShoot", &ActiveTool::WeaponShoot);
    schema.Optional("AccuracyHandler", &ActiveTool::AccuracyHandler);
    schema.Optional("humanAim", &ActiveTool::humanAim);
    schema.Optional("activeToolWeaponSprite", &ActiveTool::activeToolWeaponSprite);
    schema.Optional("waitTimeToUnequip", &ActiveTool::waitTimeToUnequip);
    schema.Optional("useCooldownRefresh", &ActiveTool::useCooldownRefresh);
    // The name must match the one that ToggleWeaponSprite sends, or the call finds no handler.
    schema.Remote("ToggleWeaponSpriteRpc", &ActiveTool::ToggleWeaponSpriteRpc);
}

// --- Life cycle -------------------------------------------------------------------------------------------------

void ActiveTool::Inject(engine::Container& container) {
    Init(container.TryResolve<CharacterEquipment>(), container.TryResolve<ButtonsManager>(),
         container.TryResolve<CharacterInventory>(), container.TryResolve<UIGlobalController>());
}

void ActiveTool::Init(CharacterEquipment* equipment, ButtonsManager* buttons, CharacterInventory* inventory,
                      UIGlobalController* controller) {
    charEquipment = equipment;
    buttonsManager = buttons;
    characterInventory = inventory;
    UIController = controller;
    if (Character* own = character.Get()) enemyObserve = own->enemyObserve;
    // Before Start, the subscription is left to Start itself; afterwards a new set of services has
    // to be subscribed to here.
    if (Started()) Listen();
}

void ActiveTool::OnCreate() {
    if (!character) character = Owner().GetComponentInParent<Character>();
    Publish();
}

void ActiveTool::Start() {
    // Asked again after OnCreate, because the local character may have been set in between and
    // IsLocal depends on it.
    Publish();
    Listen();
    // The hands as the character's own set-up left them before this started: a weapon put there is taken up
    // now, and empty hands hide the HUD's fire and reload buttons.
    if (const CharacterEquipment* equipment = IsLocal() ? charEquipment.Get() : nullptr) {
        EquipmentSlot* active = equipment->activeWeaponSlot();
        if (!active || active->GetItem() != GetItem()) ChangeActiveSlot(active);
    }
}

void ActiveTool::OnDisable() { StopListening(); }

void ActiveTool::OnDestroy() {
    StopListening();
    // Another instance may have published itself since, and its entry must survive the end of this
    // one.
    if (Current().Get() == this) Current().Reset();
}

// Without a character, the tool counts as local only outside a room. With one, being the factory's
// local character is enough, even where IsMine says no.
bool ActiveTool::IsLocal() const {
    const Character* own = character.Get();
    if (!own) return !InRoom();
    return own == PlayerFactory::LocalCharacter() || own->IsMine();
}

bool ActiveTool::IsMine() const {
    const Character* own = character.Get();
    return own ? own->IsMine() : !InRoom();
}

void ActiveTool::Publish() {
    // A remote player's copy must never stand for the local hands: scans, reloads and placement read it.
    if (IsLocal()) Current() = this;
}

void ActiveTool::Listen() {
    // Both Init and Start can lead here; dropping the old subscriptions first keeps one event from
    // being handled twice.
    StopListening();
    if (!ActiveAndEnabled()) return;
    // The equipment and the HUD's buttons that the scene gives are the local player's: another player's copy
    // would take the local weapon into its hands and answer the local buttons.
    if (!IsLocal()) return;
    if (CharacterEquipment* equipment = charEquipment.Get()) {
        equipment->OnActiveItemChanged.Add(this, &ActiveTool::ChangeActiveSlot);
        // Remembers the object actually subscribed to: Init may replace charEquipment before
        // StopListening runs, and the removal must still reach the old one.
        listenedEquipment = equipment;
    }
    if (ButtonsManager* buttons = buttonsManager.Get()) {
        buttons->OnUseActiveEvent.Add(this, &ActiveTool::Use);
        listenedButtons = buttons;
    }
}

void ActiveTool::StopListening() {
    if (CharacterEquipment* equipment = listenedEquipment.Get())
        equipment->OnActiveItemChanged.Remove(this, &ActiveTool::ChangeActiveSlot);
    if (ButtonsManager* buttons = listenedButtons.Get()) buttons->OnUseActiveEvent.Remove(this, &ActiveTool::Use);
    listenedEquipment.Reset();
    listenedButtons.Reset();
}

// --- The tool ---------------------------------------------------------------------------------------------------

std::shared_ptr<Item> ActiveTool::GetItem() const { return tool; }

void ActiveTool::SetItem(const std::shared_ptr<Item>& value) {
    // The cast turns null or an item that is no weapon into empty hands. Unlike ChangeActiveSlot,
    // this neither raises OnActiveToolChanged nor touches the buttons or the sprite.
    tool = std::dynamic_pointer_cast<Weapon>(value);
    if (tool) tool->activeTool = this;
}

CharacterInventory* ActiveTool::GetCharacterInventory() const {
    // Falls back to the inventory of the character's own controller when none was injected.
    if (CharacterInventory* inventory = characterInventory.Get()) return inventory;
    const Character* owner = character.Get();
    const auto* controller = owner ? owner->InventorySystemController.Get() : nullptr;
    return controller ? controller->characterInventory.Get() : nullptr;
}

EnemyObserve* ActiveTool::EnemyObserver() const {
    if (EnemyObserve* observer = enemyObserve.Get()) return observer;
    const Character* owner = character.Get();
    return owner ? owner->enemyObserve.Get() : nullptr;
}

engine::NetworkView* ActiveTool::View() const {
    const Character* own = character.Get();
    return own ? own->View() : nullptr;
}

void ActiveTool::Use() {
    // A press during the cooldown is dropped, not queued, and leaves the idle timer running. With
    // a refresh of 0.5 s, presses at 0, 0.3 and 0.6 s use the tool twice.
    if (useCooldown > 0) return;
    timerUnequip = 0;
    if (!tool) return;
    tool->Use(*this);
    useCooldown = useCooldownRefresh;
}

void ActiveTool::ChangeActiveSlot(EquipmentSlot* slot) {
    // Shooting is reset while the old tool is still held, before the swap below.
    if (auto* shooting = WeaponShoot.Get()) shooting->ResetShooting();
    // The old weapon's cooldown does not carry over: the new one can be used at once.
    useCooldown = 0;
    UIGlobalController* controller = UIController.Get();
    const bool local = IsLocal();
    // A null slot, an empty slot and an item that is no weapon all end up as null here, and so
    // count as empty hands.
    auto weapon = slot ? std::dynamic_pointer_cast<Weapon>(slot->GetItem()) : nullptr;
    if (weapon) {
        tool = std::move(weapon);
        // The weapon needs its link back to these hands, as in SetItem.
        tool->activeTool = this;
        if (controller && local) {
            controller->ActivateToolInteractionButton();
            controller->ActivateFireButton();
        }
        Publish();
    } else if (IsMine()) {
        // Changes the sprite on this client only; no remote call is sent from here.
        ShowWeaponSprite(false);
        tool.reset();
        if (controller && local) {
            controller->DeactivateToolInteractionButton();
            controller->DeactivateFireButton();
        }
    }
    // Raised last, so listeners already find the new tool, and raised even when neither branch
    // changed anything.
    OnActiveToolChanged.Raise();
}

void ActiveTool::ToggleWeaponSprite(bool isActive) {
    engine::NetworkView* view = View();
    // Offline, or without a view, the sprite changes directly. In a room this method only sends,
    // and only for the owner; ToggleWeaponSpriteRpc does the showing.
    if (!InRoom() || !view) {
        ShowWeaponSprite(isActive);
        return;
    }
    if (!view->IsMine()) return;
    // Buffered for later joiners, who need only the last state: each call replaces the one before.
    view->CallSuperseding("ToggleWeaponSpriteRpc", isActive);
}

void ActiveTool::ToggleWeaponSpriteRpc(bool isActive, const engine::CallInfo& info) {
    // Calls from anyone but the owner are ignored, so one player cannot change how another's hands
    // look.
    if (engine::SentByOwner(info)) ShowWeaponSprite(isActive);
}

void ActiveTool::ShowWeaponSprite(bool shown) {
    engine::SpriteRenderer* sprite = activeToolWeaponSprite.Get();
    if (!sprite) return;
    engine::Color color = sprite->GetColor();
    // Only the alpha changes, which keeps the sprite's tint for when it is shown again.
    color.a = shown ? 1.0f : 0.0f;
    sprite->SetColor(color);
}

// --- Each frame -------------------------------------------------------------------------------------------------

void ActiveTool::Update() {
    HumanAim* aim = humanAim.Get();
    if (!aim)
        if (const Character* own = character.Get()) aim = own->humanAIM.Get();
    // Empty hands lower the aim at once; the idle timer and the use cooldown stand still until a
    // tool is held.
    if (!tool) {
        if (aim) aim->UseAim = false;
        return;
    }
    const float deltaTime = engine::Engine::Exists() ? engine::Engine::Current().GetTime().deltaTime : 0.0f;
    const EnemyObserve* observer = EnemyObserver();
    const bool hasTarget = observer && observer->CurrentTarget();
    // Idle time counts only while aiming, standing and without a target. Moving or gaining a
    // target pauses the timer but does not clear it: with a wait of 5 s, 3 s idle, a walk and 2 s
    // more idle lower the aim.
    if (aim && aim->UseAim && !aim->inMove && !hasTarget) {
        timerUnequip += deltaTime;
        if (timerUnequip >= waitTimeToUnequip) {
            timerUnequip = 0;
            aim->UseAim = false;
        }
    }
    // A target raises the aim again in any frame, also after the timeout lowered it.
    if (aim && hasTarget) aim->UseAim = true;
    IsDetectorInHands = dynamic_cast<const Detector*>(tool.get()) != nullptr;
    // The last step may end slightly below zero, for example 0.01 - 0.016; Use tests for more than
    // zero, so that counts as ready.
    if (useCooldown > 0) useCooldown -= deltaTime;
}

}  // namespace greyfen
