/*
 * Shows a levelled character twice: in its statistics window with two effects running, and in the
 * field with feedback over its head. EnterWithSeasonedCharacter fills a stalker record and enters
 * the sector with it, and Board gives access to the HUD or throws when there is none. The second
 * scene can follow the first or run alone, because it enters the sector only when no local
 * character exists.
 */
#include "pilot/showcase/character_panels_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/enter_sector.h"

#include "app/game.h"
#include "core/events/global_events.h"
#include "engine/scene/scene_object.h"
#include "player/character/character.h"
#include "player/effects/my_effect_panel.h"
#include "player/feedback/character_effects.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/switchboard/ui_global_controller.h"

#include <stdexcept>

namespace pilot {
namespace {

constexpr const char* kName = "Osoka";

/// A stalker of the sixth level with some experience in a few skills, standing in the camp.
void EnterWithSeasonedCharacter(Pilot& pilot) {
    // The level, experience and skill values are written into the record before EnterSector
    // receives it, so the character enters with them.
    auto record = StalkerRecord(pilot, kName, {1, 2, 1, 2});
    record->level = 6;
    record->exp = 412;
    record->stats.SkillPoints = 4;
    record->stats.pistolExp = 61;
    record->stats.automaticExp = 140;
    record->stats.medicineExp = 37;
    record->stats.tradeExp = 88;
    EnterSector(pilot, record);
}

greyfen::UIGlobalController& Board() {
    greyfen::UIGlobalController* board = greyfen::UIGlobalController::Instance();
    if (!board) throw std::runtime_error("the game scene has no HUD");
    return *board;
}

}  // namespace

std::vector<MenuShowcase> CharacterPanelsShowcases() {
    return {
        {"character_window",
         [](Pilot& pilot) {
             EnterWithSeasonedCharacter(pilot);
             // The effects are added before the window opens, so it has them to show from the
             // start.
             if (greyfen::MyEffectPanel* effects = greyfen::MyEffectPanel::Instance()) {
                 effects->AddEffectByEffectType(greyfen::EffectType::Vigour, 300);
                 effects->AddEffectByEffectType(greyfen::EffectType::RegenUp, 90);
             }
             Board().OpenCharacterStatistics();
         }},
        {"overhead",
         [](Pilot& pilot) {
             if (!greyfen::PlayerFactory::LocalCharacter()) EnterWithSeasonedCharacter(pilot);
             // The window left open by the previous scene would cover the character.
             Board().TriggerCloseInventoryButton();
             pilot.Wait(0.3);
             pilot.Stick(1, -0.4f, 0.8);  // away from the campfire, over open ground
             pilot.Wait(0.4);
             greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
             if (!stats) throw std::runtime_error("no stat block");
             // The hit, the experience and the progress bar are started 0.3 apart, so 0.6 of
             // waiting lies between the first damage and the bar, and the picture catches them at
             // different stages.
             stats->TakeDamage(12);
             pilot.Wait(0.3);
             stats->AddExp(25);
             pilot.Wait(0.3);
             // No wait follows from here on, so the callback returns while the bar, the bleeding
             // and the second hit have just begun.
             greyfen::GlobalEvents::SendStartProgressBar(3);
             greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
             if (auto* effects = character->Owner().GetComponentInChildren<greyfen::CharacterEffects>())
                 effects->PlayBleed();
             stats->TakeDamage(3);
         }},
    };
}

}  // namespace pilot
