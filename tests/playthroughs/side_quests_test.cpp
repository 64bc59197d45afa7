// The side quests of the first camp: the character takes notices at the board until one sends it after a sump
// crawler, takes both jobs of the camp's warden, shoots a crawler in the woods east of the camp and hands the
// notice in from the quest tab.

#include "hunt.h"
#include "quests/side_quests/quest.h"
#include "quests/side_quests/quest_factions.h"
#include "quests/side_quests/quest_factions_slot.h"
#include "quests/side_quests/quest_slot.h"
#include "quests/side_quests/quests_controller.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hunt::json;

constexpr const char* kWay[] = {"150,-74", "158,-62"};

class SideQuests : public hunt::Hunt {
protected:
    SideQuests() : Hunt("side-quests") {}

    /// Every slot of the controller: kind, target, progress, and whether its hand-in button shows.
    static void AddSlotsQuery(pilot::Pilot& pilot) {
        pilot.AddQuery("sidequests", [](pilot::Pilot&, const std::string&) {
            json slots = {{"board", json::array()}, {"factions", json::array()}};
            const greyfen::QuestsController* controller = greyfen::QuestsController::singleton();
            if (!controller) return slots;
            for (const auto& slot : controller->questSlot) {
                if (!slot || !slot->HasQuest()) {
                    slots["board"].push_back(nullptr);
                    continue;
                }
                slots["board"].push_back({{"kind", static_cast<int>(slot->quest->questType)},
                                          {"target", slot->quest->TargetNamekey},
                                          {"count", slot->quest->CurrentValue},
                                          {"wanted", slot->quest->TargetValue},
                                          {"money", slot->quest->rewardMoney}});
            }
            for (const auto& slot : controller->questFactionsSlot) {
                if (!slot || !slot->HasQuest()) {
                    slots["factions"].push_back(nullptr);
                    continue;
                }
                slots["factions"].push_back({{"name", slot->quest->questNamekey},
                                             {"faction", slot->quest->FactionName()},
                                             {"target", slot->quest->targetNamekey}});
            }
            return slots;
        });
    }

    /// The board slot holding a one-crawler hunt, or -1.
    static int CrawlerHunt(const json& slots) {
        for (std::size_t i = 0; i < slots["board"].size(); ++i) {
            const json& slot = slots["board"][i];
            if (!slot.is_null() && slot["kind"] == 0 && slot["target"] == "Snork") return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(SideQuests, NoticesAndFactionJobsAreTakenAndAHuntIsDoneAndPaid) {
    pilot::Pilot pilot(SmallOptions());
    AddSlotsQuery(pilot);
    pilot::EnterSector(pilot, pilot::StalkerRecord(pilot, "Ranger", {1, 2, 1, 2}, "soldier"), "Sector13");

    // --- The notice board by the camp's fire: notices until one names a crawler, the others dropped again.
    pilot.WalkTo("126.6,-77.6", 40, 0.6);
    int hunt = -1;
    for (int tries = 0; tries < 12 && hunt < 0; ++tries) {
        pilot.Tap("Use");
        pilot.Wait(0.3);
        pilot.Tap("Buttons/First");
        pilot.Wait(0.3);
        const json slots = pilot.State("sidequests");
        hunt = CrawlerHunt(slots);
        if (hunt < 0)
            for (std::size_t i = 0; i < slots["board"].size(); ++i)
                if (!slots["board"][i].is_null()) {
                    pilot.Tap("InventoryButton");
                    pilot.Wait(0.3);
                    pilot.Tap("Tabs/Quests");
                    pilot.Wait(0.3);
                    pilot.Tap("Board/" + std::to_string(i + 1) + "/Delete");
                    pilot.Wait(0.3);
                    pilot.Tap("PDACanvas/Device/Close");
                    pilot.Wait(0.3);
                }
    }
    ASSERT_GE(hunt, 0) << pilot.State("sidequests").dump();

    // --- The warden gives one hunt and one artifact search of the camp's faction, and no more.
    pilot.WalkTo("130.4,-80.6", 20, 0.6);
    pilot.Tap("Use");
    pilot.Wait(0.3);
    pilot.Tap("Buttons/First");
    pilot.Wait(0.3);
    pilot.Tap("Use");
    pilot.Wait(0.3);
    pilot.Tap("Buttons/Second");
    pilot.Wait(0.3);
    const json taken = pilot.State("sidequests");
    ASSERT_FALSE(taken["factions"][0].is_null()) << taken.dump();
    ASSERT_FALSE(taken["factions"][1].is_null()) << taken.dump();
    EXPECT_EQ(taken["factions"][0]["faction"], "Neutrals");
    EXPECT_TRUE(taken["factions"][2].is_null());
    pilot.Tap("Use");
    pilot.Wait(0.3);
    EXPECT_FALSE(pilot.FindObject("Buttons/First").ActiveInHierarchy());  // both jobs under way: no answers

    // --- Out to the crawlers' woods, and one falls to the rifle.
    LeaveTheCampToward(pilot, kWay[0]);
    pilot.Tap("Weapons/Main0/Button");
    pilot.Wait(2.5);
    pilot.WalkTo(kWay[0], 30, 2);
    TakeUpTheWeaponAgain(pilot, "Weapons/Main0/Button");
    pilot.WalkTo(kWay[1], 30, 2);
    ASSERT_TRUE(FightUntilOneFalls(pilot, "Snork", 60)) << pilot.State("npcs 20").dump();
    const json done = pilot.State("sidequests");
    EXPECT_EQ(done["board"][hunt]["count"], 1) << done.dump();

    // --- The notice is handed in from the quest tab.
    const int rubles = Player(pilot)["rubles"].get<int>();
    pilot.Tap("InventoryButton");
    pilot.Wait(0.3);
    pilot.Tap("Tabs/Quests");
    pilot.Wait(0.3);
    pilot.Tap("Board/" + std::to_string(hunt + 1) + "/HandIn");
    pilot.Wait(0.3);
    EXPECT_TRUE(pilot.State("sidequests")["board"][hunt].is_null());
    EXPECT_EQ(Player(pilot)["rubles"].get<int>(), rubles + done["board"][hunt]["money"].get<int>());
}

}  // namespace
