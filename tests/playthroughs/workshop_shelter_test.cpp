// The workshop playthrough's shelter: after the shelter's key is found, a stalker goes down the hatch, builds a
// workbench and a bed on the first section's free spots and a door in the second's (the first object built is
// the story's step, whatever its kind), sleeps, takes the workbench apart again; after a restart a second stalker
// of the device finds every spot of both sections as built, the wall spots still walls, and the first one's doll
// standing there, and after another the first stalker, played again from its card, finds the same.
#include "workshop.h"

#include "engine/scene/engine.h"
#include "player/effects/effect_element.h"
#include "player/effects/my_effect_panel.h"
#include "player/stats/player_stats.h"
#include "ui/menu/session_info_card.h"

#include <iostream>
#include <map>
#include <string>

namespace {

using workshop::json;
using workshop::kBedQuest;
using workshop::kBedSpot;
using workshop::kBenchSpot;
using workshop::TypeEnum;

/// The first free spot of the second section.
constexpr glm::vec2 kDoorSpot{23.5f, -145};

class WorkshopShelter : public workshop::Shelter {
protected:
    WorkshopShelter() : Shelter("workshop-shelter") {}

    /// Every spot of every section by its id: what stands there and whether it is a wall spot.
    static std::map<int, json> Spots() {
        std::map<int, json> spots;
        for (greyfen::ShelterSection* section : Scenes().FindComponents<greyfen::ShelterSection>())
            for (const auto& object : section->constructObjects)
                if (object)
                    spots[object->ConstructObjectId] = {
                        {"section", section->id},
                        {"type", static_cast<int>(object->type)},
                        {"name", object->Namekey},
                        {"wall", object->constructObjectType == greyfen::ConstructObjectType::wall}};
        return spots;
    }

    /// Whether the story's popup stands open, its button waiting to be taken.
    static bool QuestPopupShown(pilot::Pilot& pilot) {
        for (const pilot::ControlInfo& control : pilot.Controls())
            if (control.reachable && control.path.ends_with("/QuestInfoPopup/Window/Buttons/Main")) return true;
        return false;
    }

    /// Plays the card of the character of that name from the title.
    static void PlayTheCardOf(pilot::Pilot& pilot, const std::string& name) {
        pilot.Wait(1);
        std::string card;
        for (auto* shown : engine::Engine::Current().Scenes().FindComponents<greyfen::SessionInfoCard>())
            if (shown->sessionData() && shown->sessionData()->CharacterName == name) card = shown->Owner().Name();
        if (card.empty()) throw pilot::PilotError("no card of " + name);
        pilot.Tap(card);
        ASSERT_TRUE(WaitFor(
            pilot, [] { return greyfen::PlayerFactory::LocalCharacter() != nullptr; }, 60));
        pilot.Wait(6);
        ClosePopups(pilot);
    }
};

TEST_F(WorkshopShelter, TheShelterIsFurnishedSleptInAndFoundAsBuiltAfterARestartByEveryCharacter) {
    FinishedUpTo(8);
    std::string bedName;
    std::map<int, json> built;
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

        // A workbench first: the story waits for a bed, and its popup comes whatever is built; the step is done
        // once the popup is taken, and the bed after it brings no popup of its own.
        Build(pilot, kBenchSpot, "Construct.WorkbenchCommon", ShotPath("shelter_builder.png"));
        ASSERT_NE(At(kBenchSpot), nullptr);
        EXPECT_EQ(At(kBenchSpot)->type, TypeEnum::Work);
        EXPECT_TRUE(QuestPopupShown(pilot)) << "the bench is built while the story waits for a bed";
        EXPECT_EQ(Quest(pilot, kBedQuest)["step"], 1) << "the step waits for its popup";
        ClosePopups(pilot);
        EXPECT_EQ(Quest(pilot, kBedQuest)["step"], 2) << "the bench's popup taken";
        Build(pilot, kBedSpot, "Bed");
        ASSERT_NE(At(kBedSpot), nullptr);
        bedName = At(kBedSpot)->Namekey;
        EXPECT_EQ(At(kBedSpot)->type, TypeEnum::Bed);
        EXPECT_FALSE(QuestPopupShown(pilot)) << "the step was done before the bed";
        EXPECT_EQ(Quest(pilot, kBedQuest)["step"], 2);
        ClosePopups(pilot);

        // A door in the second section, past the wall between the two.
        pilot.WalkTo(hunt::Place({18, -147}), 10, 0.3f);
        Build(pilot, kDoorSpot, "Door");
        ASSERT_NE(At(kDoorSpot), nullptr);
        EXPECT_EQ(At(kDoorSpot)->type, TypeEnum::Door);
        ClosePopups(pilot);
        pilot.WalkTo(hunt::Place({18, -147}), 10, 0.3f);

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
        built = Spots();
        CloseTheGame(pilot);
    }
    // Every spot as it was left: the bed and the door on theirs, the bench's spot free, the wall spots walls.
    ASSERT_EQ(built.size(), 8u);
    EXPECT_EQ(built[101]["type"], static_cast<int>(TypeEnum::Bed));
    EXPECT_EQ(built[101]["name"], bedName);
    EXPECT_EQ(built[102]["type"], static_cast<int>(TypeEnum::EmptyFloor));
    EXPECT_EQ(built[201]["type"], static_cast<int>(TypeEnum::Door));
    EXPECT_EQ(built[201]["section"], 2);
    for (int wall : {105, 205}) EXPECT_EQ(built[wall]["wall"], true) << wall;
    for (int free : {103, 202, 203}) EXPECT_EQ(built[free]["type"], static_cast<int>(TypeEnum::EmptyFloor)) << free;
    {
        pilot::Pilot pilot(Frames());
        EnterAs(pilot, "Oskar");
        EXPECT_EQ(Spots(), built) << "for a second character of the device";
        GoDown(pilot);
        EXPECT_TRUE(pilot.FindObject("Twins/Twin0").ActiveSelf()) << "the device's other character stands about";
        EXPECT_FALSE(pilot.FindObject("Twins/Twin1").ActiveSelf());
        if (auto path = ShotPath("shelter_twin.png"); !path.empty()) pilot.Shot(path);
        CloseTheGame(pilot);
    }
    pilot::Pilot pilot(Frames());
    PlayTheCardOf(pilot, "Mira");
    BackInTheShelter(pilot);
    EXPECT_EQ(Spots(), built) << "for the first character, played again";
    EXPECT_TRUE(pilot.FindObject("Twins/Twin0").ActiveSelf()) << "the second character's doll";
}

}  // namespace
