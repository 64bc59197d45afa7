/*
 * Prepares the travel screens, each starting from the camp. The guide scenes set level and money
 * before showing the panel, and the menu scenes go on from there by choosing a sector. The warp
 * point and shelter scenes move the character next to an object in the world, while the map scenes
 * work through the on-screen buttons. Most scenes come with a closing step that clears their panel
 * for the next picture.
 */
#include "pilot/showcase/travel_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "world/locations/transition_point.h"
#include "world/locations/warp_point.h"
#include "world/travel/guide.h"

#include <stdexcept>
#include <string>

namespace pilot {
namespace {

void OpenGuide(Pilot& pilot, int level, float rubles) {
    EnterCamp(pilot);
    greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
    greyfen::DialogueController* dialogues = greyfen::DialogueController::Instance();
    if (!stats || !dialogues) throw std::runtime_error("the game scene has no stats or guide panel");
    // Level and money are set before the panel opens, so that it and the menu behind it start from
    // these values.
    stats->characterLevel = level;
    stats->Bruble.SetValue(rubles);
    dialogues->ShowGuideDialogue();
    pilot.Wait(0.3);
}

// Serves the guide's panel alone as well as the menu opened from it. The second child is switched
// off only when there is one.
void CloseTravel(Pilot&) {
    if (greyfen::DialogueController* dialogues = greyfen::DialogueController::Instance()) {
        dialogues->HideGuideDialogue();
        if (dialogues->Owner().ChildCount() > 1) dialogues->Owner().Child(1).SetActive(false);
    }
}

/// The local character stands a few steps south of the thing, which is then in the middle of the view.
void StandBefore(Pilot& pilot, glm::vec2 at) {
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    if (!character) throw std::runtime_error("no local character");
    // World y points up, so south is a smaller y: a thing at (10, 5) puts the character at (10,
    // 2.5).
    character->Owner().SetPosition(at + glm::vec2(0, -2.5f));
    pilot.Wait(1);
}

/// The PDA's world map of a player who has seen the first three sectors.
void OpenWorldMap(Pilot& pilot) {
    EnterCamp(pilot);
    // The sectors are added before the map is opened, so they already count as visited when it is
    // shown.
    if (greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance())
        for (const char* key : {"Sector_12", "Sector_14"}) stats->VisitedLocations.emplace_back(key);
    pilot.Tap("InventoryButton");
    pilot.Wait(0.5);
    pilot.Tap("Tabs/Map");
    pilot.Wait(1.5);  // the covers settle and the map centres on the current sector
}

void CloseWorldMap(Pilot& pilot) { pilot.Tap("Device/Close"); }

}  // namespace

std::vector<MenuShowcase> TravelShowcases() {
    return {
        {"guide", [](Pilot& pilot) { OpenGuide(pilot, 3, 2500); }, CloseTravel},
        {"menu",
         [](Pilot& pilot) {
             OpenGuide(pilot, 3, 2500);
             pilot.Tap("Buttons/Sector_14");
             pilot.Wait(0.3);
         },
         CloseTravel},
        {"menu_low_level",
         [](Pilot& pilot) {
             OpenGuide(pilot, 2, 900);
             // Calls the button's click directly instead of tapping it on the screen.
             pilot.FindObject("Buttons/Sector_6").GetComponent<engine::Button>()->Click();
             pilot.Wait(0.3);
         },
         CloseTravel},
        {"warp_point",
         [](Pilot& pilot) {
             EnterCamp(pilot);
             // Only points leading to this scene move the character; when there is none, the
             // character stays where they entered the camp.
             for (const auto* point : engine::Engine::Current().Scenes().FindComponents<greyfen::WarpPoint>())
                 if (point->moveToSceneName == "Sector14") StandBefore(pilot, point->Owner().Position());
         }},
        {"shelter_locked",
         [](Pilot& pilot) {
             EnterCamp(pilot);
             const auto* hatch = engine::Engine::Current().Scenes().FindComponent<greyfen::TransitionPoint>();
             if (!hatch) throw std::runtime_error("no shelter entrance");
             // The character is moved and given a second to settle before the use button is
             // tapped, because that button acts on what is nearby.
             StandBefore(pilot, hatch->Owner().Position());
             pilot.Tap("Interaction/Use");
             pilot.Wait(0.5);
         },
         [](Pilot& pilot) { pilot.Tap("InfoPopup/Window/Buttons/Main"); }},
        {"world_map", OpenWorldMap, CloseWorldMap},
        {"world_map_info",
         [](Pilot& pilot) {
             OpenWorldMap(pilot);
             pilot.Tap("Sectors/Sector_14");
             pilot.Wait(0.3);
         },
         CloseWorldMap},
        {"mini_map",
         [](Pilot& pilot) {
             EnterCamp(pilot);
             pilot.Tap("MiniMapButton");
             pilot.Wait(1);
         },
         [](Pilot& pilot) { pilot.Tap("Panels/MiniMap"); }},
    };
}

}  // namespace pilot
