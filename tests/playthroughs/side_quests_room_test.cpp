// Side quests in a room of the first sector, on a real server. The camp warden's hunt for sump crawlers, taken
// by a guest, counts the crawler that the host shoots; a player who takes the same hunt and comes into the
// room after that death does not count it, only the crawlers that die once it is there. A guest's notice to
// find an artifact counts the one it captures from the room's anomaly.
#include "capture_game.h"
#include "coop.h"

#include <gmock/gmock.h>

#include <glm/vec2.hpp>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using capture_game::PushTowardTheArtifact;

using coop::json;

/// By the camp's fire: the notice board and the warden.
constexpr const char* kNoticeBoard = "126.6,-77.6";
constexpr const char* kWarden = "130.4,-80.6";
/// North of the warden, on the camp's walkway.
constexpr const char* kByTheFire = "126,-78";
/// Out of the camp's east gate, beyond its save zone, and on to the crawlers' woods.
constexpr const char* kEastGate = "140,-78";
constexpr const char* kWay[] = {"150,-74", "158,-62"};

glm::vec2 At(const json& positioned) {
    return {positioned["position"][0].get<float>(), positioned["position"][1].get<float>()};
}

template <class Accept>
int SlotOf(const json& slots, Accept accept) {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].is_null() && accept(slots[i])) return static_cast<int>(i);
    return -1;
}

class SideQuestsRoom : public coop::Crew {
protected:
    json Side(std::size_t member) { return crew_.State(member, "sidequests"); }

    /// A tap of the use button by a quest giver and of one of his answers, "First" or "Second".
    void Ask(std::size_t member, const std::string& answer) {
        Do(member, "tap Interaction/Use");
        Do(member, "wait 0.3");
        Do(member, "tap Buttons/" + answer);
        Do(member, "wait 0.3");
    }
    void OpenTheQuestTab(std::size_t member) {
        Do(member, "tap InventoryButton");
        Do(member, "wait 0.3");
        Do(member, "tap Tabs/Quests");
        Do(member, "wait 0.3");
    }
    void CloseTheDevice(std::size_t member) {
        Do(member, "tap PDACanvas/Device/Close");
        Do(member, "wait 0.3");
    }

    /// Alone in the camp: the warden's hunt, asked for again until it is for crawlers. Returns its slot.
    int TakeTheWardensCrawlerHunt(std::size_t member) {
        Do(member, std::string("walk ") + kNoticeBoard + " 40 0.6");  // round the fire
        Do(member, std::string("walk ") + kWarden + " 20 0.6");
        for (int tries = 0; tries < 30; ++tries) {
            Ask(member, "First");
            const json jobs = Side(member)["factions"];
            const int hunt = SlotOf(jobs, [](const json& job) { return job["name"] == "Hunting"; });
            if (hunt < 0) return -1;
            if (jobs[hunt]["target"] == "Snork") return hunt;
            OpenTheQuestTab(member);
            Do(member, "tap Factions/" + std::to_string(hunt + 1) + "/Delete");
            Do(member, "wait 0.3");
            Do(member, "tap ConfirmationPopup/Window/Buttons/Second");
            Do(member, "wait 1.2");  // the record goes a second later
            CloseTheDevice(member);
        }
        return -1;
    }

    /// Alone in the camp: notices until one asks for the artifact, the others dropped again. Returns its slot.
    int TakeANoticeToFind(std::size_t member, const std::string& artifact) {
        Do(member, std::string("walk ") + kNoticeBoard + " 40 0.6");
        const auto wanted = [&](const json& notice) { return notice["kind"] == 2 && notice["target"] == artifact; };
        for (int tries = 0; tries < 60; ++tries) {
            Ask(member, "First");
            const json board = Side(member)["board"];
            if (const int notice = SlotOf(board, wanted); notice >= 0) return notice;
            OpenTheQuestTab(member);
            for (std::size_t i = 0; i < board.size(); ++i)
                if (!board[i].is_null()) {
                    Do(member, "tap Board/" + std::to_string(i + 1) + "/Delete");
                    Do(member, "wait 0.3");
                }
            CloseTheDevice(member);
        }
        return -1;
    }

    /// The member's count of the faction slot's quest, once it satisfies the predicate.
    int WaitForCount(std::size_t member, int slot, const std::function<bool(int)>& done, double timeout) {
        const json side = crew_.WaitUntil(
            member, "sidequests",
            [&](const json& state) {
                const json& quest = state["factions"][slot];
                return !quest.is_null() && done(quest["count"].get<int>());
            },
            timeout);
        return side["factions"][slot]["count"].get<int>();
    }
};

TEST_F(SideQuestsRoom, AGuestsHuntCountsTheHostsKillAndALaterJoinerOnlyWhatDiesOnceItIsThere) {
    const std::size_t host = Player("Host", 811), guest = Player("Guest", 812), late = Player("Late", 813);
    const int guestHunt = TakeTheWardensCrawlerHunt(guest);
    ASSERT_GE(guestHunt, 0) << Side(guest).dump();
    const int lateHunt = TakeTheWardensCrawlerHunt(late);
    ASSERT_GE(lateHunt, 0) << Side(late).dump();
    GoOnlineByTab(host, false);
    GoOnlineByTab(guest, true);
    EXPECT_EQ(Side(guest)["factions"][guestHunt]["count"], 0) << "the hunt came into the room with the guest";

    // --- The host shoots a crawler in the woods: it counts for the guest's hunt.
    Do(host, std::string("walk ") + kByTheFire + " 15 0.8");
    Do(host, std::string("walk ") + kEastGate + " 15 0.8");
    Do(host, "tap Weapons/Main0/Button");
    crew_.Step(2.5);  // a weapon change takes 2 s
    for (const char* way : kWay) crew_.Send(host, std::string("walk ") + way + " 30 2");
    const std::int64_t first = FightUntilOneFalls(host, "Snork", 90);
    EXPECT_EQ(WaitForCount(
                  guest, guestHunt, [](int count) { return count >= 1; }, 30),
              1);

    // --- The late player comes into the room with the same hunt: the crawler lies dead for it, but the death
    // was before its time and counts nothing.
    GoOnlineByTab(late, true);
    crew_.WaitUntil(
        late, "npcs",
        [&](const json& npcs) {
            return std::any_of(npcs.begin(), npcs.end(),
                               [&](const json& npc) { return npc["view"] == first && npc["dead"] == true; });
        },
        30);
    crew_.Step(3);
    EXPECT_EQ(Side(late)["factions"][lateHunt]["count"], 0) << "a death from before the join was counted";

    // --- The next crawler that the host shoots counts for both.
    FightUntilOneFalls(host, "Snork", 120);
    EXPECT_EQ(WaitForCount(
                  late, lateHunt, [](int count) { return count >= 1; }, 30),
              1);
    EXPECT_EQ(WaitForCount(
                  guest, guestHunt, [](int count) { return count >= 2; }, 30),
              2);
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

TEST_F(SideQuestsRoom, AnArtifactAGuestCapturesInTheRoomCountsForItsNotice) {
    const std::size_t host = Player("Host", 821), guest = Player("Guest", 822);
    const int notice = TakeANoticeToFind(guest, "Bile");  // what the kit's detector finds in a chemical anomaly
    ASSERT_GE(notice, 0) << Side(guest).dump();
    GoOnlineByTab(host, false);
    GoOnlineByTab(guest, true);
    crew_.Step(7);  // the joiner's wait before it is placed beside the master

    // --- Out of the east gate with the kit's detector, to the room's nearest chemical anomaly.
    Do(guest, std::string("walk ") + kByTheFire + " 15 0.8");
    Do(guest, std::string("walk ") + kEastGate + " 15 0.8");
    Do(guest, "tap QuickPanels/Weapons/Additive1/Button");
    crew_.Step(2);
    json anomaly;
    crew_.WaitUntil(
        guest, "anomalies",
        [&](const json& anomalies) {
            for (const json& candidate : anomalies)
                if (candidate["kind"] == "Chemical" && candidate["view"] != 0 && candidate["captured"] == false) {
                    anomaly = candidate;
                    return true;
                }
            return false;
        },
        40);
    const glm::vec2 at = At(anomaly);
    Do(guest, "walk " + std::to_string(at.x - 2.3f) + "," + std::to_string(at.y) + " 15 0.3");

    // --- The scan finds its artifact, the second scan opens the capture game, and the stick wins it.
    Do(guest, "scan find");
    crew_.Step(3.5);
    Do(guest, "tap Interaction/Use");
    crew_.Step(3.5);
    ASSERT_TRUE(crew_.State(guest, "detector")["shown"].get<bool>());
    for (double played = 0; played < 60; played += 0.1) {
        const json game = crew_.State(guest, "detector");
        if (!game["shown"].get<bool>()) break;
        const glm::vec2 push = PushTowardTheArtifact(game);
        Do(guest, "stick " + std::to_string(push.x) + " " + std::to_string(push.y) + " 0");
        crew_.Step(0.1);
    }
    Do(guest, "stick release");
    const json found = crew_.WaitUntil(
        guest, "sidequests", [&](const json& side) { return side["board"][notice]["count"] >= 1; }, 10);
    EXPECT_EQ(found["board"][notice]["count"], 1);
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

}  // namespace
