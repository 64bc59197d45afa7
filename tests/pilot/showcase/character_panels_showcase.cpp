#include "pilot/showcase/character_panels_showcase.h"

#include "pilot/pilot.h"

#include "app/game.h"
#include "core/events/global_events.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/assets/data_asset.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "player/character/character.h"
#include "player/classes/class_data.h"
#include "player/effects/my_effect_panel.h"
#include "player/feedback/character_effects.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/menu/creation/character_create.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/locations/scene_transaction.h"

#include <memory>
#include <stdexcept>

namespace pilot {
namespace {

constexpr const char* kName = "Osoka";

/// A stalker of the sixth level with some experience in a few skills, standing in the camp.
void EnterWithSeasonedCharacter(Pilot& pilot) {
    greyfen::Game& game = pilot.GetGame();
    const auto preset = engine::LoadData<greyfen::ClassData>(game.Assets(), "classes/stalker.json");
    auto record =
        std::make_shared<greyfen::SessionData>(greyfen::CharacterCreate::BuildRecord(*preset, kName, {1, 2, 1, 2}));
    record->level = 6;
    record->exp = 412;
    record->stats.SkillPoints = 4;
    record->stats.pistolExp = 61;
    record->stats.automaticExp = 140;
    record->stats.medicineExp = 37;
    record->stats.tradeExp = 88;
    if (greyfen::SaveLoad::CheckCharacterName(record->CharacterName).Ok()) greyfen::SaveLoad::CreateNewSave(*record);
    greyfen::LoadResources::SetCurrentSessionData(record);
    auto* transaction = engine::Engine::Current().Scenes().FindComponent<greyfen::SceneTransaction>(true);
    if (!transaction) throw std::runtime_error("the run has no scene switcher");
    transaction->LoadScene("Sector13");
    pilot.Wait(transaction->waitTimeAfterLoad + 2 * transaction->animationDuration + 4);
    if (!greyfen::PlayerFactory::LocalCharacter()) throw std::runtime_error("no character arrived in the sector");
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
             if (greyfen::MyEffectPanel* effects = greyfen::MyEffectPanel::Instance()) {
                 effects->AddEffectByEffectType(greyfen::EffectType::Vigour, 300);
                 effects->AddEffectByEffectType(greyfen::EffectType::RegenUp, 90);
             }
             Board().OpenCharacterStatistics();
         }},
        {"overhead",
         [](Pilot& pilot) {
             if (!greyfen::PlayerFactory::LocalCharacter()) EnterWithSeasonedCharacter(pilot);
             Board().TriggerCloseInventoryButton();
             pilot.Wait(0.3);
             pilot.Stick(1, -0.4f, 0.8);  // away from the campfire, over open ground
             pilot.Wait(0.4);
             greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
             if (!stats) throw std::runtime_error("no stat block");
             stats->TakeDamage(12);
             pilot.Wait(0.3);
             stats->AddExp(25);
             pilot.Wait(0.3);
             greyfen::GlobalEvents::SendStartProgressBar(3);
             greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
             if (auto* effects = character->Owner().GetComponentInChildren<greyfen::CharacterEffects>())
                 effects->PlayBleed();
             stats->TakeDamage(3);
         }},
    };
}

}  // namespace pilot
