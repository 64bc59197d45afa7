/*
 * Photographs the settings window, the rating prompt and the controls tour. The first four scenes
 * open the settings themselves and can stand alone. The tour is one continuous run: tutorial_start
 * begins it, and the marker, bag and tasks scenes each tap on from the message where the scene
 * before stopped, so their order must be kept. Only the last of them has a closing step, which
 * ends the tour.
 */
#include "pilot/showcase/tutorial_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/enter_sector.h"

#include "app/game.h"
#include "engine/scene/scene_object.h"
#include "engine/services/localization.h"
#include "player/spawn/player_factory.h"
#include "ui/periphery/periphery.h"
#include "ui/switchboard/ui_global_controller.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pilot {
namespace {

constexpr const char* kName = "Ilka";

}  // namespace

void OpenSettings(Pilot& pilot) {
    // Enters the sector only when nobody plays yet, so scenes after the first reuse the same
    // character.
    if (!greyfen::PlayerFactory::LocalCharacter()) EnterSector(pilot, StalkerRecord(pilot, kName, {1, 1, 1, 1}));
    greyfen::UIGlobalController* board = greyfen::UIGlobalController::Instance();
    if (!board) throw std::runtime_error("the game scene has no HUD");
    board->OpenInventory();
    pilot.Wait(0.3);
    pilot.Tap("Tabs/Settings");
    pilot.Wait(0.3);
}

std::vector<MenuShowcase> TutorialShowcases() {
    // Shared by the opening and closing steps of the language scene, which are separate function
    // objects. It starts with the fallback language so that the closing step has a valid name even
    // if the opening stopped early.
    auto runLanguage = std::make_shared<std::string>(engine::Localization::kFallbackLanguage);
    return {
        {"settings", [](Pilot& pilot) { OpenSettings(pilot); }},
        // The same window in another language: its Cyrillic, and the lengths of its labels. The language of the
        // run comes back afterwards, so that the pictures after it stay in that language.
        {"settings_ukrainian",
         [runLanguage](Pilot& pilot) {
             OpenSettings(pilot);
             *runLanguage = pilot.GetGame().Texts().Language();
             // The language must already be stored here; read after this tap it would be
             // Ukrainian, and the closing step would not switch back.
             pilot.Tap("Languages/Ukrainian");
             pilot.Wait(0.3);
         },
         [runLanguage](Pilot& pilot) {
             pilot.Tap("Languages/" + *runLanguage);
             pilot.Wait(0.3);
         }},
        {"rate_prompt",
         [](Pilot& pilot) {
             OpenSettings(pilot);
             pilot.Tap("Device/Close");
             greyfen::Periphery* periphery = greyfen::Periphery::singleton();
             if (!periphery || !periphery->ratePanel) throw std::runtime_error("the HUD has no rate prompt");
             // The prompt is switched on directly, after the device has been closed so that it
             // does not cover it.
             periphery->ratePanel->SetActive(true);
             pilot.Wait(0.2);
             pilot.Tap("RatePanel/Window/Stars/Star4");
             pilot.Wait(0.3);
         },
         [](Pilot& pilot) {
             pilot.Tap("RatePanel/Window/Later");
             pilot.Wait(0.2);
         }},
        {"tutorial_start",
         [](Pilot& pilot) {
             OpenSettings(pilot);
             pilot.Tap("Menu/Buttons/Tutorial");
             pilot.Wait(0.3);
         }},
        {"tutorial_marker",
         [](Pilot& pilot) {
             pilot.Tap("Welcome/Buttons/Next");
             pilot.Wait(0.3);
         }},
        {"tutorial_bag",
         [](Pilot& pilot) {
             // Follows the order of the tour, one tap a message, starting with
             // "Move/Buttons/Next". A message added to the tour or moved within it has to be
             // changed here too.
             for (const char* message : {"Move", "Fight", "Use", "Run", "Quick", "Bag"})
                 pilot.Tap(std::string(message) + "/Buttons/Next");
             pilot.Wait(0.5);
         }},
        // The ring round the task list, back on the play field.
        {"tutorial_tasks",
         [](Pilot& pilot) {
             // Continues from the message over the bag and stops at the one about the task list.
             for (const char* message : {"Pack", "Statistics", "Perks", "Tasks"})
                 pilot.Tap(std::string("Messages/") + message + "/Buttons/Next");
             pilot.Wait(0.5);
         },
         // The pictures after these want the screen to themselves.
         [](Pilot& pilot) {
             pilot.Tap("Messages/TaskList/Buttons/Skip");
             pilot.Wait(0.3);
         }},
    };
}

}  // namespace pilot
