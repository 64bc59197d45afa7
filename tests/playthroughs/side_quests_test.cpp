// The side quests of the first camp. The character takes notices at the board until one sends it after a sump
// crawler, dropping the others, and the camp warden's two jobs, asking him again until his hunt is for
// crawlers too; shoots a crawler in the woods east of the camp, which counts for both hunts; finds all of it
// again when the game is started anew; and hands the notice in from the quest tab. The warden takes his hunt
// back only with every trophy it asks for, also when one goes while his answer is open, and pays it with
// rubles, experience and his faction's regard, which a job dropped costs again.

#include "hunt.h"
#include "quests/side_quests/quest_factions.h"
#include "quests/side_quests/quest_factions_slot.h"
#include "quests/side_quests/quests_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

namespace {

using hunt::json;

constexpr const char* kWay[] = {"150,-74", "158,-62"};
constexpr const char* kNoticeBoard = "126.6,-77.6";
constexpr const char* kWarden = "130.4,-80.6";
/// The trophy of a sump crawler.
constexpr const char* kClaw = "crawler_claw";
constexpr int kClawsAStack = 10;

class SideQuests : public hunt::Hunt {
protected:
    SideQuests() : Hunt("side-quests") {}

    static json Side(pilot::Pilot& pilot) { return pilot.State("sidequests"); }

    static void OpenTheQuestTab(pilot::Pilot& pilot) {
        pilot.Tap("InventoryButton");
        pilot.Wait(0.3);
        pilot.Tap("Tabs/Quests");
        pilot.Wait(0.3);
    }
    static void CloseTheDevice(pilot::Pilot& pilot) {
        pilot.Tap("PDACanvas/Device/Close");
        pilot.Wait(0.3);
    }

    /// A tap of the use button by a quest giver, then of an answer of his: "First" or "Second".
    static void Ask(pilot::Pilot& pilot, const std::string& answer) {
        pilot.Tap("Interaction/Use");
        pilot.Wait(0.3);
        pilot.Tap("Buttons/" + answer);
        pilot.Wait(0.3);
    }

    /// The quest tab's delete button of a faction slot (from 0), and the warning's confirmation.
    static void DropTheJob(pilot::Pilot& pilot, std::size_t slot) {
        OpenTheQuestTab(pilot);
        pilot.Tap("Factions/" + std::to_string(slot + 1) + "/Delete");
        pilot.Wait(0.3);
        pilot.Tap("ConfirmationPopup/Window/Buttons/Second");
        pilot.Wait(1.2);  // the record goes a second later
        CloseTheDevice(pilot);
    }

    /// The slot (from 0) of the first quest that the predicate accepts among a list of slots, or -1.
    template <class Accept>
    static int SlotOf(const json& slots, Accept accept) {
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (!slots[i].is_null() && accept(slots[i])) return static_cast<int>(i);
        return -1;
    }
    static bool CrawlerHunt(const json& quest) { return quest["kind"] == 0 && quest["target"] == "Snork"; }

    /// Notices at the board until one asks for a crawler; the others go again at once. Returns its slot.
    static int TakeACrawlerNotice(pilot::Pilot& pilot) {
        pilot.WalkTo(kNoticeBoard, 40, 0.6);
        for (int tries = 0; tries < 40; ++tries) {
            Ask(pilot, "First");
            const json board = Side(pilot)["board"];
            if (const int hunt = SlotOf(board, CrawlerHunt); hunt >= 0) return hunt;
            OpenTheQuestTab(pilot);
            for (std::size_t i = 0; i < board.size(); ++i)
                if (!board[i].is_null()) {
                    pilot.Tap("Board/" + std::to_string(i + 1) + "/Delete");
                    pilot.Wait(0.3);
                }
            CloseTheDevice(pilot);
        }
        return -1;
    }

    /// The warden's hunt, asked for again until it is for crawlers (a job dropped at a regard of 0 costs
    /// nothing); then his artifact search. Returns the hunt's slot.
    static int TakeTheWardensCrawlerHunt(pilot::Pilot& pilot) {
        pilot.WalkTo(kNoticeBoard, 40, 0.6);  // round the fire
        pilot.WalkTo(kWarden, 20, 0.6);
        for (int tries = 0; tries < 30; ++tries) {
            Ask(pilot, "First");
            const json jobs = Side(pilot)["factions"];
            const int hunt = SlotOf(jobs, [](const json& job) { return job["name"] == "Hunting"; });
            if (hunt < 0) return -1;
            if (jobs[hunt]["target"] == "Snork") {
                Ask(pilot, "Second");
                return hunt;
            }
            DropTheJob(pilot, static_cast<std::size_t>(hunt));
            EXPECT_EQ(Side(pilot)["reputation"]["Neutrals"], 0);
        }
        return -1;
    }

    /// A dead crawler further: the way out of the camp to the woods east of it, and a fight there.
    static void ShootACrawler(pilot::Pilot& pilot) {
        LeaveTheCampToward(pilot, kWay[0]);
        pilot.Tap("Weapons/Main0/Button");
        pilot.Wait(2.5);
        pilot.WalkTo(kWay[0], 30, 2);
        TakeUpTheWeaponAgain(pilot, "Weapons/Main0/Button");
        pilot.WalkTo(kWay[1], 30, 2);
        ASSERT_TRUE(FightUntilOneFalls(pilot, "Snork", 60)) << pilot.State("npcs 20").dump();
    }

    /// The game closed by its window and started again on the same saves, a new run of the program: the
    /// character is played from its card into the camp.
    void Restart(std::optional<pilot::Pilot>& pilot) {
        CloseTheGame(*pilot);
        pilot.reset();
        greyfen::QuestFactions::ForgetRunReferences();  // what a new process knows of the last one
        pilot.emplace(SmallOptions());
        pilot->Wait(1);
        pilot->Tap("Card0");
        ASSERT_TRUE(WaitFor(
            *pilot, [] { return greyfen::PlayerFactory::LocalCharacter() != nullptr; }, 60));
        pilot->Wait(3);
    }

    /// The bag cell (from 0) that holds that many of the item, as the "player" state lists the cells.
    static std::size_t CellHolding(const json& player, const std::string& id, int amount) {
        const json& cells = player["cells"];
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (!cells[i].is_null() && cells[i]["id"] == id && cells[i]["amount"] == amount) return i;
        throw pilot::PilotError("no bag cell holds " + id + " x" + std::to_string(amount));
    }
    /// The name by which a finger finds bag cell i.
    static std::string CellName(std::size_t i) {
        return std::string("Bag/Cells/Cell") + (i < 10 ? "0" : "") + std::to_string(i);
    }
    static int Count(pilot::Pilot& pilot, const std::string& id) { return hunt::Counts(Player(pilot)["bag"])[id]; }
    /// Trophies into free bag cells, a stack at a time, as a prepared save would hold them.
    static void Give(pilot::Pilot& pilot, const std::string& id, int amount) {
        for (; amount > 0; amount -= kClawsAStack) {
            std::ostringstream answer;
            if (!pilot.Execute("prepare give=" + id + "x" + std::to_string(std::min(amount, kClawsAStack)), answer))
                throw pilot::PilotError(answer.str());
        }
    }
};

TEST_F(SideQuests, NoticesAndJobsAreTakenCountedKeptOverARestartAndANoticeIsPaid) {
    std::optional<pilot::Pilot> pilot(std::in_place, SmallOptions());
    pilot::EnterSector(*pilot, pilot::StalkerRecord(*pilot, "Ranger", {1, 2, 1, 2}, "soldier"), "Sector13");

    // --- Notices until one names a crawler, the others dropped again; the warden's hunt for crawlers and his
    // artifact search. He has nothing more to offer while both are under way.
    const int notice = TakeACrawlerNotice(*pilot);
    ASSERT_GE(notice, 0) << Side(*pilot).dump();
    const int hunt = TakeTheWardensCrawlerHunt(*pilot);
    ASSERT_GE(hunt, 0) << Side(*pilot).dump();
    const json taken = Side(*pilot);
    EXPECT_EQ(std::count_if(taken["board"].begin(), taken["board"].end(), [](const json& q) { return !q.is_null(); }),
              1)
        << "the dropped notices are gone";
    const int search = SlotOf(taken["factions"], [](const json& job) { return job["name"] == "ArtifactSearch"; });
    ASSERT_GE(search, 0) << taken.dump();
    for (const int job : {hunt, search}) EXPECT_EQ(taken["factions"][job]["faction"], "Neutrals");
    EXPECT_EQ(taken["factions"][hunt]["item"], "CrawlerClaw") << "his hunt asks for the crawlers' claws";
    pilot->Tap("Interaction/Use");
    pilot->Wait(0.3);
    EXPECT_FALSE(pilot->FindObject("Buttons/First").ActiveInHierarchy());  // both jobs under way: no answers
    EXPECT_FALSE(pilot->FindObject("Buttons/Second").ActiveInHierarchy());

    // --- A crawler falls in the woods: the notice is done, and the warden's hunt counts it too.
    ShootACrawler(*pilot);
    const json done = Side(*pilot);
    EXPECT_EQ(done["board"][notice]["count"], 1) << done.dump();
    EXPECT_EQ(done["factions"][hunt]["count"], 1) << done.dump();
    EXPECT_EQ(done["factions"][search]["count"], 0);
    const json before = Player(*pilot);

    // --- The game started anew: every quest in its slot with its count; nothing dropped came back.
    Restart(pilot);
    const json again = Side(*pilot);
    EXPECT_EQ(again["board"], done["board"]);
    EXPECT_EQ(again["factions"], done["factions"]);
    EXPECT_EQ(again["reputation"], done["reputation"]);
    EXPECT_EQ(Player(*pilot)["exp"], before["exp"]);

    // --- The notice handed in from the quest tab pays rubles and experience; the board owes no regard.
    const int rubles = Player(*pilot)["rubles"].get<int>(), exp = Player(*pilot)["exp"].get<int>();
    OpenTheQuestTab(*pilot);
    pilot->Tap("Board/" + std::to_string(notice + 1) + "/HandIn");
    pilot->Wait(0.3);
    CloseTheDevice(*pilot);
    const json paid = Side(*pilot);
    EXPECT_TRUE(paid["board"][notice].is_null());
    EXPECT_EQ(Player(*pilot)["rubles"].get<int>(), rubles + done["board"][notice]["money"].get<int>());
    EXPECT_EQ(Player(*pilot)["exp"].get<int>(), exp + done["board"][notice]["exp"].get<int>());
    EXPECT_EQ(paid["reputation"], done["reputation"]);
    EXPECT_EQ(paid["factions"], done["factions"]);
}

TEST_F(SideQuests, TheWardenTakesHisHuntBackOnlyWithAllItsTrophiesAndHisRegardIsKeptAndLost) {
    std::optional<pilot::Pilot> pilot(std::in_place, SmallOptions());
    pilot::EnterSector(*pilot, pilot::StalkerRecord(*pilot, "Tracker", {1, 2, 1, 2}, "soldier"), "Sector13");
    const int hunt = TakeTheWardensCrawlerHunt(*pilot);
    ASSERT_GE(hunt, 0) << Side(*pilot).dump();
    const int search =
        SlotOf(Side(*pilot)["factions"], [](const json& job) { return job["name"] == "ArtifactSearch"; });
    ASSERT_GE(search, 0);

    // The crawlers of the hunt as a long hunt would leave them counted: the claws are what is left to bring.
    greyfen::QuestFactionsSlot& slot = *greyfen::QuestsController::singleton()->questFactionsSlot.at(hunt);
    slot.quest->currentValue = slot.quest->targetValue;
    const int claws = slot.quest->targetItemValue;
    ASSERT_GT(claws, 1);

    // --- One claw short: the warden has no answer for the hunt, nor does the quest tab offer to hand it in.
    Give(*pilot, kClaw, claws - 1);
    pilot->Tap("Interaction/Use");
    pilot->Wait(0.3);
    EXPECT_FALSE(pilot->FindObject("Buttons/First").ActiveInHierarchy());
    json job = Side(*pilot)["factions"][hunt];
    EXPECT_FALSE(job["complete"].get<bool>()) << job.dump();
    EXPECT_EQ(job["items"], claws - 1);

    // --- The last claw: his answer offers the reward. The claw is dropped from the bag while the answer is
    // open (the device's tabs stay in reach over it), and the answer then pays nothing.
    Give(*pilot, kClaw, 1);
    pilot->Tap("Interaction/Use");
    pilot->Wait(0.3);
    ASSERT_TRUE(pilot->FindObject("Buttons/First").ActiveInHierarchy());
    job = Side(*pilot)["factions"][hunt];
    EXPECT_TRUE(job["complete"].get<bool>()) << job.dump();
    const json before = Player(*pilot);
    pilot->Tap("InventoryButton");
    pilot->Wait(0.3);
    pilot->Tap("Tabs/Quests");
    pilot->Wait(0.3);
    pilot->Tap("Tabs/Inventory");
    pilot->Wait(0.3);
    pilot->Tap(CellName(CellHolding(before, kClaw, 1)));
    pilot->Wait(0.3);
    pilot->Tap("ItemTooltip/Window/Buttons/Drop");
    pilot->Wait(0.5);
    CloseTheDevice(*pilot);
    ASSERT_EQ(Count(*pilot, kClaw), claws - 1);
    pilot->Tap("Buttons/First");
    pilot->Wait(0.3);
    EXPECT_FALSE(Side(*pilot)["factions"][hunt].is_null()) << "the hunt was handed in a claw short";
    EXPECT_EQ(Player(*pilot)["rubles"], before["rubles"]);
    EXPECT_EQ(Player(*pilot)["exp"], before["exp"]);
    EXPECT_EQ(Side(*pilot)["reputation"]["Neutrals"], 0);
    EXPECT_EQ(Count(*pilot, kClaw), claws - 1);

    // --- The claw taken up again from where it fell: the hunt is handed in at the warden and pays as it says,
    // with the claws.
    pilot->Tap("Interaction/Use");
    pilot->Wait(0.5);
    pilot->Tap("TakeAll");
    pilot->Wait(0.5);
    ASSERT_EQ(Count(*pilot, kClaw), claws);
    Ask(*pilot, "First");
    const json paid = Side(*pilot);
    EXPECT_TRUE(paid["factions"][hunt].is_null()) << paid.dump();
    EXPECT_EQ(Player(*pilot)["rubles"].get<int>(), before["rubles"].get<int>() + job["rubles"].get<int>());
    EXPECT_EQ(Player(*pilot)["exp"].get<int>(), before["exp"].get<int>() + job["exp"].get<int>());
    EXPECT_EQ(paid["reputation"]["Neutrals"], 1);
    EXPECT_EQ(Count(*pilot, kClaw), 0) << "the claws went with the hunt";
    const json after = Player(*pilot);

    // --- The game started anew: the regard, the rubles and the experience are kept, the hunt stays handed in.
    Restart(pilot);
    EXPECT_EQ(Side(*pilot), paid);
    EXPECT_EQ(Player(*pilot)["rubles"], after["rubles"]);
    EXPECT_EQ(Player(*pilot)["exp"], after["exp"]);

    // --- His artifact search dropped: the regard that the hunt earned goes again.
    DropTheJob(*pilot, static_cast<std::size_t>(search));
    EXPECT_TRUE(Side(*pilot)["factions"][search].is_null());
    EXPECT_EQ(Side(*pilot)["reputation"]["Neutrals"], 0);
}

}  // namespace
