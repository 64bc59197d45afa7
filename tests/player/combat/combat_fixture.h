/*
 * Sets up a fight that tests can steer: the base fixture's character gets an accuracy handler
 * shared by its tool and its shooting, and an observer through which Aim picks the target. Hold
 * puts a weapon in the hands, Aim gives it something to shoot at, and what the game says aloud
 * gathers in a list for the test to compare.
 */
#pragma once

#include "core/events/global_events.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "model/items/stats_character_fixture.h"
#include "model/items/weapon.h"
#include "model/stats/modifiable_stat.h"
#include "npc/npc_stats.h"
#include "player/combat/accuracy_handler.h"
#include "player/combat/active_tool.h"
#include "player/combat/dummy.h"
#include "player/combat/weapon_shoot.h"
#include "player/targets/enemy_observe.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// The local character with its stats, accuracy and an enemy observer whose target the test sets, a rifle
/// file, and a training dummy three units away.
class CombatTest : public StatsCharacterTest {
protected:
    CombatTest() {
        accuracy = &character->Owner().AddComponent<greyfen::AccuracyHandler>();
        tool->AccuracyHandler = accuracy;
        shooting->accuracyHandler = accuracy;
        // A hidden observer keeps the target that the test gives it: it scans only while shown.
        auto& eyes = scene_->CreateObject("Eyes");
        eyes.SetActive(false);
        observer = &eyes.AddComponent<greyfen::EnemyObserve>();
        character->enemyObserve = observer;
        auto& target = scene_->CreateObject("Dummy");
        target.SetPosition({3, 0});
        target.AddComponent<greyfen::NPCStats>();
        dummy = &target.AddComponent<greyfen::Dummy>();
        content.Write("items/ammo/r545.json", R"({"type": "Ammo", "id": "r545", "itemName": "5.45",
            "Category": "Ammo", "maximumStacks": 60})");
        // At 600 rounds a minute the shots are 60 / 600 = 0.1 s apart. At full durability the
        // rifle can't jam: a draw would have to exceed 100 + 30, and draws stop at 99.
        content.Write("items/rifle.json", R"({"type": "MainWeapon", "id": "rifle", "itemName": "Rifle",
            "Type": "Automatic", "WeaponType": "Automatic", "damage": 20, "FireRate": 600, "ShotForce": 25,
            "Durability": 100, "MaxDurability": 100, "ammoType": "items/ammo/r545.json", "Ammo": [30, 30],
            "WeaponRange": 10, "ShootSound": "rifle_shot"})");
        greyfen::GlobalEvents::OnSay.Add(this, &CombatTest::Heard);
        Frame();
        // Filled after the first frame, so that shots in a test don't end for want of stamina
        // unless the test drains it.
        stats->stamina->SetCurrentValue(stats->stamina->maxValue().Value());
    }
    // The events are static and outlive the fixture, so a handler left behind would be called on a
    // destroyed object in the next test.
    ~CombatTest() override {
        greyfen::GlobalEvents::OnSay.Remove(this, &CombatTest::Heard);
        greyfen::GlobalEvents::OnCantShoot.Clear();
        greyfen::GlobalEvents::OnCanShoot.Clear();
    }

    /// Takes a weapon file's copy into the hands.
    std::shared_ptr<greyfen::Weapon> Hold(const std::string& path) {
        auto weapon = content.Copy<greyfen::Weapon>(path);
        tool->SetItem(weapon);
        return weapon;
    }
    void Aim(greyfen::ITarget* target) { observer->SetCurrentTarget(target); }
    float Stamina() const { return stats->stamina->CurrentValue(); }

    void Heard(const std::string& text, float) { said.push_back(text); }

    greyfen::AccuracyHandler* accuracy = nullptr;
    greyfen::EnemyObserve* observer = nullptr;
    greyfen::Dummy* dummy = nullptr;
    std::vector<std::string> said;
};

}  // namespace testing_support
