/*
 * Keeps one reference to the local character and replaces the character on each spawn. Offline,
 * Start leads to the spawn; in a room, the joined-room event does, and both end in SpawnPlayer.
 * That removes the old character, creates the new one, makes it reachable through LocalCharacter()
 * and the container, raises the events, and then aims the camera and moves it to its spawn point.
 * Handlers therefore find the new character already registered.
 */
#include "player/spawn/player_factory.h"

#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/assets/instantiate.h"
#include "engine/net/room_service.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "inventory/base_item_slot.h"
#include "inventory/character_equipment.h"
#include "inventory/inventory_system_controller.h"
#include "player/appearance/character_customize.h"
#include "player/character/character.h"
#include "ui/labels/online_entity_info_label.h"
#include "world/locations/current_location_manager.h"
#include "world/units/scene_units.h"

namespace greyfen {
namespace {

// One reference shared by all factories, created on first use, which lets the static accessors
// work without an instance.
engine::Ref<Character>& Local() {
    static engine::Ref<Character> local;
    return local;
}

// Having no room service counts as being offline.
bool Connected() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->IsConnected();
}

}  // namespace

Character* PlayerFactory::LocalCharacter() { return Local().Get(); }

void PlayerFactory::SetLocalCharacter(Character* character) {
    // Stored before the event, so that a handler calling LocalCharacter() gets the new character.
    Local() = character;
    if (character) OnCharacterCreated.Raise(character);
}

void PlayerFactory::Describe(engine::Schema<PlayerFactory>& schema) {
    schema.Optional("playerPrefab", &PlayerFactory::playerPrefab);
    schema.Optional("followingCamera", &PlayerFactory::followingCamera);
}

void PlayerFactory::Inject(engine::Container& container) {
    // Kept because every later spawn and removal binds or unbinds the character in it.
    container_ = &container;
    if (auto* units = container.TryResolve<SceneUnits>()) units_ = units;
}

void PlayerFactory::OnEnable() {
    if (engine::RoomService* rooms = engine::RoomService::Find())
        rooms->OnJoinedRoom.Add(this, &PlayerFactory::OnJoinedRoom);
}

void PlayerFactory::OnDisable() {
    if (engine::RoomService* rooms = engine::RoomService::Find())
        rooms->OnJoinedRoom.Remove(this, &PlayerFactory::OnJoinedRoom);
}

void PlayerFactory::Start() {
    // A connected client spawns from OnJoinedRoom instead; going on here would create an offline
    // character.
    if (Connected()) return;
    if (const auto record = LoadResources::CurrentSessionData(); record && engine::Engine::Exists()) {
        auto& scenes = engine::Engine::Current().Scenes();
        // The sector is loaded only if it is not there yet, and additively, so that the scene
        // holding this factory stays.
        if (!record->CurrentScene.empty() && !scenes.Find(record->CurrentScene))
            scenes.Load(record->CurrentScene, engine::LoadMode::additive);
    }
    SpawnPlayer();
}

void PlayerFactory::OnJoinedRoom() { SpawnPlayer(); }

// The two modes fail differently: online the result is nullptr, which SpawnPlayer treats as no
// spawn, while an offline template without a Character throws, after the object made from it has
// been destroyed.
Character* PlayerFactory::Create(bool connected) {
    if (connected) {
        engine::RoomService* rooms = engine::RoomService::Find();
        engine::SceneObject* made = rooms ? rooms->Instantiate(kOnlineTemplate, {0, 0}) : nullptr;
        if (!made) return nullptr;
        made->SetName(kOnlineName);
        return made->GetComponent<Character>();
    }
    engine::SceneObject& made = engine::Instantiate(playerPrefab, Owner().GetScene(), glm::vec2{0, 0});
    if (auto* character = made.GetComponent<Character>()) return character;
    made.Destroy();
    throw engine::ContentError(playerPrefab + ": a character template without a Character at its root");
}

void PlayerFactory::SpawnPlayer() {
    // Must come before the reset, because DestroyCharacter uses LocalCharacter() to find the
    // character whose relay it detaches.
    if (Character* old = LocalCharacter()) DestroyCharacter(old);
    Local().Reset();

    const bool connected = Connected();
    Character* character = Create(connected);
    // After a failed creation there is no local character, and neither the created nor the spawned
    // event is raised.
    if (!character) return;
    Local() = character;
    // Its label was written while it was made, before it was the local character and so without the name.
    if (auto* label = character->Owner().GetComponentInChildren<OnlineEntityInfoLabel>(true))
        label->SetText(*character);
    character->OnCharacterDestroyed.Add(this, &PlayerFactory::RelayDestroyed);
    // Bound before the events below, so that their handlers can already resolve the character from
    // the container.
    if (container_) container_->Bind<Character>(*character);

    const engine::RoomService* rooms = engine::RoomService::Find();
    // Offline players and the master client announce a creation; any other client in the room
    // takes the branch below and sends its equipment slots instead.
    if (!connected || (rooms && rooms->IsMasterClient())) {
        OnCharacterCreated.Raise(character);
    } else if (auto* controller = character->InventorySystemController.Get()) {
        // A joiner keeps the items it has; it only shows them to the others.
        if (CharacterEquipment* equipment = controller->characterEquipment.Get())
            for (EquipmentSlot* slot : equipment->EquipmentSlots()) {
                if (!slot) continue;
                if (CharacterCustomize* doll = character->characterCustomize.Get()) doll->UpdatePlayerEquipment(slot);
                character->SendChangeRPC(slot, slot->id);
            }
    }
    // On every client, so that what holds the character never keeps the one just removed.
    OnCharacterSpawned.Raise(character);

    if (engine::Camera* camera = followingCamera.Get()) {
        // A character without an aim point is followed by its own object.
        engine::SceneObject* aim = character->CameraPoint();
        camera->Follow(aim ? aim : &character->Owner());
    }
    // The character was created at (0, 0); where a location manager exists, it does the placing.
    if (CurrentLocationManager* locations = CurrentLocationManager::Instance())
        locations->TeleportPlayerToSpawn(character);
}

void PlayerFactory::DestroyCharacter(Character* localCharacter) {
    // The relay is detached before the announcement, so that the removal is not passed on a second
    // time if the character raises its own event while being deactivated.
    if (Character* current = LocalCharacter())
        current->OnCharacterDestroyed.Remove(this, &PlayerFactory::RelayDestroyed);
    if (container_) container_->Unbind<Character>();
    // Raised even for nullptr, and for a real character while it is still active and listed among
    // the units.
    OnCharacterDestroyed.Raise(localCharacter);
    if (!localCharacter) return;
    SceneUnits* units = units_ ? units_.Get() : SceneUnits::Instance();
    if (units) units->RemoveUnit(localCharacter);
    localCharacter->Owner().SetActive(false);
}

void PlayerFactory::RelayDestroyed(Character* character) { OnCharacterDestroyed.Raise(character); }

}  // namespace greyfen
