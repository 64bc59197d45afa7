#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "world/targets/i_enemy_target.h"

#include <memory>
#include <optional>

namespace engine {
class UiText;
}

namespace greyfen {

class Fraction;
class NPCStats;

/// The shooting-range target: an enemy of the player that takes hits, shows them and never falls. Its health
/// maximum is far above any hit and each tick fills it up again.
class Dummy : public engine::Component, public IEnemyTarget {
public:
    engine::Ref<NPCStats> npcStats;
    /// The label that shows each hit as "-N", rising hitRise units and vanishing.
    engine::Ref<engine::UiText> hitText;
    float hitRise = 1;
    bool isTargeted = true;
    std::shared_ptr<const ::greyfen::Fraction> fraction;

    /// The health maximum and the health a tick adds.
    static constexpr float kMaxHealth = 999;
    static constexpr float kTickHeal = 100;
    /// Dressed as a bot: the chances in percent of a hit on the head, and otherwise on the legs.
    static constexpr int kHeadChance = 5;
    static constexpr int kLegsChance = 30;

    /// The injection point: names the stat block "Target" and gives it its health.
    void Init();
    /// The hit less the physical armour (a result below 0 counts as 1) comes off its health; a dummy dressed as a
    /// bot takes what its worn helmet, trousers or body armour let through, twice on the head.
    void NPCGetDamage(float damage);

    // IEnemyTarget
    const std::shared_ptr<const ::greyfen::Fraction>& Fraction() const override { return fraction; }
    glm::vec2 GetPosition() const override;
    engine::SceneObject& TargetObject() const override { return Owner(); }
    bool IsTargeted() const override { return isTargeted; }
    void SetIsTargeted(bool value) override { isTargeted = value; }
    int Priority() const override { return 1; }

    static void Describe(engine::Schema<Dummy>& schema);

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;

private:
    engine::Routine Tick();
    void ShowHit(float taken);
    engine::Routine Rise(engine::SceneObject& label);

    bool initialized = false;
    engine::RoutineHandle hitRoutine;
    std::optional<glm::vec2> hitStart;
};

}  // namespace greyfen
