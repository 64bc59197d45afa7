#pragma once

#include "core/events/action_type.h"
#include "engine/physics/contact_listeners.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {
class Collider;
}

namespace greyfen {

class NPC;

/// Watches one NPC and, the first time it stands inside the main camera's view (checked at once, then every
/// 3 s), reports it found to the quest hub and removes itself.
class QuestNpcFinder final : public engine::Component {
public:
    static void Describe(engine::Schema<QuestNpcFinder>& schema);

    static constexpr double kCheckSeconds = 3;

    engine::Ref<NPC> npcToFind;

protected:
    void Start() override;

private:
    engine::Routine Watch();
};

/// The points at which a find step may spawn its NPC.
class QuestSpawnPoints final : public engine::Component {
public:
    static void Describe(engine::Schema<QuestSpawnPoints>& schema);

    std::vector<glm::vec2> spawnPoints;

    /// One of the points, each as likely; the object's own position without any.
    glm::vec2 GetRandomSpawnPoint() const;
};

/// The area of a visit step: the first character that this client drives to enter it reports its place
/// visited, and the zone removes itself.
class QuestTriggerZone final : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<QuestTriggerZone>& schema);

    std::string location;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool reported_ = false;
};

/// An area in which the interaction button does the quest action: armed exactly while the character that this
/// client drives stands inside, it reports its action and removes itself when the player uses something there.
class DoActionTrigger final : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<DoActionTrigger>& schema);

    /// The action of an area that names none.
    static constexpr ActionType kDefaultAction = ActionType::Open;

    ActionType actionType = kDefaultAction;

    /// Whether the character stands inside now.
    bool canBeTrigered() const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InteractionButtonDown();

    /// The character's colliders that are inside.
    std::vector<engine::Ref<engine::Collider>> inside_;
    bool reported_ = false;
};

}  // namespace greyfen
