#include "pilot/showcase/perks_showcase.h"

#include "pilot/pilot.h"

#include "app/game.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/assets/data_asset.h"
#include "engine/scene/engine.h"
#include "player/classes/class_data.h"
#include "player/spawn/player_factory.h"
#include "ui/menu/creation/character_create.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/locations/scene_transaction.h"

#include <memory>
#include <stdexcept>

namespace pilot {
namespace {

constexpr const char* kName = "Vereska";

/// A character of the thirty-second level with skill points to spend and three perks learned, one of them
/// already in the first active slot.
void EnterWithPerks(Pilot& pilot) {
    greyfen::Game& game = pilot.GetGame();
    const auto preset = engine::LoadData<greyfen::ClassData>(game.Assets(), "classes/stalker.json");
    auto record =
        std::make_shared<greyfen::SessionData>(greyfen::CharacterCreate::BuildRecord(*preset, kName, {2, 2, 2, 2}));
    record->level = 32;
    record->stats.SkillPoints = 14;
    record->stats.intelligence = 7;
    record->stats.strength = 6;
    record->Perks = std::vector<greyfen::SessionData::PerkData>{{"Educated", true}, {"Camel", true}, {"Careful", true}};
    record->ActivePerks = std::vector<greyfen::SessionData::PerkData>{{"Educated", true}, {"", false}};
    if (greyfen::SaveLoad::CheckCharacterName(record->CharacterName).Ok()) greyfen::SaveLoad::CreateNewSave(*record);
    greyfen::LoadResources::SetCurrentSessionData(record);
    auto* transaction = engine::Engine::Current().Scenes().FindComponent<greyfen::SceneTransaction>(true);
    if (!transaction) throw std::runtime_error("the run has no scene switcher");
    transaction->LoadScene("Sector13");
    pilot.Wait(transaction->waitTimeAfterLoad + 2 * transaction->animationDuration + 4);
    if (!greyfen::PlayerFactory::LocalCharacter()) throw std::runtime_error("no character arrived in the sector");
}

void OpenPerks(Pilot& pilot) {
    greyfen::UIGlobalController* board = greyfen::UIGlobalController::Instance();
    if (!board) throw std::runtime_error("the game scene has no HUD");
    board->OpenInventory();
    pilot.Wait(0.3);
    pilot.Tap("Tabs/Perks");
    pilot.Wait(1);  // the slots' first refresh
}

}  // namespace

std::vector<MenuShowcase> PerksShowcases() {
    return {
        {"window",
         [](Pilot& pilot) {
             EnterWithPerks(pilot);
             OpenPerks(pilot);
             pilot.Drag("Grid/Camel", "Base/Slot1");
         }},
        {"card",
         [](Pilot& pilot) {
             if (!greyfen::PlayerFactory::LocalCharacter()) {
                 EnterWithPerks(pilot);
                 OpenPerks(pilot);
             }
             pilot.Tap("Grid/Marauder");
         }},
    };
}

}  // namespace pilot
