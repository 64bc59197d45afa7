// The workshop playthrough's shelter: after the shelter's key is found, a stalker goes down the hatch, builds a
// workbench and a bed on the section's free spots (the bed is the story's step), sleeps, takes the workbench apart
// again, and after a restart finds the shelter as built; a second stalker of the device finds the same shelter
// and the first one's doll standing in it.
#include "workshop.h"

#include "player/effects/effect_element.h"
#include "player/effects/my_effect_panel.h"
#include "player/stats/player_stats.h"

#include <iostream>
#include <string>

namespace {

using workshop::kBedQuest;
using workshop::kBedSpot;
using workshop::kBenchSpot;
using workshop::TypeEnum;

class WorkshopShelter : public workshop::Shelter {
protected:
    WorkshopShelter() : Shelter("workshop-shelter") {}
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
