#include "pilot/showcase/workshop_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/scene_object.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "quests/main_quests/main_quest.h"
#include "quests/main_quests/main_quest_manager.h"
#include "world/time/digital_clock.h"
#include "world/time/game_time.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace pilot {
namespace {

/// The hatch east of the first camp, and the bench spot of the shelter's first section.
constexpr glm::vec2 kHatch{138, -82.5f};
constexpr glm::vec2 kBenchSpot{12.5f, -145};
/// The last main quest before the shelter opens.
constexpr int kShelterQuest = 8;

std::string Place(glm::vec2 at) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f,%.2f", at.x, at.y);
    return text;
}

void Prepare(Pilot& pilot, const std::string& what) {
    std::ostringstream answer;
    if (!pilot.Execute("prepare " + what, answer)) throw std::runtime_error(answer.str());
}

/// The bag cell that holds the item of that id, by the name the window gives it.
std::string BagCellOf(Pilot& pilot, const std::string& id) {
    const nlohmann::json cells = pilot.State("player")["bag"];
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        const std::string held = cells[cell].get<std::string>();
        if (held == id || held.starts_with(id + " x")) {
            const std::string number = std::to_string(cell);
            return "Bag/Cells/Cell" + std::string(number.size() < 2 ? 1 : 0, '0') + number;
        }
    }
    throw std::runtime_error("no " + id + " in the bag");
}

void Use(Pilot& pilot) {
    pilot.Wait(0.6);
    pilot.Tap("Interaction/Use");
    pilot.Wait(0.5);
}

/// The story's quests that the shelter's pictures finish, with the states they had, to be put back after the last
/// picture.
std::optional<std::map<std::string, greyfen::MainQuestState>> storedQuests;

/// Every main quest up to the shelter's counts as finished from now on, for the stalker in the camp.
void StoryUpToTheShelter(Pilot& pilot) {
    EnterCamp(pilot);
    greyfen::MainQuestManager* manager = greyfen::MainQuestManager::Instance();
    if (!manager) throw std::runtime_error("no quest manager");
    engine::AssetStore& assets = pilot.GetGame().Assets();
    std::map<std::string, greyfen::MainQuestState> before;
    for (const std::string& file : assets.List("quests", ".json")) {
        const std::string name = file.substr(file.find_last_of('/') + 1);
        if (name.starts_with("_") || std::stoi(name.substr(0, 2)) > kShelterQuest) continue;
        const std::string id = nlohmann::json::parse(assets.ReadText(file))["Id"].get<std::string>();
        const greyfen::MainQuest* quest = manager->GetQuestById(id);
        if (!quest) throw std::runtime_error("no quest " + id);
        before[id] = quest->State;
        manager->ChangeQuestState(id, greyfen::MainQuestState::FINISHED);
    }
    if (!storedQuests) storedQuests = std::move(before);
}

void PutTheStoryBack(Pilot&) {
    greyfen::MainQuestManager* manager = greyfen::MainQuestManager::Instance();
    if (!storedQuests || !manager) return;
    for (const auto& [id, state] : *storedQuests) manager->ChangeQuestState(id, state);
    storedQuests.reset();
}

/// Down the hatch into the shelter, standing below the first bench spot.
void InTheShelter(Pilot& pilot) {
    StoryUpToTheShelter(pilot);
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    if (!character) throw std::runtime_error("no local character");
    character->Owner().SetPosition(kHatch);  // the walk there is the travel pictures' own
    pilot.Wait(1);
    Use(pilot);
    pilot.Wait(5);
    if (!greyfen::PlayerFactory::LocalCharacter() ||
        greyfen::PlayerFactory::LocalCharacter()->Owner().Position().y > -120)
        throw std::runtime_error("the hatch did not lead down into the shelter");
}

void BeforeTheBenchSpot(Pilot& pilot) {
    pilot.WalkTo(Place(kBenchSpot + glm::vec2(0, -2.4f)), 20, 0.3f);
    pilot.WalkTo(Place(kBenchSpot + glm::vec2(0, -1.2f)), 20, 0.3f);
}

constexpr const char* kBenchWindow = "PDACanvas/Device/Windows/Workbench";

/// A common workbench on the first spot, built there unless one stands already: the builder opens over a free
/// spot, the bench's window over a built one.
void BenchBuilt(Pilot& pilot) {
    InTheShelter(pilot);
    BeforeTheBenchSpot(pilot);
    Use(pilot);
    if (pilot.FindObject(kBenchWindow).ActiveInHierarchy()) {
        pilot.Tap("PDACanvas/Device/Close");
        pilot.Wait(0.3);
        return;
    }
    pilot.Tap("ConstructCreator/Choices/Construct.WorkbenchCommon");
    pilot.Wait(0.2);
    pilot.Tap("ConstructCreator/Preview/Build");
    pilot.Wait(1);
}

/// The bench's window open with a worn pistol and a toolset laid in.
void AtTheBench(Pilot& pilot) {
    BenchBuilt(pilot);
    Prepare(pilot, "give=rusty_wren give=fitter_casex3 give=bolts give=springs");
    BeforeTheBenchSpot(pilot);
    Use(pilot);
    if (!pilot.FindObject(kBenchWindow).ActiveInHierarchy()) throw std::runtime_error("the workbench did not open");
    pilot.Drag(BagCellOf(pilot, "rusty_wren"), "Workbench/Panel/Item", 0.3);
    pilot.Wait(0.4);
    pilot.Drag(BagCellOf(pilot, "fitter_case"), "Workbench/Panel/Tool", 0.3);
    pilot.Wait(0.4);
}

void CloseDevice(Pilot& pilot) {
    pilot.Tap("PDACanvas/Device/Close");
    pilot.Wait(0.3);
}

}  // namespace

std::vector<MenuShowcase> WorkshopShowcases() {
    return {
        {"toolset",
         [](Pilot& pilot) {
             // A game of its own: an earlier group may leave the device open, which hides the bag's button.
             pilot.LoadScene("Title");
             EnterCamp(pilot);
             Prepare(pilot, "give=fitter_casex2 give=worn_hardhat");
             pilot.Tap("InventoryButton");
             pilot.Wait(0.3);
             pilot.Tap(BagCellOf(pilot, "fitter_case"));
             pilot.Wait(0.3);
             pilot.Tap("ItemTooltip/Window/Buttons/Use");
             pilot.Wait(0.3);
             pilot.Drag(BagCellOf(pilot, "worn_hardhat"), "Toolset/Panel/Box/ItemSlot", 0.3);
             pilot.Wait(0.3);
         },
         [](Pilot& pilot) {
             pilot.Tap("Toolset/Panel/Box/Close");
             pilot.Wait(0.3);
             CloseDevice(pilot);
         }},
        {"repairer",
         [](Pilot& pilot) {
             pilot.LoadScene("Title");
             EnterCamp(pilot);
             Prepare(pilot, "give=worn_hardhat rubles=3000");
             pilot.WalkTo("CampRepairer", 30, 1.2f);
             Use(pilot);
             pilot.Tap("DialogueNpc/Window/Buttons/First");
             pilot.Wait(0.3);
             pilot.Drag(BagCellOf(pilot, "worn_hardhat"), "Repair/Panel/Box/RepairSlot", 0.3);
             pilot.Wait(0.3);
         },
         CloseDevice},
        {"shelter", InTheShelter},
        {"shelter-night",
         [](Pilot& pilot) {
             InTheShelter(pilot);
             greyfen::GameTime* clock = greyfen::GameTime::Instance();
             greyfen::DigitalClock* hours = clock ? clock->DigitalClock.Get() : nullptr;
             if (!hours) throw std::runtime_error("no clock to turn to night");
             hours->SetNightTime();
             pilot.Wait(0.5);
         },
         [](Pilot&) {
             if (greyfen::GameTime* clock = greyfen::GameTime::Instance())
                 if (greyfen::DigitalClock* hours = clock->DigitalClock.Get()) hours->SetDayTime();
         }},
        {"builder",
         [](Pilot& pilot) {
             InTheShelter(pilot);
             BeforeTheBenchSpot(pilot);
             Use(pilot);
             pilot.Tap("ConstructCreator/Choices/Construct.WorkbenchCommon");
             pilot.Wait(0.2);
         },
         [](Pilot& pilot) { pilot.Tap("ConstructCreator/Close"); }},
        {"bench", AtTheBench, CloseDevice},
        {"adjustment",
         [](Pilot& pilot) {
             BenchBuilt(pilot);
             BeforeTheBenchSpot(pilot);
             pilot.Wait(0.6);
             pilot.Tap("Interaction/Second");
             pilot.Wait(0.5);
         },
         [](Pilot& pilot) { pilot.Tap("ConstructAdjustment/Close"); }},
        {"modification",
         [](Pilot& pilot) {
             AtTheBench(pilot);
             // Spare parts count for the weapon that they were taken from: the bench's own dismantling of a
             // second pistol makes them.
             pilot.Tap("Workbench/Panel/Demount");
             pilot.Wait(6);
             Prepare(pilot, "give=rusty_wren");
             pilot.Drag(BagCellOf(pilot, "rusty_wren"), "Workbench/Panel/Item", 0.3);
             pilot.Wait(0.4);
             pilot.Drag(BagCellOf(pilot, "spare_pistol"), "Workbench/Panel/Parts/Part0", 0.3);
             pilot.Wait(0.4);
             pilot.Drag(BagCellOf(pilot, "bolts"), "Workbench/Panel/Parts/Part1", 0.3);
             pilot.Wait(0.4);
             pilot.Drag(BagCellOf(pilot, "springs"), "Workbench/Panel/Parts/Part2", 0.3);
             pilot.Wait(0.4);
             pilot.Tap("Workbench/Page/Mods/mod1");
             pilot.Wait(0.3);
         },
         CloseDevice},
        {"wait",
         [](Pilot& pilot) {
             AtTheBench(pilot);
             pilot.Tap("Workbench/Panel/Repair");
             pilot.Wait(0.5);
         },
         [](Pilot& pilot) {
             pilot.Tap("WaitCanvas/WaitPanel/Box/Cancel");
             pilot.Wait(0.5);
             CloseDevice(pilot);
             PutTheStoryBack(pilot);
         }},
    };
}

}  // namespace pilot
