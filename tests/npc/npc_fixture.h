#pragma once

#include "engine/animation/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene_object.h"
#include "model/stats/requirement.h"
#include "npc/attacks/npc_attack.h"
#include "npc/attacks/snork_attack.h"
#include "npc/bodies/beast.h"
#include "npc/bodies/humanoid.h"
#include "npc/machines/npc_state_machines.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "player/combat/combat_fixture.h"
#include "player/targets/enemy_observe.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace testing_support {

/// An NPC body that only notes the hits it takes.
class HitCounter : public greyfen::Humanoid {
public:
    void NPCGetDamage(float damage, int weaponType, greyfen::Entity* hitter) override {
        hits.push_back(damage);
        lastWeaponType = weaponType;
        lastHitter = hitter;
    }
    std::vector<float> hits;
    int lastWeaponType = -1;
    greyfen::Entity* lastHitter = nullptr;
};

/// The local character (from the combat fixture) in a walkable yard of 40 x 20 around the origin, and
/// creatures made in code: a unit with its stat block, navigation agent, attack, state machine and an
/// enemy observer whose target the test sets.
class NpcTest : public CombatTest {
protected:
    NpcTest() {
        auto& ground = scene_->CreateObject("Ground");
        surface = &ground.AddComponent<engine::NavSurface>();
        surface->SetSize({40, 20});
        surface->SetAgentRadius(0.4f);
        surface->Bake();
        stats->Health()->SetCurrentValue(stats->Health()->maxValue().Value());
    }

    /// A wall across the yard at x, from the bottom up to y = 6; the way round goes over its top.
    void Wall(float x) {
        engine::SceneObject& wall = scene_->CreateObject("Wall");
        wall.SetLayer(3);
        wall.SetPosition({x, -2});
        wall.AddComponent<engine::BoxCollider>().SetSize({1, 16});
        surface->Bake();
    }

    struct Creature {
        greyfen::NPC* npc = nullptr;
        greyfen::NpcStateMachine* machine = nullptr;
        greyfen::NPCAttack* attack = nullptr;
        greyfen::EnemyObserve* eyes = nullptr;
        engine::Animator* animator = nullptr;

        float Health() const { return npc->stats->Health()->CurrentValue(); }
        void SetHealth(float value) const { npc->stats->Health()->SetCurrentValue(value); }
        void Aim(greyfen::ITarget* target) const { eyes->SetCurrentTarget(target); }
        glm::vec2 Position() const { return npc->Owner().Position(); }
    };

    /// A creature of body B (NPC, Humanoid, Beast), attack A and machine M at the place, enabled, level 1.
    template <class M, class A = greyfen::NPCAttack, class B = greyfen::Humanoid>
    Creature Make(glm::vec2 at, const std::string& name = "Zombie", int level = 3) {
        engine::SceneObject& object = scene_->CreateObject(name);
        object.SetActive(false);
        object.SetPosition(at);
        Creature made;
        auto& stats = object.AddComponent<greyfen::NPCStats>();
        stats.level = level;  // its move speed is twice the level
        stats.Init(name);
        made.npc = &object.AddComponent<B>();
        made.npc->EntityName = name;
        made.npc->agent = &object.AddComponent<engine::NavAgent>();
        made.animator = &object.AddComponent<engine::Animator>();
        made.npc->animator = made.animator;
        made.attack = &object.AddComponent<A>();
        made.attack->Animator = made.animator;
        auto& eyes = object.CreateChild("Eyes");
        eyes.SetActive(false);  // a hidden observer keeps the target that the test gives it
        made.eyes = &eyes.AddComponent<greyfen::EnemyObserve>();
        made.npc->TargetsObserver = made.eyes;
        made.npc->npcAttack = made.attack;
        made.machine = &object.AddComponent<M>();
        made.npc->IsEnabled = true;
        made.npc->DoNotDisable = true;  // in view for the whole test: the live-NPC registry is not here
        object.SetActive(true);
        Frame();
        return made;
    }

    /// Runs physics steps.
    void Steps(int count) {
        const double until = engine_.GetTime().fixedTime + count * engine::Time::fixedDeltaTime - 1e-6;
        while (engine_.GetTime().fixedTime < until) Frame();
    }

    engine::NavSurface* surface = nullptr;
};

}  // namespace testing_support
