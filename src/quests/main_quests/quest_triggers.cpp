/*
 * Tells the quest hub what the player has found, visited or done, each time from an object that
 * destroys itself after its report. The finder polls an NPC's position, the zone reacts to an
 * entry, and the action area joins tracked colliders with the interaction button. QuestSpawnPoints
 * reports nothing and only picks a position.
 */
#include "quests/main_quests/quest_triggers.h"

#include "core/events/global_events.h"
#include "core/events/quest_events.h"
#include "core/helpers/dice.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "npc/npc.h"
#include "quests/main_quests/main_quest_helper.h"
#include "world/zones/zone_character.h"

#include <algorithm>

namespace greyfen {

void QuestNpcFinder::Describe(engine::Schema<QuestNpcFinder>& schema) {
    schema.Optional("npcToFind", &QuestNpcFinder::npcToFind);
}

void QuestNpcFinder::Start() { StartRoutine(Watch()); }

engine::Routine QuestNpcFinder::Watch() {
    // Without an NPC at the start the watch ends, and the finder's object stays.
    if (!npcToFind) {
        engine::Log::Info("Npc is null");
        co_return;
    }
    while (true) {
        NPC* npc = npcToFind.Get();
        if (!npc) co_return;  // gone with its scene
        // While there is no main camera the check is skipped and tried again after the wait.
        if (const engine::Camera* camera = engine::Camera::Main()) {
            const glm::vec2 view = camera->WorldToViewport(npc->Owner().Position());
            // The edges count as visible: a view of (1.0, 0.5) reports, (1.01, 0.5) waits for the
            // next check.
            if (view.x >= 0 && view.x <= 1 && view.y >= 0 && view.y <= 1) {
                GlobalEvents::QuestEvents().SendOnCreatureFind(npc);
                Owner().Destroy();
                co_return;
            }
        }
        co_await engine::Seconds(kCheckSeconds);
    }
}

void QuestSpawnPoints::Describe(engine::Schema<QuestSpawnPoints>& schema) {
    schema.Optional("spawnPoints", &QuestSpawnPoints::spawnPoints);
}

glm::vec2 QuestSpawnPoints::GetRandomSpawnPoint() const {
    if (spawnPoints.empty()) return Owner().Position();
    // With three points the index must be 0 to 2, so this relies on Rnd leaving out its upper
    // bound.
    return spawnPoints[static_cast<std::size_t>(Dice::Rnd(0, static_cast<int>(spawnPoints.size())))];
}

void QuestTriggerZone::Describe(engine::Schema<QuestTriggerZone>& schema) {
    schema.Optional("location", &QuestTriggerZone::location);
}

void QuestTriggerZone::OnTriggerEnter(engine::Collider& other) {
    if (reported_ || !OwnedCharacterOf(other)) return;
    // Set before the event, so that another collider entering, or a handler leading back here,
    // cannot report the visit twice.
    reported_ = true;
    GlobalEvents::QuestEvents().SendOnLocationVisited(location);
    Owner().Destroy();
}

void DoActionTrigger::Describe(engine::Schema<DoActionTrigger>& schema) {
    schema.Optional("actionType", &DoActionTrigger::actionType);
}

void DoActionTrigger::OnEnable() {
    GlobalEvents::OnInteractionButtonDown.Add(this, &DoActionTrigger::InteractionButtonDown);
}

void DoActionTrigger::OnDisable() {
    GlobalEvents::OnInteractionButtonDown.Remove(this, &DoActionTrigger::InteractionButtonDown);
    // Contacts are not told while the area is off: it arms again when the character next enters.
    inside_.clear();
}

bool DoActionTrigger::canBeTrigered() const {
    // An entry may have died or been switched off since it entered, so each is tested again at the
    // moment of use.
    return std::any_of(inside_.begin(), inside_.end(), [](const auto& collider) {
        return collider && collider->Enabled() && collider->Owner().ActiveInHierarchy();
    });
}

void DoActionTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!OwnedCharacterOf(other)) return;
    const bool known =
        std::any_of(inside_.begin(), inside_.end(), [&](const auto& collider) { return collider.Get() == &other; });
    if (!known) inside_.emplace_back(&other);
}

void DoActionTrigger::OnTriggerExit(engine::Collider& other) {
    // Drops dead entries along with the leaving collider. If two colliders are inside and one
    // leaves, the area stays armed through the other.
    std::erase_if(inside_, [&](const auto& collider) { return !collider || collider.Get() == &other; });
}

void DoActionTrigger::InteractionButtonDown() {
    // A use while no step waits for the action leaves the area where it stands, for the step that will.
    if (reported_ || !canBeTrigered() || !MainQuestHelper::HasNeededTypeForQuestStep(actionType)) return;
    reported_ = true;
    GlobalEvents::QuestEvents().SendOnActionPerformed(actionType);
    Owner().Destroy();
}

}  // namespace greyfen
