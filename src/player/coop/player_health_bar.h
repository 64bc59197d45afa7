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

class Character;
class PlayerCoopInteraction;

namespace StatsSystem {
class Requirement;
}

/// A player's health over its head, for the other players: its owner sends every change, and says whether the
/// player may be treated (at 30 percent or less, and always once health is gone). A player never sees its own.
class PlayerHealthBar : public engine::Component {
public:
    static void Describe(engine::Schema<PlayerHealthBar>& schema);

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::NetworkView> pv;
    engine::Ref<Character> character;
    engine::Ref<engine::SceneObject> background;
    engine::Ref<engine::SceneObject> fillArea;
    engine::Ref<PlayerCoopInteraction> coopInteraction;

    /// The share of the maximum at or under which a player may be treated.
    static constexpr float kTreatablePercent = 30;

    void SetMaxHealthRPC(int health, int currentValue);
    void SetHealthRPC(float health);
    void SyncInteraction(bool nonInteractble);
    /// The owner's health listeners.
    void SetHealth(StatsSystem::Requirement& health);
    void UpdateMaxHealthRPC(StatsSystem::Requirement& req);

    /// Whether a player at that health may be treated.
    static bool Treatable(float current, float maximum);

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void MaxFromOwner(int health, int currentValue, const engine::CallInfo& info);
    void HealthFromOwner(float health, const engine::CallInfo& info);
    void InteractionFromOwner(bool nonInteractble, const engine::CallInfo& info);
    bool IsOwnersCopy() const;
    void ShowBar(bool shown);

    engine::Ref<StatsSystem::Requirement> health_;
};

}  // namespace greyfen
