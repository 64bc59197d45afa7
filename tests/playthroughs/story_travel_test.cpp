// The story across travel: from the Reed Flats downriver to the Ferry Fields, on to the Listening Pines by the
// road or by the camp's guide, and back to the camp. Each case starts from the progress of the quests before it,
// stored on the device as the game stores it, and plays its own quest by the stick, the use button, the
// dialogue's buttons and the quest window: a journey ends on arrival, Tobin waits at the ferry house after travel
// and after a restart, the dish is visited and a hound killed for the doctor, who takes the tails, and the
// shelter's reward is claimed; each reward popup lists what was paid.
#include "hunt.h"

#include "core/text/localize.h"
#include "engine/nav/nav_surface.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/settings_store.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "quests/main_quests/main_quest.h"
#include "world/locations/scene_transaction.h"
#include "world/locations/warp_point.h"

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using hunt::json;

/// The quick panel's rifle.
constexpr const char* kRifle = "Weapons/Main0/Button";
/// From the first camp to its warp point to the Ferry Fields, round the north of the bandits at the far
/// crossing, who guard the warp point.
constexpr glm::vec2 kAroundTheCrossing[] = {{188, -112}, {202, -106}, {226, -110}, {234, -124}};
/// From the Ferry Fields camp to the ferry house in the south-east.
constexpr glm::vec2 kToTheFerry[] = {{60, -104}, {110, -112}, {150, -122}};
/// From the laboratory camp of the Listening Pines east through the station to the fallen dish.
constexpr glm::vec2 kToTheDish[] = {{-10, -76}, {40, -70}, {84, -64}, {98, -52}, {96, -42}};
/// The shelter's hatch east of the first camp.
constexpr glm::vec2 kShelterHatch{138, -82.5f};

class StoryTravel : public hunt::Hunt {
protected:
    StoryTravel() : Hunt("story-travel") {}

    /// The device's record of every main quest numbered up to `last` as finished, each step and bonus done, as
    /// the game writes it into the settings of the data folder; written before the game starts.
    void FinishedUpTo(int last) const {
        engine::DataFolder folder(dataDir_);
        engine::SettingsStore settings(folder);
        for (const auto& file :
             std::filesystem::directory_iterator(std::filesystem::path(GREYFEN_CONTENT_DIR) / "quests")) {
            const std::string name = file.path().filename().string();
            if (name.starts_with("_") || std::stoi(name.substr(0, 2)) > last) continue;
            std::ifstream in(file.path());
            const json definition = json::parse(in);
            greyfen::MainQuestData record;
            record.mainQuestState = greyfen::MainQuestState::FINISHED;
            record.questStepIndex = static_cast<int>(definition["QuestSteps"].size());
            record.questStepStates.assign(definition["QuestSteps"].size(), greyfen::MainQuestStepState("True"));
            record.additionalQuestStepStates.assign(definition["AdditionalQuestSteps"].size(),
                                                    greyfen::MainQuestStepState("True"));
            record.hasAdditionalStepInitiallized = !record.additionalQuestStepStates.empty();
            settings.SetString(definition["Id"].get<std::string>(), record.ToJson());
        }
        settings.Save();
    }

    /// A new stalker of that level whose save names the location, played into its sector; the quest that the
    /// progress and the level allow begins by itself.
    static void Enter(pilot::Pilot& pilot, int level, const std::string& location, const std::string& scene,
                      const std::string& quest) {
        auto record = pilot::StalkerRecord(pilot, "Wayfarer", {1, 2, 1, 2});
        record->level = level;
        record->CurrentSector = location;
        pilot::EnterSector(pilot, record, scene);
        ASSERT_TRUE(Live(scene));
        ASSERT_TRUE(WaitFor(
            pilot, [&] { return StateOf(pilot, quest) == "IN_PROGRESS"; }, 5))
            << Quest(pilot, quest).dump();
        pilot.Wait(0.5);  // the first step's message comes a moment later
    }

    static json Quest(pilot::Pilot& pilot, const std::string& id) {
        const json quests = pilot.State("quests " + id);
        if (quests.empty()) throw pilot::PilotError("no quest " + id);
        return quests[0];
    }
    static std::string StateOf(pilot::Pilot& pilot, const std::string& id) {
        return Quest(pilot, id)["state"].get<std::string>();
    }
    static int StepOf(pilot::Pilot& pilot, const std::string& id) { return Quest(pilot, id)["step"].get<int>(); }
    /// The kind of the quest's live main step, "" when none lives.
    static std::string LiveStep(pilot::Pilot& pilot, const std::string& id) {
        const json quest = Quest(pilot, id);
        for (const json& step : quest["live"])
            if (step["additional"] == false) return step["kind"].get<std::string>();
        return "";
    }
    static int Carried(pilot::Pilot& pilot, const std::string& item) {
        return hunt::Counts(Player(pilot)["bag"])[item];
    }

    static glm::vec2 Where() { return Local().Owner().Position(); }

    /// Closes the messages that stand open by their main button, the one on top first, and returns what each
    /// said, its markup taken out, line by line. Messages opened together carry one name, so the finger goes to
    /// the place of the one that it reaches.
    static std::vector<std::vector<std::string>> CloseMessages(pilot::Pilot& pilot) {
        std::vector<std::vector<std::string>> said;
        for (int shown = 0; shown < kMostMessages; ++shown) {
            std::optional<pilot::ControlInfo> top;
            for (const pilot::ControlInfo& control : pilot.Controls())
                if (control.reachable && control.path.ends_with(kMessageButton)) top = control;
            if (!top) break;
            const std::string window = top->path.substr(0, top->path.size() - std::string("/Buttons/Main").size());
            std::vector<std::string> lines;
            for (const pilot::TextInfo& text : pilot.Texts())
                if (text.path == window + "/Text") lines = Lines(text.text);
            said.push_back(lines);
            const glm::vec2 centre = (top->rect.min + top->rect.max) / 2.0f;
            pilot.Drag(hunt::Place(centre), hunt::Place(centre), 0.05);
            pilot.Wait(0.3);
        }
        return said;
    }
    static constexpr int kMostMessages = 6;
    static constexpr const char* kMessageButton = "/InfoPopup/Window/Buttons/Main";

    /// The lines of a text as the player reads them: markup taken out, blank lines left out.
    static std::vector<std::string> Lines(const std::string& rich) {
        std::string plain;
        bool inTag = false;
        for (const char c : rich) {
            if (c == '<') inTag = true;
            if (!inTag) plain += c;
            if (c == '>') inTag = false;
        }
        std::vector<std::string> lines;
        std::istringstream in(plain);
        for (std::string line; std::getline(in, line);)
            if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
        return lines;
    }

    /// The reward popup's lines for rubles and items, as the player reads them: "฿N", then "Name(count)".
    static std::vector<std::string> Paid(int rubles, const std::vector<std::pair<std::string, int>>& items) {
        std::vector<std::string> lines{greyfen::L::Localize("MainQuest.YouGet"), "฿" + std::to_string(rubles)};
        for (const auto& [id, count] : items)
            lines.push_back(greyfen::L::Localize(greyfen::ItemDatabase::GetItemReference(id)->NameKey()) + "(" +
                            std::to_string(count) + ")");
        return lines;
    }

    /// Closes the messages that stand open and returns the reward popup's lines among them, none when none came.
    static std::vector<std::string> RewardShown(pilot::Pilot& pilot) {
        for (const std::vector<std::string>& message : CloseMessages(pilot))
            if (!message.empty() && message.front() == greyfen::L::Localize("MainQuest.YouGet")) return message;
        return {};
    }

    /// Fires the rifle back at whatever has taken the character for its target, a burst at a time, until nothing
    /// does: a hurt bandit runs, a creature falls.
    static void FireBack(pilot::Pilot& pilot) {
        const auto attacked = [&] {
            for (const json& npc : Npcs(pilot, 30))
                if (npc["dead"] == false && npc["escaping"] == false && npc["target"] == "Player") return true;
            return false;
        };
        for (double fought = 0; fought < 40; fought += 1.2) {
            if (!attacked()) return;
            PatchUp(pilot);
            Burst(pilot);
        }
        throw pilot::PilotError("an attacker stood its ground: " + Npcs(pilot, 30).dump());
    }

    /// A second of fire at whatever the hands aim at, the rifle taken up again where a save zone put it away.
    static void Burst(pilot::Pilot& pilot) {
        TakeUpTheWeaponAgain(pilot, kRifle);
        if (!pilot.FindObject("ControlCanvas/FireButton").ActiveInHierarchy()) return;  // a body to search near
        pilot.Hold("FireButton");
        pilot.Wait(1);
        pilot.Release("FireButton");
        pilot.Wait(0.2);
    }

    /// Below half its health the character puts on a bandage from the bag, as one does in a long fight; a
    /// bandage heals over some seconds, and the next is put on only after them.
    static void PatchUp(pilot::Pilot& pilot) {
        const json me = Player(pilot);
        const double now = pilot.State("time")["time"].get<double>();
        if (me["health"].get<float>() >= kPatchBelow || now < nextPatch_) return;
        const json& bag = me["bag"];
        for (std::size_t cell = 0; cell < bag.size(); ++cell) {
            if (!bag[cell].get<std::string>().starts_with("bandage ")) continue;
            nextPatch_ = now + kPatchEvery;
            pilot.Tap("InventoryButton");
            pilot.Wait(0.3);
            pilot.Tap((cell < 10 ? "Bag/Cells/Cell0" : "Bag/Cells/Cell") + std::to_string(cell));
            pilot.Wait(0.2);
            pilot.Tap("ItemTooltip/Window/Buttons/Use");
            pilot.Wait(0.3);
            pilot.Tap("PDACanvas/Device/Close");
            pilot.Wait(0.3);
            return;
        }
    }
    static constexpr float kPatchBelow = 50;
    static constexpr double kPatchEvery = 8;
    static inline double nextPatch_ = 0;

    /// Holds the place and fights the creatures of that entity name that come, a burst at whichever is within
    /// reach, until one falls, and returns its body. While none comes, the character steps a few strides toward
    /// the nearest, into its sight; where a body lies near, the hand's button offers to search it in place of
    /// firing, and the character steps back to where the fight began.
    static std::optional<json> HoldAndFight(pilot::Pilot& pilot, const std::string& entity, double timeout) {
        const glm::vec2 hold = Where();
        const std::vector<json> before = Bodies(pilot.State("npcs"), entity);
        for (double fought = 0; fought < timeout; fought += 1.2) {
            if (Bodies(pilot.State("npcs"), entity).size() > before.size()) {
                pilot.Wait(1.2);  // the last shot pushes the body back for a second
                return NewBody(pilot, entity, before);
            }
            PatchUp(pilot);
            const std::optional<json> nearest = NearestAlive(pilot, entity, kReach);
            const bool aims = pilot.FindObject("ControlCanvas/FireButton").ActiveInHierarchy() ||
                              !pilot.FindObject("Interaction/Use").ActiveInHierarchy();
            glm::vec2 to = hold;
            if (!nearest)
                if (const std::optional<json> far = NearestAlive(pilot, entity, 60)) {
                    const glm::vec2 toward = hunt::At(*far) - hold;
                    to = hold + toward * std::min(1.0f, kBait / glm::length(toward));
                }
            if (!nearest || !aims || glm::distance(Where(), hold) > kBait) {
                try {
                    pilot.WalkTo(hunt::Place(to), 4, 1);
                } catch (const pilot::PilotError&) {  // pressed by the pack: it fights from where it stands
                }
            }
            if (nearest) Burst(pilot);
        }
        return std::nullopt;
    }
    static constexpr float kReach = 14, kBait = 8;

    /// Walks up to a body, searches it by the use button and takes all that it holds.
    static void LootTheBody(pilot::Pilot& pilot, glm::vec2 body) {
        for (float reach : {0.8f, 1.2f, 1.6f}) {
            Approach(pilot, body, reach);
            pilot.Wait(0.5);  // the hand looks round for what it can use a few times a second
            pilot.Tap("Interaction/Use");
            pilot.Wait(0.5);
            if (!pilot.FindObject("Windows/Stash").ActiveInHierarchy()) continue;
            pilot.Tap("Stash/Panel/Well/Buttons/TakeAll");
            pilot.Wait(0.5);
            // A body taken empty closes by itself.
            if (pilot.FindObject("PDACanvas/Device/Close").ActiveInHierarchy()) pilot.Tap("PDACanvas/Device/Close");
            pilot.Wait(0.3);
            return;
        }
        throw pilot::PilotError("the body at " + hunt::Place(body) + " did not open");
    }

    /// Walks to the place by the way that the sector's walkers find, corner by corner, with the stick. What the
    /// way does not know of (a pylon's foot, a bush) may stop the doll on a leg: it steps aside and the way is
    /// found again from there. A way that does not reach the place fails. An armed walk goes a few strides at a
    /// time and fires back at whatever attacks on the way.
    static void WalkTheWay(pilot::Pilot& pilot, glm::vec2 to, float distance = 1, bool armed = false) {
        engine::NavSurface* ground = Scenes().FindComponent<engine::NavSurface>();
        if (!ground || !ground->Baked()) throw pilot::PilotError("the sector has no ground to find a way on");
        float side = 1;
        for (int attempt = 0; attempt < kDetours; ++attempt) {
            const engine::NavPath way = ground->FindPath(Where(), to);
            if (way.corners.empty() || glm::distance(way.corners.back(), to) > std::max(distance, 1.0f))
                throw pilot::PilotError("no way to " + hunt::Place(to));
            try {
                for (std::size_t i = 0; i < way.corners.size(); ++i) {
                    const bool last = i + 1 == way.corners.size();
                    const glm::vec2 corner = last ? to : way.corners[i];
                    const float near = last ? distance : 1.0f;  // a corner where the way bends: near is enough
                    while (glm::distance(Where(), corner) > near) {
                        const glm::vec2 from = Where();
                        const float left = glm::distance(from, corner);
                        const glm::vec2 hop = armed && left > kHop ? from + (corner - from) * (kHop / left) : corner;
                        pilot.WalkTo(hunt::Place(hop), glm::distance(from, hop) / kPace + 2,
                                     hop == corner ? near : 1.0f);
                        if (armed) FireBack(pilot);
                    }
                }
                return;
            } catch (const pilot::PilotError&) {
                if (!StepAside(pilot, to, side)) side = -side;
            }
        }
        pilot.Shot(testing::TempDir() + "story_travel_stuck.png");
        throw pilot::PilotError("the walk to " + hunt::Place(to) + " stayed stuck at " + hunt::Place(Where()));
    }
    /// Units a second that a leg is given on top of the time to walk it, the stride of an armed walk, and how
    /// often a walk may step aside.
    static constexpr float kPace = 3, kHop = 6;
    static constexpr int kDetours = 8;

    /// The warp point of the loaded sectors that leads to that scene, or none.
    static const greyfen::WarpPoint* WarpTo(const std::string& scene) {
        for (const greyfen::WarpPoint* point : Scenes().FindComponents<greyfen::WarpPoint>())
            if (point->moveToSceneName == scene && !point->Owner().GetScene().Unloading()) return point;
        return nullptr;
    }

    /// Walks up to the warp point that leads to the scene, uses it once it is ready and returns as soon as the
    /// character stands in the new sector, at the point that leads back, and the loading panel has gone: what
    /// waits there may act at once.
    static void TravelTo(pilot::Pilot& pilot, const std::string& scene) {
        const greyfen::WarpPoint* warp = WarpTo(scene);
        if (!warp) throw pilot::PilotError("no warp point to " + scene);
        const std::string from = warp->Owner().GetScene().Name();
        WalkTheWay(pilot, warp->Owner().Position(), 1.5f);
        if (!WaitFor(
                pilot, [&] { return WarpTo(scene) && WarpTo(scene)->isReady; }, greyfen::WarpPoint::kReadySeconds + 1))
            throw pilot::PilotError("the warp point to " + scene + " did not get ready");
        pilot.Wait(0.5);  // the interaction button follows the nearest target
        pilot.Tap("Interaction/Use");
        const auto arrived = [&] {
            const greyfen::WarpPoint* back = Live(scene) ? WarpTo(from) : nullptr;
            const auto* transaction = Scenes().FindComponent<greyfen::SceneTransaction>(true);
            return back && greyfen::PlayerFactory::LocalCharacter() && transaction &&
                   glm::distance(Where(), back->Owner().Position()) < 1.5f && transaction->PanelAlpha() == 0;
        };
        if (!WaitFor(pilot, arrived, 30)) throw pilot::PilotError("the warp point did not lead to " + scene);
    }

    /// Walks up to the NPC of that entity name, uses it and pages through the conversation that opens with the
    /// first answer each time, until the window closes; returns what the NPC said, page by page.
    static std::vector<std::string> TalkTo(pilot::Pilot& pilot, const std::string& entity) {
        const std::optional<json> npc = NearestAlive(pilot, entity, 1000);
        if (!npc) throw pilot::PilotError("no " + entity + " in the sector");
        WalkTheWay(pilot, hunt::At(*npc), 1.5f);
        pilot.Wait(1);  // the interaction button follows the nearest target
        pilot.Tap("Interaction/Use");
        pilot.Wait(0.5);
        std::vector<std::string> said;
        for (int page = 0; page < kMostPages; ++page) {
            const json dialogue = pilot.State("questhud")["dialogue"];
            if (dialogue.is_null() || dialogue["open"] != true) break;
            EXPECT_EQ(dialogue["npc"], entity);
            said.push_back(dialogue["text"].get<std::string>());
            pilot.Tap("Answers/First");
            pilot.Wait(0.3);
        }
        if (said.empty()) throw pilot::PilotError(entity + " opened no conversation");
        return said;
    }
    static constexpr int kMostPages = 20;
};

TEST_F(StoryTravel, TheJourneyToTheFerryFieldsEndsOnArrivalAndNettleTalksAfterIt) {
    FinishedUpTo(3);
    pilot::Pilot pilot(SmallOptions());
    Enter(pilot, 2, "Sector_13", "Sector13", "FerryFieldsPart1Quest");
    EXPECT_EQ(LiveStep(pilot, "FerryFieldsPart1Quest"), "VisitLocationQuestStep");
    const auto told = CloseMessages(pilot);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], Lines(greyfen::L::Localize("MainQuest.FerryFieldsPart1Quest.Step1.Start")));

    // Out of the camp with the rifle, round the bandits at the far crossing, through the warp point.
    LeaveTheCampToward(pilot, hunt::Place(kAroundTheCrossing[0]));
    pilot.Tap(kRifle);
    pilot.Wait(2.5);  // a weapon change takes 2 s
    for (const glm::vec2 place : kAroundTheCrossing) WalkTheWay(pilot, place, 2, true);
    TravelTo(pilot, "Sector12");

    // The journey is over where the road comes in: Nettle is the one to talk to now.
    EXPECT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, "FerryFieldsPart1Quest") == 1; }, 1));
    EXPECT_EQ(LiveStep(pilot, "FerryFieldsPart1Quest"), "TalkToNpcQuestStep");
    EXPECT_EQ(pilot.State("questhud")["mark"]["npc"], "Game/Nettle");
    const int rubles = Player(pilot)["rubles"].get<int>();
    const std::vector<std::string> said = TalkTo(pilot, "Nettle");
    EXPECT_EQ(said.front(), greyfen::L::Localize("MainQuest.FerryFieldsPart1Quest.Dialogue1Speech1Line1"));
    EXPECT_EQ(StateOf(pilot, "FerryFieldsPart1Quest"), "FINISHED");
    EXPECT_EQ(Player(pilot)["rubles"].get<int>(), rubles + 300);
    EXPECT_EQ(RewardShown(pilot), Paid(300, {}));
}

TEST_F(StoryTravel, TobinWaitsAtTheFerryHouseAfterTravelAndARestartAndIsFoundThere) {
    FinishedUpTo(4);
    const auto tobins = [](pilot::Pilot& pilot) {
        int standing = 0;
        for (const json& npc : pilot.State("npcs"))
            if (npc["entity"] == "Tobin" && npc["dead"] == false) ++standing;
        return standing;
    };
    {
        pilot::Pilot pilot(SmallOptions());
        Enter(pilot, 3, "Sector_12", "Sector12", "FerryFieldsPart2Quest");
        CloseMessages(pilot);  // the bonus: Nettle buys boar tusks
        TalkTo(pilot, "Nettle");
        const json quest = Quest(pilot, "FerryFieldsPart2Quest");
        ASSERT_EQ(quest["step"], 1) << quest.dump();
        EXPECT_EQ(LiveStep(pilot, "FerryFieldsPart2Quest"), "FindNpcQuestStep");
        EXPECT_EQ(quest["additionalInitialized"], true);
        EXPECT_TRUE(WaitFor(
            pilot, [&] { return tobins(pilot) == 1; }, 3))
            << "Tobin did not come to the ferry house";
        CloseMessages(pilot);  // where to search

        // Out of the Ferry Fields and back: Tobin waits at the ferry house again, once.
        TravelTo(pilot, "Sector13");
        EXPECT_EQ(tobins(pilot), 0);
        TravelTo(pilot, "Sector12");
        EXPECT_TRUE(WaitFor(
            pilot, [&] { return tobins(pilot) == 1; }, 3));
        pilot.Wait(2);
        EXPECT_EQ(tobins(pilot), 1);
        EXPECT_EQ(StepOf(pilot, "FerryFieldsPart2Quest"), 1);
    }

    // The game closed and started again, the character played from its card: the search goes on where it was,
    // with Nettle's bonus still open.
    pilot::Pilot pilot(SmallOptions());
    pilot.Wait(1);
    pilot.Tap("Card0");
    ASSERT_TRUE(WaitFor(
        pilot, [] { return Live("Sector12") && greyfen::PlayerFactory::LocalCharacter(); }, 60));
    pilot.Wait(4);
    const json quest = Quest(pilot, "FerryFieldsPart2Quest");
    EXPECT_EQ(quest["state"], "IN_PROGRESS");
    EXPECT_EQ(quest["step"], 1);
    EXPECT_EQ(LiveStep(pilot, "FerryFieldsPart2Quest"), "FindNpcQuestStep");
    EXPECT_EQ(quest["additionalInitialized"], true);
    ASSERT_EQ(quest["live"].size(), 2u) << quest.dump();
    EXPECT_TRUE(WaitFor(
        pilot, [&] { return tobins(pilot) == 1; }, 3));
    CloseMessages(pilot);  // the bonus and the search, told again

    // South-east to the ferry landing, rifle in hand, until Tobin comes into view.
    LeaveTheCampToward(pilot, hunt::Place(kToTheFerry[0]));
    pilot.Tap(kRifle);
    pilot.Wait(2.5);
    for (const glm::vec2 place : kToTheFerry) {
        if (StepOf(pilot, "FerryFieldsPart2Quest") == 2) break;
        WalkTheWay(pilot, place, 2, true);
    }
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, "FerryFieldsPart2Quest") == 2; }, 4))
        << Quest(pilot, "FerryFieldsPart2Quest").dump() << " " << pilot.State("npcs 30").dump();
    EXPECT_EQ(LiveStep(pilot, "FerryFieldsPart2Quest"), "TalkToNpcQuestStep");
    EXPECT_EQ(tobins(pilot), 1);
}

TEST_F(StoryTravel, TheGuidesTripToTheListeningPinesEndsOnArrivalAndMarrowTalksAfterIt) {
    FinishedUpTo(5);
    pilot::Pilot pilot(SmallOptions());
    Enter(pilot, 4, "Sector_13", "Sector13", "ListeningPinesPart1Quest");
    CloseMessages(pilot);
    std::ostringstream answer;
    pilot.Execute("prepare rubles=3500", answer);  // what the guide asks for the Pines

    // The camp's guide, for his price.
    const std::optional<json> guide = NearestAlive(pilot, "Npc.Guide", 30);
    ASSERT_TRUE(guide);
    WalkTheWay(pilot, hunt::At(*guide), 1.5f);
    pilot.Wait(1);
    pilot.Tap("Interaction/Use");
    pilot.Wait(0.5);
    pilot.Tap("Buttons/Sector_6");
    pilot.Wait(0.2);
    pilot.Tap("Menu/Window/Pay");
    ASSERT_TRUE(WaitFor(
        pilot, [] { return Live("Sector6") && greyfen::PlayerFactory::LocalCharacter(); }, 30));
    pilot.Wait(4);

    // He leaves the character in the laboratory camp: the journey is over, and the doctor talks.
    EXPECT_EQ(Player(pilot)["rubles"].get<int>(), 500);
    EXPECT_EQ(StepOf(pilot, "ListeningPinesPart1Quest"), 1);
    EXPECT_EQ(LiveStep(pilot, "ListeningPinesPart1Quest"), "TalkToNpcQuestStep");
    TalkTo(pilot, "DoctorMarrow");
    EXPECT_EQ(StateOf(pilot, "ListeningPinesPart1Quest"), "FINISHED");
    EXPECT_EQ(RewardShown(pilot), Paid(400, {}));
}

TEST_F(StoryTravel, AtTheFallenDishAHoundIsKilledAndMarrowTakesTheTails) {
    FinishedUpTo(6);
    pilot::Pilot pilot(SmallOptions());
    Enter(pilot, 4, "Sector_6", "Sector6", "ListeningPinesPart2Quest");
    CloseMessages(pilot);  // the bonus: two hound tails
    TalkTo(pilot, "DoctorMarrow");
    ASSERT_EQ(StepOf(pilot, "ListeningPinesPart2Quest"), 1);
    EXPECT_EQ(LiveStep(pilot, "ListeningPinesPart2Quest"), "VisitLocationQuestStep");

    // East through the station to the fallen dish, rifle in hand.
    LeaveTheCampToward(pilot, hunt::Place(kToTheDish[0]));
    pilot.Tap(kRifle);
    pilot.Wait(2.5);
    for (const glm::vec2 place : kToTheDish) WalkTheWay(pilot, place, 2, true);
    ASSERT_EQ(StepOf(pilot, "ListeningPinesPart2Quest"), 2) << Quest(pilot, "ListeningPinesPart2Quest").dump();
    EXPECT_EQ(LiveStep(pilot, "ListeningPinesPart2Quest"), "KillNpcQuestStep");

    // Hounds of the field until two tails are in the bag: the first that falls is the kill; the rest of the pack
    // is fought off before the bodies are searched. One that fell where nobody can stand is left.
    std::vector<glm::vec2> searched;
    for (int round = 0; round < 6 && Carried(pilot, "hound_tail") < 2; ++round) {
        const std::optional<json> body = HoldAndFight(pilot, "Hound", 60);
        ASSERT_TRUE(body) << Npcs(pilot, 40).dump();
        if (round == 0) {
            EXPECT_EQ(StepOf(pilot, "ListeningPinesPart2Quest"), 3);
            EXPECT_EQ(LiveStep(pilot, "ListeningPinesPart2Quest"), "TalkToNpcQuestStep");
        }
        FireBack(pilot);
        for (const json& hound : Bodies(Npcs(pilot, 20), "Hound")) {
            if (Carried(pilot, "hound_tail") >= 2) break;
            const glm::vec2 at = hunt::At(hound);
            const bool done = std::any_of(searched.begin(), searched.end(),
                                          [&](glm::vec2 old) { return glm::distance(old, at) < 0.5f; });
            if (done) continue;
            searched.push_back(at);
            try {
                LootTheBody(pilot, at);
            } catch (const pilot::PilotError&) {  // in an anomaly, under a dish
            }
        }
    }
    const int tails = Carried(pilot, "hound_tail");
    ASSERT_GE(tails, 2);

    // Back to the doctor, who takes two tails at the end of the report and pays the bonus with the rest.
    const int rubles = Player(pilot)["rubles"].get<int>();
    for (auto place = std::rbegin(kToTheDish) + 1; place != std::rend(kToTheDish); ++place)
        WalkTheWay(pilot, *place, 2, true);
    TalkTo(pilot, "DoctorMarrow");
    EXPECT_EQ(StateOf(pilot, "ListeningPinesPart2Quest"), "FINISHED");
    EXPECT_EQ(Carried(pilot, "hound_tail"), tails - 2);
    EXPECT_EQ(Player(pilot)["rubles"].get<int>(), rubles + 800 + 400);
    EXPECT_EQ(Carried(pilot, "rad_binder"), 1);
    EXPECT_EQ(Carried(pilot, "iodine_tabs"), 1);
    EXPECT_EQ(RewardShown(pilot), Paid(1200, {{"rad_binder", 1}, {"iodine_tabs", 1}}));
}

TEST_F(StoryTravel, BackAtTheCampTheShelterIsFoundAndItsRewardClaimedFromTheQuestWindow) {
    FinishedUpTo(7);
    pilot::Pilot pilot(SmallOptions());
    Enter(pilot, 4, "Sector_12", "Sector12", "NewHomePart1Quest");
    EXPECT_EQ(LiveStep(pilot, "NewHomePart1Quest"), "TalkToNpcQuestStep");
    CloseMessages(pilot);

    // Upriver to the Reed Flats; at once the rifle, and round the bandits at the warp point the other way.
    TravelTo(pilot, "Sector13");
    pilot.Tap(kRifle);
    pilot.Wait(2.5);
    for (auto place = std::rbegin(kAroundTheCrossing); place != std::rend(kAroundTheCrossing); ++place)
        WalkTheWay(pilot, *place, 2, true);

    // Harrow by the fire, then the shelter's hatch.
    TalkTo(pilot, "Harrow");
    ASSERT_EQ(StepOf(pilot, "NewHomePart1Quest"), 1);
    EXPECT_EQ(LiveStep(pilot, "NewHomePart1Quest"), "VisitLocationQuestStep");
    CloseMessages(pilot);
    WalkTheWay(pilot, kShelterHatch, 1);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StepOf(pilot, "NewHomePart1Quest") == 2; }, 2));
    EXPECT_EQ(LiveStep(pilot, "NewHomePart1Quest"), "ClaimRewardQuestStep");
    CloseMessages(pilot);  // where the reward is claimed

    // The quest window shows the claim button; it pays, and the popup lists exactly what came.
    const json before = Player(pilot);
    pilot.Tap("InventoryButton");
    pilot.Wait(0.3);
    pilot.Tap("Tabs/Quests");
    pilot.Wait(0.3);
    ASSERT_EQ(pilot.State("questhud")["panel"]["claim"], true);
    pilot.Tap("QuestMainPanel/Claim");
    pilot.Wait(0.5);
    EXPECT_EQ(StateOf(pilot, "NewHomePart1Quest"), "FINISHED");
    const json after = Player(pilot);
    EXPECT_EQ(after["rubles"].get<int>(), before["rubles"].get<int>() + 1000);
    std::map<std::string, int> gained = hunt::Counts(after["bag"]);
    for (const auto& [item, count] : hunt::Counts(before["bag"])) gained[item] -= count;
    std::erase_if(gained, [](const auto& entry) { return entry.second == 0; });
    EXPECT_EQ(gained, (std::map<std::string, int>{{"tool_roll", 1}}));
    EXPECT_EQ(RewardShown(pilot), Paid(1000, {{"tool_roll", 1}}));
    EXPECT_EQ(pilot.State("questhud")["panel"]["claim"], false);
}

}  // namespace
