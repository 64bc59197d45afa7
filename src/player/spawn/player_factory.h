#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class Camera;
class Container;
}  // namespace engine

namespace greyfen {

class Character;
class SceneUnits;

/// Spawns the local character, binds it in the game scene's container and announces it. Offline it loads
/// the record's sector on top of the game scene and spawns at once; in a room it spawns when the room is
/// joined, as the networked "OnlineCharacter".
class PlayerFactory : public engine::Component {
public:
    static void Describe(engine::Schema<PlayerFactory>& schema);

    /// The local character, or nullptr while none is spawned.
    static Character* LocalCharacter();
    /// Makes a character the local one (nullptr: none) and, for a character, raises OnCharacterCreated.
    static void SetLocalCharacter(Character* character);

    /// Raised once per spawn, offline or on the master client only: the stats reload and the items load.
    static inline engine::Event<Character*> OnCharacterCreated;
    /// Raised on every spawn of the local character, on every client, after OnCharacterCreated when that is
    /// raised: what holds the character (buttons, quick panel, tool buttons) binds to the new one here.
    static inline engine::Event<Character*> OnCharacterSpawned;
    /// Raised when the local character is removed, disabled or destroyed.
    static inline engine::Event<Character*> OnCharacterDestroyed;

    /// The network template of a player's character.
    static constexpr const char* kOnlineTemplate = "online_player";
    static constexpr const char* kOnlineName = "OnlineCharacter";

    /// Removes the old local character and creates, binds and announces a new one.
    virtual void SpawnPlayer();
    /// Unbinds the character, announces its removal, takes it out of the units and hides it.
    void DestroyCharacter(Character* localCharacter);

    /// The offline character's template.
    std::string playerPrefab = "templates/characters/player.json";
    /// The camera that follows the character's aim point.
    engine::Ref<engine::Camera> followingCamera;

protected:
    void Inject(engine::Container& container) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnJoinedRoom();
    void RelayDestroyed(Character* character);
    Character* Create(bool connected);

    engine::Container* container_ = nullptr;
    engine::Ref<SceneUnits> units_;
};

}  // namespace greyfen
