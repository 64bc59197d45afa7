/*
 * Puts a ready-made character into the first camp and shows the HUD reacting to its condition.
 * EnterCamp reuses a character that is in the game, while InCamp forces a new one by leaving for
 * the title first. The pictures here use EnterCamp, so effects or radiation from an earlier
 * picture may still be on the character.
 */
#include "pilot/showcase/needs_showcase.h"

#include "pilot/pilot.h"

#include "app/game.h"
#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/assets/data_asset.h"
#include "player/classes/class_data.h"
#include "player/effects/my_effect_panel.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/menu/creation/character_create.h"

#include <memory>
#include <stdexcept>

namespace pilot {

void EnterCamp(Pilot& pilot) {
    // Both are needed: a character without its stat block does not count as being in the camp, and
    // the scene is loaded anew.
    if (greyfen::PlayerFactory::LocalCharacter() && greyfen::PlayerStats::Instance()) return;  // there already
    const auto preset = engine::LoadData<greyfen::ClassData>(pilot.GetGame().Assets(), "classes/stalker.json");
    auto record =
        std::make_shared<greyfen::SessionData>(greyfen::CharacterCreate::BuildRecord(*preset, "Marta", {1, 2, 1, 2}));
    record->SetCurrentScene("Sector13");
    // The record has to be complete and current before the "Game" scene loads, as that scene plays
    // the current record.
    greyfen::LoadResources::SetCurrentSessionData(record);
    pilot.LoadScene("Game");
    // A fixed wait that does not check for arrival; callers that need the character test for it
    // themselves, as InCamp does.
    pilot.Wait(4);
}

greyfen::Character& InCamp(Pilot& pilot) {
    // Leaving the game removes the old character; otherwise EnterCamp would return early and hand
    // that one back.
    pilot.LoadScene("Title");
    EnterCamp(pilot);
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    if (!character) throw std::runtime_error("no character stands in the camp");
    return *character;
}

std::vector<MenuShowcase> NeedsShowcases() {
    return {
        {"effects",
         [](Pilot& pilot) {
             EnterCamp(pilot);
             greyfen::MyEffectPanel* panel = greyfen::MyEffectPanel::Instance();
             if (!panel) throw std::runtime_error("the game scene has no effect list");
             // The effects get different durations, so that the list shows entries with different
             // times left.
             panel->AddEffectByEffectType(greyfen::EffectType::Vigour, 1200);
             panel->AddEffectByEffectType(greyfen::EffectType::RegenUp, 45);
             panel->AddEffectByEffectType(greyfen::EffectType::Bleed, 10);
             pilot.Wait(3);
         }},
        {"radiation",
         [](Pilot& pilot) {
             EnterCamp(pilot);
             greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
             if (!stats) throw std::runtime_error("the game scene has no stat block");
             stats->AffectRadiationLevelIgnoringArmor(37);
             pilot.Wait(0.5);
         }},
    };
}

}  // namespace pilot
