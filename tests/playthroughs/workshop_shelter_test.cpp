// The workshop playthrough's shelter: after the shelter's key is found, a stalker goes down the hatch, builds a
// workbench and a bed on the section's free spots (the bed is the story's step), sleeps, takes the workbench apart
// again, and after a restart finds the shelter as built; a second stalker of the device finds the same shelter
// and the first one's doll standing in it.
#include "story_roads.h"

#include "crafting/shelter/construct_object_data_container.h"
#include "crafting/shelter/shelter_section.h"
#include "engine/scene/scene_object.h"
#include "player/effects/effect_element.h"
#include "player/effects/my_effect_panel.h"
#include "player/stats/player_stats.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace {

using story::json;
using TypeEnum = greyfen::ConstructObjectDataContainer::TypeEnum;

/// The hatch east of the first camp, and the free spots of the shelter's first section.
constexpr glm::vec2 kHatch{138, -82.5f};
constexpr glm::vec2 kBedSpot{8.5f, -145};
constexpr glm::vec2 kBenchSpot{12.5f, -145};
/// The story's quest whose step is the bed.
constexpr const char* kBedQuest = "NewHomePart2Quest";

class WorkshopShelter : public story::Roads {
protected:
    WorkshopShelter() : Roads("workshop-shelter") {}

    /// A new stalker of that name played into the first sector.
    static void EnterAs(pilot::Pilot& pilot, const std::string& name) {
        auto record = pilot::StalkerRecord(pilot, name, {1, 2, 1, 2});
        record->level = 5;
        record->CurrentSector = "Sector_13";
        pilot::EnterSector(pilot, record, "Sector13");
        pilot.Wait(1);
    }

    /// Taps the main interaction button once the nearest target has been taken up.
    static void Use(pilot::Pilot& pilot) {
        pilot.Wait(0.6);
        pilot.Tap("Interaction/Use");
        pilot.Wait(0.3);
    }

    /// Down the hatch: the fade, the move, the fade back.
    static void GoDown(pilot::Pilot& pilot) {
        pilot.Wait(1);
        ClosePopups(pilot);
        WalkTheWay(pilot, kHatch, 0.6f);
        Use(pilot);
        pilot.Wait(5);
    }

    /// The shelter object standing on a spot, as the section lists it.
    static greyfen::ConstructObjectDataContainer* At(glm::vec2 spot) {
        for (greyfen::ShelterSection* section : Scenes().FindComponents<greyfen::ShelterSection>())
            for (const auto& object : section->constructObjects)
                if (object && glm::distance(object->Owner().Position(), spot) < 0.1f) return object.Get();
        return nullptr;
    }

    /// Walks up to a free spot, opens the builder and builds the choice of that name.
    static void Build(pilot::Pilot& pilot, glm::vec2 spot, const std::string& choice, const std::string& shot = {}) {
        pilot.WalkTo(hunt::Place(spot + glm::vec2(0, -1.2f)), 20, 0.3f);
        Use(pilot);
        pilot.Tap("ConstructCreator/Choices/" + choice);
        pilot.Wait(0.2);
        if (!shot.empty()) pilot.Shot(shot);
        pilot.Tap("ConstructCreator/Preview/Build");
        pilot.Wait(0.5);
    }

    /// Closes the messages that stand open, the story's popup (whose button reports the bed) among them.
    static void ClosePopups(pilot::Pilot& pilot) {
        for (int shown = 0; shown < kMostMessages; ++shown) {
            CloseMessages(pilot);
            std::optional<pilot::ControlInfo> quest;
            for (const pilot::ControlInfo& control : pilot.Controls())
                if (control.reachable && control.path.ends_with("/QuestInfoPopup/Window/Buttons/Main")) quest = control;
            if (!quest) return;
            const glm::vec2 centre = (quest->rect.min + quest->rect.max) / 2.0f;
            pilot.Drag(hunt::Place(centre), hunt::Place(centre), 0.05);
            pilot.Wait(0.3);
        }
    }

    /// Small frames, unless the pictures are wanted (GREYFEN_SHOTS names their folder).
    pilot::PilotOptions Frames() const {
        if (!std::getenv("GREYFEN_SHOTS")) return SmallOptions();
        pilot::PilotOptions options = Options();
        options.size = {960, 540};
        return options;
    }

    static std::filesystem::path ShotPath(const std::string& name) {
        const char* folder = std::getenv("GREYFEN_SHOTS");
        return folder ? std::filesystem::path(folder) / name : std::filesystem::path();
    }
};

TEST_F(WorkshopShelter, TheShelterIsFurnishedSleptInAndFoundAsBuiltAfterARestartByEveryCharacter) {
    FinishedUpTo(8);
    std::string bedName;
    {
        pilot::Pilot pilot(Frames());
        EnterAs(pilot, "Mira");
        pilot.Execute("quest talk Harrow", std::cout);
        ASSERT_TRUE(WaitFor(
            pilot, [&] { return Quest(pilot, kBedQuest)["step"] == 1; }, 3))
            << Quest(pilot, kBedQuest).dump();
        ClosePopups(pilot);

        GoDown(pilot);
        ASSERT_LT(glm::distance(Where(), glm::vec2(18, -143.2f)), 1.0f) << hunt::Place(Where());
        EXPECT_EQ(Player(pilot)["inSaveZone"], true);
        if (auto path = ShotPath("shelter_arrival.png"); !path.empty()) pilot.Shot(path);

        // A workbench first: the story waits for a bed, and the popup says so whatever is built.
        Build(pilot, kBenchSpot, "Construct.WorkbenchCommon", ShotPath("shelter_builder.png"));
        ASSERT_NE(At(kBenchSpot), nullptr);
        EXPECT_EQ(At(kBenchSpot)->type, TypeEnum::Work);
        ClosePopups(pilot);
        Build(pilot, kBedSpot, "Bed");
        ASSERT_NE(At(kBedSpot), nullptr);
        bedName = At(kBedSpot)->Namekey;
        EXPECT_EQ(At(kBedSpot)->type, TypeEnum::Bed);
        ClosePopups(pilot);
        EXPECT_EQ(Quest(pilot, kBedQuest)["step"], 2) << "the bed is the story's step";

        // A night in the bed: health full again before the black screen lifts.
        pilot.Execute("prepare health=20", std::cout);
        greyfen::PlayerStats::Instance()->stamina->SetCurrentValue(10);
        pilot.WalkTo(hunt::Place(kBedSpot + glm::vec2(0, -1.2f)), 10, 0.3f);
        Use(pilot);
        pilot.Wait(1.5);
        if (auto path = ShotPath("shelter_sleep.png"); !path.empty()) pilot.Shot(path);
        EXPECT_EQ(Player(pilot)["health"], Player(pilot)["healthMax"]);
        const greyfen::PlayerStats& stats = *greyfen::PlayerStats::Instance();
        EXPECT_EQ(stats.stamina->CurrentValue(), stats.stamina->maxValue().Value());
        const greyfen::EffectElement* vigour = greyfen::MyEffectPanel::Instance()->Find(greyfen::EffectType::Vigour);
        ASSERT_NE(vigour, nullptr);
        EXPECT_EQ(vigour->Duration, 1200);
        pilot.Wait(9);

        // The workbench goes again: its second action opens the adjustment panel, the deletion asks first.
        pilot.WalkTo(hunt::Place(kBenchSpot + glm::vec2(0, -1.2f)), 10, 0.3f);
        pilot.Wait(0.6);
        pilot.Tap("Interaction/Second");
        pilot.Wait(0.3);
        if (auto path = ShotPath("shelter_adjust.png"); !path.empty()) pilot.Shot(path);
        pilot.Tap("ConstructAdjustment/Delete");
        pilot.Wait(0.3);
        ASSERT_EQ(At(kBenchSpot)->type, TypeEnum::Work) << "nothing goes before the confirmation";
        pilot.Tap("ConfirmationPopup/Window/Buttons/Second");
        pilot.Wait(0.3);
        ASSERT_NE(At(kBenchSpot), nullptr);
        EXPECT_EQ(At(kBenchSpot)->type, TypeEnum::EmptyFloor);
        if (auto path = ShotPath("shelter_furnished.png"); !path.empty()) pilot.Shot(path);
        CloseTheGame(pilot);
    }
    {
        pilot::Pilot pilot(Frames());
        EnterAs(pilot, "Oskar");
        ASSERT_NE(At(kBedSpot), nullptr);
        EXPECT_EQ(At(kBedSpot)->type, TypeEnum::Bed);
        EXPECT_EQ(At(kBedSpot)->Namekey, bedName);
        EXPECT_EQ(At(kBenchSpot)->type, TypeEnum::EmptyFloor);
        GoDown(pilot);
        EXPECT_TRUE(pilot.FindObject("Twins/Twin0").ActiveSelf()) << "the device's other character stands about";
        EXPECT_FALSE(pilot.FindObject("Twins/Twin1").ActiveSelf());
        if (auto path = ShotPath("shelter_twin.png"); !path.empty()) pilot.Shot(path);
    }
}

}  // namespace
