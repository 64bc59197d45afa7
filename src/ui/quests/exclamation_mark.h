#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

namespace engine {
class Scene;
class SpriteRenderer;
}  // namespace engine

namespace greyfen {

class MainQuest;
class NPC;

/// The quest marker: a sign over the NPC that the current main step is about (to talk to, find or kill), or at
/// the place it asks the player to visit, with its icon on the mini-map. It moves whenever a quest changes and
/// after every scene load, and stays over its NPC while that one walks; while that NPC is not there yet, it
/// looks for it again every second.
class ExclamationMark final : public engine::Component {
public:
    static void Describe(engine::Schema<ExclamationMark>& schema);

    /// The sign in the world.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    /// Its icon on the mini-map, on the ground under the sign's NPC.
    engine::Ref<engine::SpriteRenderer> minimapIcon;

    /// How far over the NPC's position the sign stands, in world units.
    static constexpr float kHeightOverNpc = 6;
    /// The wait after a change of the quests, or a scene load, before the marker moves.
    static constexpr int kMoveDelayMs = 500;
    /// While the step's NPC is nowhere (online, a sector's people come some seconds after its load), the marker
    /// looks for it again this often.
    static constexpr int kLookAgainMs = 1000;

    /// Places (or hides) the marker by the current main step.
    void Move();

    bool Shown() const;
    /// The NPC it stands over, or nullptr.
    NPC* Target() const { return target_.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnQuestStateChanged(MainQuest* quest);
    void OnSceneLoaded(engine::Scene& scene);
    engine::Task<> MoveLater();
    engine::Task<> LookAgainLater();
    void Show(bool shown);
    void PlaceAt(glm::vec2 sign, glm::vec2 icon);

    engine::Ref<NPC> target_;
    bool tracking_ = false;
    bool lookingAgain_ = false;
};

}  // namespace greyfen
