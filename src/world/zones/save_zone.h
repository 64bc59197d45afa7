#pragma once

#include "engine/physics/contact_listeners.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

class Character;

/// A safe place: while the character this client drives stands inside, enemies cannot pick it and its weapon
/// stays put away. It shares the character's `IsInSaveZone` flag with the shelter zone, so entering one while
/// the flag is set does nothing, and leaving one clears it.
class SaveZone final : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<SaveZone>&) {}

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Targetability of the character as everyone sees it: offline its own flag, in a room its owner's word
    /// to every player.
    static void SetTargetable(Character& character, bool targetable);
};

/// The shelter's save zone: a closer camera, no weapon, the character on the shelter's wooden floor.
class ShelterZone final : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<ShelterZone>&) {}

    static constexpr float kMaxOrtoSize = 12;
    static constexpr float kMinOrtoSize = 7.5f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

/// A wall that tells the character touching it that the shelter cannot grow further.
class MessageOnTrigger final : public engine::Component, public engine::CollisionListener {
public:
    static void Describe(engine::Schema<MessageOnTrigger>&) {}

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace greyfen
