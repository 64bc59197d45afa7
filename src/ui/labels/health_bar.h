#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class NetworkView;
class SceneObject;
class Slider;
struct CallInfo;
}  // namespace engine

namespace greyfen {

class BaseStats;
class NPCStats;

namespace StatsSystem {
class Requirement;
}

/// A creature's health bar: it empties as the creature is hurt and, at 0, goes for good with the creature's
/// name and level. In a room the creature's controller tells everybody ("SetHealthRPC"), and the death is
/// kept by the room for later joiners ("ToggleInfoLabel"). The calls reach the components of the network
/// view's own object, so in a room the bar sits on the creature's object with its view.
class HealthBar : public engine::Component {
public:
    static void Describe(engine::Schema<HealthBar>& schema);

    /// The slider's maximum and value.
    void SetMaxHealth(int health);
    /// Handler of the creature's health changes.
    void SetHealth(StatsSystem::Requirement& health);
    /// Sets the slider's value; the remote call "SetHealthRPC" does this on the others' copies.
    void SetHealthRPC(float health);
    /// Hides the bar (its own object, or its slider's when it shares the creature's object), the name and the
    /// level; the remote call "ToggleInfoLabel" does this on every copy.
    void ToggleInfoLabel();

    engine::Ref<engine::Slider> slider;
    /// The creature's stat block.
    engine::Ref<BaseStats> stats;
    engine::Ref<engine::SceneObject> nameBar;
    engine::Ref<engine::SceneObject> creatureLevel;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetHealthFromController(float health, const engine::CallInfo& info);
    void ToggleFromController(const engine::CallInfo& info);
    /// The room's view of the creature, when this client is in a room and the bar has one.
    engine::NetworkView* RoomView() const;
    /// Follows the block's present health need, leaving the one followed before.
    void Bind();
    void Unbind();
    void Rebind(NPCStats&) { Bind(); }

    engine::Ref<engine::NetworkView> view_;
    StatsSystem::Requirement* health_ = nullptr;
    bool toldDead_ = false;  ///< "ToggleInfoLabel" went out for the current fall: hits on the body add nothing
    /// The NPC block whose replacements of the need the bar follows.
    engine::Ref<NPCStats> npcStats_;
};

}  // namespace greyfen
