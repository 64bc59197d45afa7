#pragma once

#include "engine/physics/contact_listeners.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "model/stats/stat_modifier.h"
#include "world/targets/plain_interactable.h"

#include <memory>

namespace engine {
class NavObstacle;
class SceneObject;
}  // namespace engine

namespace greyfen {

/// A tower that the player climbs with the interaction button and leaves the same way. On top the character
/// sees 3 farther (and the camera's far view widens with it), enemies cannot pick it and the tower's top
/// colliders keep it there. A human bot that walks into the tower's trigger is put on top.
class WatchTower final : public engine::Component,
                         public PlainInteractable<WatchTower>,
                         public engine::TriggerListener {
public:
    static void Describe(engine::Schema<WatchTower>& schema);

    /// The see distance gained on top.
    static constexpr float kSeeDistanceBonus = 3;

    engine::Ref<engine::SceneObject> inTowerPosition;
    engine::Ref<engine::SceneObject> exitPoint;
    /// The colliders of the tower's top, shown while someone is up there.
    engine::Ref<engine::SceneObject> colliders;
    StatsSystem::StatModifierPtr towerStatModifier;
    bool isInTower = false;

    void Use(Character* sender) override;
    bool IsTargeted() const override { return true; }
    int Priority() const override { return 11; }
    /// The tower has no second action.
    void SecondAction() override;

    void ActivateColliders();
    void DeactivateColliders();

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Start() override;

private:
    void Climb(Character& sender);
    void ClimbDown(Character& sender);
    static void ToolChanged();

    engine::Ref<engine::NavObstacle> obstacle_;
};

}  // namespace greyfen
