#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "world/targets/i_enemy_target.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine {
class Animator;
class Container;
class NetworkView;
class Rigidbody;
class SceneObject;
struct CallInfo;
}  // namespace engine

namespace greyfen {

class BaseStats;
class Fraction;
class SceneUnits;
class StateMachine;

/// The networked base of every unit of the world, the player's character and the non-player units: its
/// faction, stat block, visual body, move vector, death event and key name. A unit joins the scene's registry
/// of live units when it starts and leaves it when it goes, locally or, for a networked unit in a room, on
/// every client through buffered calls.
class Entity : public engine::Component, public IEnemyTarget {
public:
    static void Describe(engine::Schema<Entity>& schema);
    ~Entity() override;

    // IEnemyTarget
    const std::shared_ptr<const ::greyfen::Fraction>& Fraction() const override { return fraction; }
    glm::vec2 GetPosition() const override;
    engine::SceneObject& TargetObject() const override { return Owner(); }
    bool IsTargeted() const override { return isTargeted; }
    void SetIsTargeted(bool value) override { isTargeted = value; }
    int Priority() const override { return 1; }

    /// The injection point: the registry this unit joins.
    void Init(SceneUnits* units);
    SceneUnits* Units() const;
    void SetUnits(SceneUnits* units);

    /// Adds the unit to its registry (false) or removes it (true): at once offline or for a unit spawned on
    /// every client; otherwise on every client through the buffered "AddUnit" or "RemoveUnit".
    void SceneUnitSubscriber(bool RemoveMode);
    /// Handlers of "AddUnit" and "RemoveUnit": the unit of the view with that id joins or leaves this copy's
    /// registry. Every copy sends its own, so any player may; an id that no view carries is ignored.
    void AddUnit(int viewId);
    void RemoveUnit(int viewId);

    /// Gives the unit its faction; in a room through the buffered "InitFaction" so that every copy agrees.
    void SetFraction(std::shared_ptr<const ::greyfen::Fraction> value);
    /// Handler of "InitFaction": the faction of that name (none when there is no such faction).
    void InitFaction(const std::string& name);

    /// The unit's network view, or nullptr.
    engine::NetworkView* View() const;

    std::shared_ptr<const ::greyfen::Fraction> fraction;
    engine::Ref<StateMachine> _stateMachine;
    /// The unit's visual body, which subclasses dress, flip and animate.
    engine::Ref<engine::SceneObject> doll;
    /// Raised by the unit's death handling.
    engine::Event<Entity*> OnDead;
    engine::Ref<engine::Rigidbody> rigidbody2D;
    engine::Ref<engine::Animator> animator;
    /// The unit's current movement; the character streams it to the other clients.
    glm::vec2 moveVector{0, 0};
    engine::Ref<BaseStats> stats;
    /// The unit's key name ("Snork", "Zombie"): the suffix of "Creatures." texts and the key of quest counts.
    std::string EntityName;
    /// A unit that serves as a notice board: labels and the non-player set-up skip it.
    bool IsNoticeBoard = false;
    bool isTargeted = true;
    /// Exists separately on every client (placed in a scene, not made in the room): registers locally.
    bool IsSpawnedLocally = false;
    /// The unit that hit this one last; kill credit goes to it.
    engine::Ref<Entity> LastHittedEntity;

protected:
    Entity() = default;

    void Inject(engine::Container& container) override;
    void Start() override;
    /// Leaves the registry; subclasses that override it call it.
    void OnDestroy() override;

private:
    engine::Ref<SceneUnits> units_;
};

}  // namespace greyfen
