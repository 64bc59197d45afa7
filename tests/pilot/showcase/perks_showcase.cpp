#include "pilot/showcase/perks_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/enter_sector.h"

#include "player/spawn/player_factory.h"
#include "ui/switchboard/ui_global_controller.h"

#include <stdexcept>
#include <vector>

namespace pilot {
namespace {

constexpr const char* kName = "Vereska";

/// A character of the thirty-second level with skill points to spend and three perks learned, one of them
/// already in the first active slot.
void EnterWithPerks(Pilot& pilot) {
    auto record = StalkerRecord(pilot, kName, {2, 2, 2, 2});
    record->level = 32;
    record->stats.SkillPoints = 14;
    record->stats.intelligence = 7;
    record->stats.strength = 6;
    record->Perks = std::vector<greyfen::SessionData::PerkData>{{"Educated", true}, {"Camel", true}, {"Careful", true}};
    record->ActivePerks = std::vector<greyfen::SessionData::PerkData>{{"Educated", true}, {"", false}};
    EnterSector(pilot, record);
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
         },
         // Closed, or its shade would cover the shop's tab in the pictures after it.
         [](Pilot& pilot) { pilot.Tap("PerkPopup/Window/Buttons/Second"); }},
    };
}

}  // namespace pilot
