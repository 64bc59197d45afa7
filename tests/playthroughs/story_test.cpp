// The story in the first camp, played as a newcomer plays it: the first quest is under way on arrival with its
// mark over Harrow, his talk is paged, answered and cancelled, the camp's supply crate is opened and the quest
// pays what its popup lists; the rat job kills a bilge rat and hands two pelts in at the talk that ends it; the
// walk to the seeps is cut off by a restart and goes on from the character's card.
#include "hunt.h"
#include "story_ways.h"

#include "app/game.h"
#include "engine/input/input_system.h"
#include "engine/storage/settings_store.h"
#include "quests/main_quests/main_quest.h"
#include "quests/main_quests/main_quest_manager.h"
#include "quests/main_quests/main_quest_state.h"
#include "quests/main_quests/main_quest_step_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using hunt::Counts;
using hunt::json;
using hunt::Place;
using namespace story::ways;

/// South of Harrow, who stands in the gap of the camp's north fence: nearer to him than to the trader.
constexpr glm::vec2 kBeforeHarrow{121.5f, -72.5f};
/// On the way east from Harrow to the camp's supply crate by the tent, where a newcomer's walk stops short of it
/// with the crate within reach.
constexpr glm::vec2 kTowardTheCrate{124.6f, -72.5f};
/// The camp's middle, where a character arrives.
constexpr glm::vec2 kCamp{120, -80};

constexpr const char* kFirst = "FirstLightPart1Quest";
constexpr const char* kRats = "FirstLightPart2Quest";
constexpr const char* kSeepsQuest = "FirstLightPart3Quest";

class Story : public hunt::Hunt {
protected:
    Story() : Hunt("story") {}

    static json Quest(pilot::Pilot& pilot, const std::string& id) { return pilot.State("quests " + id).at(0); }
    static json Hud(pilot::Pilot& pilot) { return pilot.State("questhud"); }
    static json Dialogue(pilot::Pilot& pilot) { return Hud(pilot)["dialogue"]; }

    /// The live main step of the quest, or null.
    static json MainStep(const json& quest) {
        for (const json& step : quest["live"])
            if (step["additional"] == false) return step;
        return nullptr;
    }
    static json BonusStep(const json& quest) {
        for (const json& step : quest["live"])
            if (step["additional"] == true) return step;
        return nullptr;
    }

    /// Runs the game until the quest is under way at that step; false after the timeout.
    static bool WaitForStep(pilot::Pilot& pilot, const std::string& id, int step, double timeout) {
        return WaitFor(
            pilot,
            [&] {
                const json quest = Quest(pilot, id);
                return quest["state"] == "IN_PROGRESS" && quest["step"] == step && !MainStep(quest).is_null();
            },
            timeout);
    }

    /// The texts of the info popups that are open, in the order in which they are read: the one on top first.
    static std::vector<std::string> Popups(pilot::Pilot& pilot) {
        std::vector<std::string> texts;
        for (const pilot::TextInfo& text : pilot.Texts())
            if (text.path.ends_with("InfoPopup/Window/Text")) texts.push_back(text.text);
        std::ranges::reverse(texts);  // the texts come in the order drawn: the one on top last
        return texts;
    }

    /// Taps the OK of the popup on top until none is left; several share one name, so the finger goes to the
    /// point of the one that it reaches.
    static void ClosePopups(pilot::Pilot& pilot) {
        pilot.Wait(0.3);  // a step's opening note comes a moment after the step
        for (int popups = 0; popups < 8; ++popups) {
            bool closed = false;
            for (const pilot::ControlInfo& control : pilot.Controls()) {
                if (!control.reachable || !control.path.ends_with("InfoPopup/Window/Buttons/Main")) continue;
                const glm::vec2 centre = control.rect.Center();
                const std::string at = std::to_string(centre.x) + "," + std::to_string(centre.y);
                pilot.Drag(at, at, 0);
                pilot.Wait(0.2);
                closed = true;
                break;
            }
            if (!closed) return;
        }
        throw pilot::PilotError("the popups do not close");
    }

    /// Walks up to Harrow and taps Use; the dialogue window opens when a step wants him talked to.
    static void UseHarrow(pilot::Pilot& pilot) {
        Approach(pilot, kBeforeHarrow, 0.5f);
        pilot.Wait(0.3);  // the hand looks round for what it can use a few times a second
        pilot.Tap("Interaction/Use");
        pilot.Wait(0.3);
    }

    /// Pages and answers with the button until the window closes; returns every text that it showed.
    static std::vector<std::string> TalkThrough(pilot::Pilot& pilot, const std::string& button = "Answers/First") {
        std::vector<std::string> shown;
        for (int taps = 0; taps < 12; ++taps) {
            const json dialogue = Dialogue(pilot);
            if (dialogue["open"] != true) return shown;
            shown.push_back(dialogue["text"].get<std::string>());
            pilot.Tap(button);
            pilot.Wait(0.3);
        }
        throw pilot::PilotError("the dialogue does not end");
    }

    /// The device's record of a quest that was finished before, as the quest manager stores it; written before
    /// the game scene, which reads the records, is loaded.
    static void FinishedBefore(pilot::Pilot& pilot, const std::vector<std::pair<std::string, int>>& questsAndSteps) {
        if (greyfen::MainQuestManager::Instance()) throw pilot::PilotError("the quests are read already");
        for (const auto& [id, steps] : questsAndSteps) {
            greyfen::MainQuestData record;
            record.mainQuestState = greyfen::MainQuestState::FINISHED;
            record.questStepIndex = steps;
            record.questStepStates.assign(static_cast<std::size_t>(steps), greyfen::MainQuestStepState("True"));
            pilot.GetGame().Settings().SetString(id, record.ToJson());
        }
        pilot.GetGame().Settings().Save();
    }

    static void ExpectMarkOver(pilot::Pilot& pilot, const std::string& entity) {
        const json mark = Hud(pilot)["mark"];
        EXPECT_EQ(mark["shown"], true) << mark.dump();
        EXPECT_TRUE(mark["npc"].get<std::string>().ends_with("/" + entity)) << mark.dump();
        // Several creatures share a path: one of them stands under the mark.
        const glm::vec2 at = hunt::At(mark);
        bool under = false;
        for (const json& npc : pilot.State("npcs"))
            under = under || (npc["path"] == mark["npc"] && std::abs(hunt::At(npc).x - at.x) < 0.01f &&
                              hunt::At(npc).y < at.y && hunt::At(npc).y > at.y - 10);
        EXPECT_TRUE(under) << "the mark stands over nobody: " << mark.dump();
    }
};

TEST_F(Story, TheFirstQuestIsUnderWayOnArrivalAndItsTalksTheCrateAndTheRewardPlayThrough) {
    pilot::Pilot pilot(SmallOptions());
    pilot::EnterSector(pilot, pilot::StalkerRecord(pilot, "Newcomer", {1, 2, 1, 2}), "Sector13");

    // --- On arrival the first quest starts by itself: the mark stands over Harrow, the task list names him.
    ASSERT_TRUE(WaitForStep(pilot, kFirst, 0, 5)) << Quest(pilot, kFirst).dump();
    const json arrived = Quest(pilot, kFirst);
    EXPECT_EQ(arrived["current"], true);
    EXPECT_EQ(MainStep(arrived)["kind"], "TalkToNpcQuestStep");
    EXPECT_EQ(Player(pilot)["level"], 1);
    ExpectMarkOver(pilot, "Harrow");
    EXPECT_EQ(Hud(pilot)["tasks"], "At the camp's north gate, talk to <color=yellow>[Old Harrow]</color>\n\n");

    // --- Use opens his dialogue with his name and the first page of his first speech; cancel hands the
    // controls back, with the step where it was.
    UseHarrow(pilot);
    const json opened = Dialogue(pilot);
    ASSERT_EQ(opened["open"], true) << Hud(pilot).dump();
    EXPECT_EQ(opened["npc"], "Harrow");
    EXPECT_EQ(opened["name"], "Old Harrow");
    EXPECT_EQ(opened["text"],
              "Another one through the wire. Stand there. Let me look at you. Boots too new, pack "
              "too light, eyes everywhere.");
    EXPECT_EQ(opened["first"], "Go on");
    EXPECT_EQ(opened["second"], "");
    EXPECT_FALSE(pilot.FindObject("ControlCanvas").ActiveInHierarchy()) << "the controls show under the dialogue";
    pilot.Tap("Cancel");
    pilot.Wait(0.3);
    EXPECT_EQ(Dialogue(pilot)["open"], false);
    EXPECT_TRUE(pilot.FindObject("ControlCanvas").ActiveInHierarchy()) << "cancel left the controls hidden";
    const json cancelled = Quest(pilot, kFirst);
    EXPECT_EQ(cancelled["step"], 0);
    EXPECT_EQ(cancelled["stepStates"], arrived["stepStates"]);
    EXPECT_EQ(MainStep(cancelled)["finished"], false);

    // --- Again from the start: "Go on" turns the page, and each answer leads to the line that follows it.
    UseHarrow(pilot);
    ASSERT_EQ(Dialogue(pilot)["speech"], 1);
    EXPECT_EQ(Dialogue(pilot)["text"], opened["text"]);
    pilot.Tap("Answers/First");  // the next page
    pilot.Wait(0.3);
    json dialogue = Dialogue(pilot);
    EXPECT_EQ(dialogue["text"], "You'll do, or you won't. The fire decides.");
    EXPECT_EQ(dialogue["first"], "I need somewhere to sleep.");
    EXPECT_EQ(dialogue["second"], "Who are you?");
    pilot.Tap("Answers/Second");
    pilot.Wait(0.3);
    dialogue = Dialogue(pilot);
    EXPECT_EQ(dialogue["speech"], 2);
    EXPECT_EQ(dialogue["text"], "Harrow. I keep this fire. Been keeping it since the seal.");
    pilot.Tap("Answers/First");
    pilot.Wait(0.3);
    EXPECT_EQ(Dialogue(pilot)["text"],
              "The crate by the tent, east of me. Bandages, water, bread. Take some. Not all.");
    EXPECT_EQ(Quest(pilot, kFirst)["step"], 0) << "the talk counted before its end";
    pilot.Tap("Answers/First");
    pilot.Wait(0.5);
    EXPECT_EQ(Dialogue(pilot)["open"], false);
    EXPECT_TRUE(pilot.FindObject("ControlCanvas").ActiveInHierarchy());

    // --- The talk moved the quest on to the crate; its opening note says how.
    ASSERT_TRUE(WaitForStep(pilot, kFirst, 1, 1)) << Quest(pilot, kFirst).dump();
    EXPECT_EQ(MainStep(Quest(pilot, kFirst))["kind"], "DoActionQuestStep");
    EXPECT_EQ(Hud(pilot)["tasks"], "Open the camp's supply crate\n\n");
    EXPECT_EQ(Hud(pilot)["mark"]["shown"], false) << "no NPC to mark while a crate is wanted";
    EXPECT_EQ(Popups(pilot), std::vector<std::string>{"Use opens crates, stashes and bodies. Drag what you need into "
                                                      "your bag. Food, water and bandages in the quick slots are "
                                                      "used with one tap."});
    ClosePopups(pilot);

    // --- Having stepped into the crate's area and out again, a use elsewhere (Harrow trades now) does not count.
    Approach(pilot, kBeforeCrate, 1);
    UseHarrow(pilot);
    EXPECT_EQ(pilot.State("trade")["shown"], true);
    pilot.Tap("TradeClose");
    pilot.Wait(0.3);
    EXPECT_EQ(Quest(pilot, kFirst)["step"], 1) << "a use outside the crate's area opened it";

    // --- Walked to from Harrow toward it, the crate is what Use opens from arm's length: no loot box of the camp
    // stands nearer. It counts for the quest; the next talk is a report to Harrow.
    Approach(pilot, kTowardTheCrate, 0.3f);
    pilot.Wait(0.3);
    pilot.Tap("Interaction/Use");
    pilot.Wait(0.5);
    const json boxes = pilot.State("boxes");
    for (const json& box : boxes["boxes"])
        EXPECT_EQ(box["opened"], false) << "Use at " << Place(hunt::At(Player(pilot))) << " opened " << box;
    EXPECT_EQ(pilot.State("object Windows/Stash")["active"], true) << "the crate did not open";
    ASSERT_TRUE(WaitForStep(pilot, kFirst, 2, 1)) << Quest(pilot, kFirst).dump();
    EXPECT_EQ(MainStep(Quest(pilot, kFirst))["toDo"], "Report to <color=yellow>[Old Harrow]</color>");
    pilot.Tap("PDACanvas/Device/Close");
    pilot.Wait(0.3);
    ExpectMarkOver(pilot, "Harrow");

    // --- The report ends the quest: the popup lists what was paid, and the character has it.
    const json before = Player(pilot);
    UseHarrow(pilot);
    EXPECT_EQ(Dialogue(pilot)["dialogue"], 2);
    EXPECT_EQ(TalkThrough(pilot), (std::vector<std::string>{
                                      "Found it? Good. Eat when the belly runs low. Drink before the thirst does.",
                                      "Bleeding kills slower than teeth. But it kills. Wrap it at once.",
                                      "Stay near the fire tonight. Tomorrow you earn your keep.",
                                  }));
    const json finished = Quest(pilot, kFirst);
    EXPECT_EQ(finished["state"], "FINISHED");
    EXPECT_TRUE(finished["live"].empty()) << finished.dump();
    const std::vector<std::string> popups = Popups(pilot);
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.front(),
              "You get:\n\n\n<color=lime>฿200</color>\n\n<color=#C6C6C6FF>Bandage</color>(1)\n\n"
              "<color=#C6C6C6FF>Hardtack</color>(1)\n\n");
    const json after = Player(pilot);
    EXPECT_EQ(after["rubles"].get<int>(), before["rubles"].get<int>() + 200);
    // 160 experience: the 150 of the first level and 10 toward the next.
    EXPECT_EQ(after["level"], 2);
    EXPECT_EQ(after["exp"], 10);
    std::map<std::string, int> gained = Counts(after["bag"]);
    for (const auto& [id, count] : Counts(before["bag"])) gained[id] -= count;
    std::erase_if(gained, [](const auto& entry) { return entry.second == 0; });
    EXPECT_EQ(gained, (std::map<std::string, int>{{"bandage", 1}, {"hardtack", 1}})) << after["bag"].dump();

    // --- The next quest follows at once, and Harrow is marked for it: the talk that started it did not count
    // for its own talk with him.
    const json next = Quest(pilot, kRats);
    EXPECT_EQ(next["state"], "IN_PROGRESS");
    EXPECT_EQ(next["current"], true);
    EXPECT_EQ(next["step"], 0);
    EXPECT_EQ(MainStep(next)["finished"], false) << next.dump();
    ClosePopups(pilot);
    ExpectMarkOver(pilot, "Harrow");
}

TEST_F(Story, TheRatJobIsDoneWithAKillAndItsPeltsAreHandedInAtTheLastTalk) {
    pilot::Pilot pilot(SmallOptions());
    FinishedBefore(pilot, {{kFirst, 3}});
    pilot::EnterSector(pilot, pilot::StalkerRecord(pilot, "Ratter", {1, 2, 1, 2}), "Sector13");

    // --- The job starts with its bonus beside the talk: two pelts for Harrow.
    ASSERT_TRUE(WaitForStep(pilot, kRats, 0, 5)) << Quest(pilot, kRats).dump();
    json quest = Quest(pilot, kRats);
    EXPECT_EQ(MainStep(quest)["kind"], "TalkToNpcQuestStep");
    ASSERT_FALSE(BonusStep(quest).is_null()) << quest.dump();
    EXPECT_EQ(BonusStep(quest)["kind"], "ItemsToDeliverQuestStep");
    EXPECT_EQ(BonusStep(quest)["toDo"], "Bring \n<color=#C6C6C6FF>Bilge rat pelt</color>(2) ");
    EXPECT_EQ(Hud(pilot)["tasks"],
              "Talk to <color=yellow>[Old Harrow]</color>\n(Optional) Bring \n"
              "<color=#C6C6C6FF>Bilge rat pelt</color>(2) \n\n");
    ClosePopups(pilot);

    // --- Harrow sends the character after the rats; the mark goes over one of them.
    UseHarrow(pilot);
    ASSERT_EQ(Dialogue(pilot)["open"], true) << Hud(pilot).dump();
    EXPECT_EQ(TalkThrough(pilot, "Answers/Second").size(), 4u);
    ASSERT_TRUE(WaitForStep(pilot, kRats, 1, 1)) << Quest(pilot, kRats).dump();
    EXPECT_EQ(MainStep(Quest(pilot, kRats))["toDo"],
              "By the north pond, north-west of the camp, kill <color=yellow>[Bilge rat]</color>");
    ClosePopups(pilot);
    pilot.Wait(0.5);
    ExpectMarkOver(pilot, "Flesh");

    // --- At the pond the first rat to fall ends the step; its body gives a pelt.
    pilot.WalkTo(Place(kWayToThePond[0]), 20, 1);  // out of the save zone, where a weapon stays put away
    pilot.Tap("Weapons/Main0/Button");
    pilot.Wait(2.5);  // a weapon change takes 2 s
    for (const glm::vec2 way : kWayToThePond) Approach(pilot, way, 1);
    pilot.WalkTo(Place(kFiringPlace), 40, 2);
    ASSERT_TRUE(NearestAlive(pilot, "Flesh", 40)) << "no rat near the pond: " << pilot.State("npcs 40").dump();
    const auto first = FightUntilOneFalls(pilot, "Flesh", 60);
    ASSERT_TRUE(first) << pilot.State("npcs 20").dump();
    ASSERT_TRUE(WaitForStep(pilot, kRats, 2, 1)) << Quest(pilot, kRats).dump();
    EXPECT_EQ(MainStep(Quest(pilot, kRats))["toDo"], "Report to <color=yellow>[Old Harrow]</color>");
    EXPECT_EQ(Counts(TakeAllFrom(pilot, hunt::At(*first)))["rat_pelt"], 1);  // the window closes when emptied
    EXPECT_EQ(BonusStep(Quest(pilot, kRats))["finished"], false);

    // --- A second rat, a second pelt: the bonus has what it wants, to be handed in.
    const auto second = FightUntilOneFalls(pilot, "Flesh", 60);
    ASSERT_TRUE(second) << pilot.State("npcs 20").dump();
    const int pelts = Counts(TakeAllFrom(pilot, hunt::At(*second)))["rat_pelt"];
    ASSERT_GE(pelts, 2) << Player(pilot)["bag"].dump();
    quest = Quest(pilot, kRats);
    EXPECT_EQ(quest["step"], 2) << "a second kill moved the quest on again";
    EXPECT_EQ(BonusStep(quest)["finished"], false) << "the pelts counted before they were handed in";

    // --- The rest of the pack comes for the character; back at the fire the report hands the pelts in, and the
    // quest pays the bonus too.
    for (int more = 0; more < 4 && NearestAlive(pilot, "Flesh", 16); ++more)
        ASSERT_TRUE(FightUntilOneFalls(pilot, "Flesh", 40)) << pilot.State("npcs 20").dump();
    Approach(pilot, kFiringPlace, 2);
    for (auto way = std::rbegin(kWayToThePond); way != std::rend(kWayToThePond); ++way) Approach(pilot, *way, 1);
    pilot.WalkTo(Place(kCamp), 20, 1);
    const json before = Player(pilot);
    UseHarrow(pilot);
    ASSERT_EQ(Dialogue(pilot)["open"], true) << Hud(pilot).dump();
    EXPECT_EQ(Dialogue(pilot)["dialogue"], 2);
    EXPECT_EQ(TalkThrough(pilot).size(), 3u);
    EXPECT_EQ(Quest(pilot, kRats)["state"], "FINISHED");
    const json after = Player(pilot);
    EXPECT_EQ(Counts(after["bag"])["rat_pelt"], pelts - 2) << "the pelts were not taken, or more were";
    EXPECT_EQ(after["rubles"].get<int>(), before["rubles"].get<int>() + 300 + 150);
    const std::vector<std::string> popups = Popups(pilot);
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.front(),
              "You get:\n\n\n<color=lime>฿450</color>\n\n<color=#C6C6C6FF>Ticker detector</color>(1)"
              "\n\n<color=#C6C6C6FF>Detector battery</color>(1)\n\n<color=#C6C6C6FF>Bandage</color>(2)\n\n");
    std::map<std::string, int> gained = Counts(after["bag"]);
    for (const auto& [id, count] : Counts(before["bag"])) gained[id] -= count;
    EXPECT_EQ(gained["ticker"], 1);
    EXPECT_EQ(gained["battery"], 1);
    EXPECT_EQ(gained["bandage"], 2);
}

TEST_F(Story, TheWalkToTheSeepsGoesOnAfterARestartInMidStep) {
    {
        pilot::Pilot pilot(SmallOptions());
        FinishedBefore(pilot, {{kFirst, 3}, {kRats, 3}});
        pilot::EnterSector(pilot, pilot::StalkerRecord(pilot, "Seeker", {1, 2, 1, 2}), "Sector13");
        pilot.Wait(3);
        EXPECT_EQ(Quest(pilot, kSeepsQuest)["state"], "REQUIREMENTS_NOT_MET") << "the seeps want a second level";
        std::ostringstream answer;
        pilot.Execute("prepare level=2", answer);  // in place of a character that has played the rat job
        ASSERT_TRUE(WaitForStep(pilot, kSeepsQuest, 0, 5)) << Quest(pilot, kSeepsQuest).dump();
        ClosePopups(pilot);

        // --- Harrow sends the character to the seeps: the mark and the task list show where.
        UseHarrow(pilot);
        ASSERT_EQ(Dialogue(pilot)["open"], true) << Hud(pilot).dump();
        EXPECT_EQ(TalkThrough(pilot).size(), 4u);
        ASSERT_TRUE(WaitForStep(pilot, kSeepsQuest, 1, 1)) << Quest(pilot, kSeepsQuest).dump();
        ClosePopups(pilot);
        pilot.Wait(0.5);
        const json hud = Hud(pilot);
        EXPECT_EQ(hud["mark"]["shown"], true);
        EXPECT_EQ(hud["mark"]["position"], json::array({kSeeps.x, kSeeps.y}));
        EXPECT_TRUE(
            hud["tasks"].get<std::string>().starts_with("Go to <color=yellow>[the seeps east of the camp]</color>\n"))
            << hud["tasks"];

        // --- Half way there the game is closed.
        LeaveTheCampToward(pilot, Place(kEastTrack));
        pilot.WalkTo(Place(kEastTrack), 30, 1);
        pilot.GetGame().Input().InjectWindow(engine::WindowChange::close);
        pilot.Frames(1);
        ASSERT_TRUE(pilot.GetGame().GetEngine().QuitRequested());
    }

    // --- Played again from its card, the character finds the step where it was, with its bonus beside it.
    pilot::Pilot pilot(SmallOptions());
    pilot.Wait(1);
    pilot.Tap("Card0");
    ASSERT_TRUE(WaitFor(
        pilot, [] { return Live("Sector13") && greyfen::PlayerFactory::LocalCharacter(); }, 60));
    pilot.Wait(3);
    json quest = Quest(pilot, kSeepsQuest);
    EXPECT_EQ(quest["state"], "IN_PROGRESS");
    EXPECT_EQ(quest["step"], 1);
    EXPECT_EQ(quest["current"], true);
    EXPECT_EQ(MainStep(quest)["kind"], "VisitLocationQuestStep");
    ASSERT_FALSE(BonusStep(quest).is_null()) << quest.dump();
    EXPECT_EQ(BonusStep(quest)["finished"], false);
    EXPECT_EQ(Player(pilot)["level"], 2);
    ClosePopups(pilot);
    EXPECT_EQ(Hud(pilot)["mark"]["position"], json::array({kSeeps.x, kSeeps.y}));

    // --- The walk ends at the seeps, and the report pays the quest without the bonus that was not brought.
    LeaveTheCampToward(pilot, Place(kEastTrack));
    pilot.WalkTo(Place(kEastTrack), 30, 1);
    pilot.WalkTo(Place(kSeeps), 30, 1);
    ASSERT_TRUE(WaitForStep(pilot, kSeepsQuest, 2, 1)) << Quest(pilot, kSeepsQuest).dump();
    EXPECT_EQ(MainStep(Quest(pilot, kSeepsQuest))["toDo"], "Report to <color=yellow>[Old Harrow]</color>");
    pilot.WalkTo(Place(kEastTrack), 30, 1);
    pilot.WalkTo(Place(kCamp), 30, 3);
    const json before = Player(pilot);
    UseHarrow(pilot);
    ASSERT_EQ(Dialogue(pilot)["open"], true) << Hud(pilot).dump();
    EXPECT_EQ(TalkThrough(pilot).size(), 3u);
    EXPECT_EQ(Quest(pilot, kSeepsQuest)["state"], "FINISHED");
    const std::vector<std::string> popups = Popups(pilot);
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.front(),
              "You get:\n\n\n<color=lime>฿400</color>\n\n<color=#C6C6C6FF>Detector battery</color>(2)"
              "\n\n");
    EXPECT_EQ(Player(pilot)["rubles"].get<int>(), before["rubles"].get<int>() + 400);
    EXPECT_EQ(Counts(Player(pilot)["bag"])["battery"], Counts(before["bag"])["battery"] + 2);
}

}  // namespace
