#pragma once

#include "core/events/global_events.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "core/saves/session_data.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "player/character/character.h"
#include "player/effects/effect_element.h"
#include "player/effects/effect_element_visual.h"
#include "player/effects/effect_type.h"
#include "player/effects/my_effect_panel.h"
#include "player/effects/player_effect_manager.h"
#include "player/needs/stats_hander.h"
#include "player/perks/perk_controller.h"
#include "player/spawn/player_factory.h"
#include "player/stats/exp_boosters.h"
#include "player/stats/player_stats.h"
#include "support/engine_fixture.h"
#include "support/save_folder.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// The game scene's side of the needs: a stat block built from a stored character (vitality 5, agility 5:
/// health, hunger, thirst and stamina of 100), the experience boosters, the perk flags, the effect list with
/// its five elements on a canvas of its own, the bleeding manager and, once asked for, the local character
/// with a body and the need routines.
class NeedsTest : public SaveFolder, public EngineTest {
protected:
    NeedsTest() {
        greyfen::SaveLoad::Use(&folder, "20261229");
        engine_.ProjectContext().Bind(settings);
        record = std::make_shared<greyfen::SessionData>();
        record->CharacterName = "Tester";
        for (int* attribute : {&record->stats.vitality, &record->stats.agility, &record->stats.strength,
                               &record->stats.intelligence, &record->stats.luck, &record->stats.perception})
            *attribute = 5;
        record->stats.CurrentHealth = 100;
        record->stats.CurrentHunger = 100;
        record->stats.CurrentThirst = 100;
        record->stats.CurrentStamina = 100;
        greyfen::LoadResources::SetCurrentSessionData(record);

        // Under a parent, as in the game scene: the boosters then go with the scene.
        auto& world = scene_->CreateObject("Game");
        world.SetActive(false);
        auto& player = world.CreateChild("Player");
        stats = &player.AddComponent<greyfen::PlayerStats>();
        boosters = &player.AddComponent<greyfen::ExpBoosters>();
        perks = &player.AddComponent<greyfen::PerkController>();
        manager = &player.AddComponent<greyfen::PlayerEffectManager>();
        world.SetActive(true);
        Advance(0.2);  // the stat block finishes building after its first wait
        panel = &MakePanel("Effects");
        Frame();  // the panel starts (and loads what is stored) before anything happens
    }
    ~NeedsTest() override {
        for (std::size_t i = 0; i < scene_->RootCount(); ++i) scene_->Root(i).Destroy();
        Frame();
        greyfen::PlayerFactory::SetLocalCharacter(nullptr);
        greyfen::PlayerStats::ResetInstance();
        greyfen::ExpBoosters::ResetInstance();
        greyfen::LoadResources::Reset();
        greyfen::SaveLoad::Use(nullptr, "");
    }

    /// An effect list with one element of each type, each with its visual, hidden until it runs.
    greyfen::MyEffectPanel& MakePanel(const std::string& name) {
        auto& object = scene_->CreateObject(name);
        object.SetActive(false);
        auto& made = object.AddComponent<greyfen::MyEffectPanel>();
        for (const auto& [type, typeName] : engine::EnumNames<greyfen::EffectType>::values) {
            auto& child = object.CreateChild(typeName);
            auto& visual = child.AddComponent<greyfen::EffectElementVisual>();
            visual.CD = child.CreateChild("CD").AddComponent<engine::UiImage>();
            visual.Text = child.CreateChild("Text").AddComponent<engine::UiText>();
            auto& element = child.AddComponent<greyfen::EffectElement>();
            element.EffectType = type;
            element.ConnectedEffectVisual = visual;
            child.SetActive(false);
            made.AllEffects.emplace_back(element);
        }
        made.Vigour = made.AllEffects[0];
        made.Bleed = made.AllEffects[1];
        made.Sleepy = made.AllEffects[2];
        made.Fire = made.AllEffects[3];
        made.RegenUp = made.AllEffects[4];
        object.SetActive(true);
        return made;
    }

    greyfen::EffectElement& Element(greyfen::EffectType type) const {
        return *panel->AllEffects.at(static_cast<std::size_t>(type)).Get();
    }
    std::string ShownSeconds(greyfen::EffectType type) const {
        return Element(type).ConnectedEffectVisual->Text->Text();
    }

    /// The local character, standing, with a body that is not in a physics world.
    greyfen::Character& SpawnCharacter() {
        auto& object = scene_->CreateObject("Character");
        character = &object.AddComponent<greyfen::Character>();
        body = &object.AddComponent<engine::Rigidbody>();
        character->rigidbody2D = body;
        greyfen::PlayerFactory::SetLocalCharacter(character);
        return *character;
    }

    /// The need routines, started in the next frame.
    greyfen::StatsHander& StartNeeds() {
        needs = &scene_->CreateObject("Needs").AddComponent<greyfen::StatsHander>();
        Frame();
        return *needs;
    }

    void ActivatePerks(std::vector<std::string> keys) {
        stats->activePerks = std::move(keys);
        greyfen::GlobalEvents::SendOnActivePerkChanged();
    }

    std::shared_ptr<greyfen::SessionData> record;
    greyfen::PlayerStats* stats = nullptr;
    greyfen::ExpBoosters* boosters = nullptr;
    greyfen::PerkController* perks = nullptr;
    greyfen::PlayerEffectManager* manager = nullptr;
    greyfen::MyEffectPanel* panel = nullptr;
    greyfen::Character* character = nullptr;
    engine::Rigidbody* body = nullptr;
    greyfen::StatsHander* needs = nullptr;
};

}  // namespace testing_support
