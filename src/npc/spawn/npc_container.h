#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class Camera;
struct CallInfo;
struct NetPlayer;
}  // namespace engine

namespace greyfen {

class NPC;

/// The game scene's one registry of live NPCs. Every 2 s it switches each listed NPC on when it stands inside
/// the main camera's view widened by `border`, and off otherwise. Online the master client keeps the list and
/// sends it as view ids each time it changes; the other clients rebuild theirs from it, and each switches the
/// same NPCs by its own camera.
class NPCContainer : public engine::Component {
public:
    static void Describe(engine::Schema<NPCContainer>& schema);

    /// The registry of the scene, or nullptr.
    static NPCContainer* Instance() { return instance_.Get(); }

    std::vector<engine::Ref<NPC>> NPCs;
    /// Margin added on each side of the camera's view, in viewport units.
    float border = 0.2f;
    /// Seconds between two visibility passes.
    static constexpr float kPassSeconds = 2;

    void AddNPC(NPC* npc);
    void RemoveNPC(NPC* npc);
    /// Sends the list (master client in a room only).
    void UpdateNPCList();
    /// "UpdateNpcListRPC": the master's list, last listed first.
    void UpdateNpcListRPC(const std::vector<int>& npcViewIDs, const engine::CallInfo& info);

    /// Whether a viewport point lies inside the view widened by the border.
    bool InView(glm::vec2 viewport) const;
    /// One visibility pass over the list, by that camera.
    void SwitchByView(const engine::Camera& camera);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine Visibility();
    /// A player came or went: who counts for switching an NPC off changed.
    void OnPlayersChanged(const engine::NetPlayer& player);
    void OnMasterSwitched(const engine::NetPlayer& master);

    static inline engine::Ref<NPCContainer> instance_;
};

}  // namespace greyfen
