// An artifact run in the first sector, as a player makes it: the anomaly east of the camp hurts whoever walks
// into it; the detector from the kit scans it, the capture game is won by the panel's stick and the artifact is
// in the bag, also after the game is started again. Another scan loses its artifact, and a capture runs the
// detector's charge out. Two players of a room who scan one anomaly together do not both take its artifact.
#include "bag_and_gun.h"
#include "capture_game.h"
#include "coop.h"

#include "pilot/pilot_anomalies.h"
#include "pilot/showcase/enter_sector.h"

#include "engine/scene/scene_object.h"
#include "inventory/quick_panel/quick_list_element.h"
#include "model/items/detector.h"
#include "model/stats/requirement.h"
#include "player/combat/active_tool.h"
#include "player/stats/player_stats.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace {

using capture_game::PushTowardTheArtifact;

constexpr const char* kName = "Ilse";

class ArtifactRunAnomalies : public bag_and_gun::Camp {
protected:
    /// A new stalker out of the camp's east gate, beyond its save zone, with the kit's detector in hands.
    void Enter(pilot::Pilot& pilot) {
        pilot::EnterSector(pilot, pilot::StalkerRecord(pilot, kName, {1, 1, 1, 1}));
        ASSERT_TRUE(WaitFor(
            pilot, [] { return Local().IsInSaveZone; }, 5))
            << "the camp is a save zone";
        WalkOutOfTheCamp(pilot);
        ASSERT_FALSE(Local().IsInSaveZone);
        for (const char* element : {"Main0", "Main1", "Additive0", "Additive1", "Detector"}) {
            const std::string path = std::string("QuickPanels/Weapons/") + element;
            const auto* quick = pilot.FindObject(path).GetComponent<greyfen::QuickListElement>();
            if (quick && quick->connectedSlot &&
                std::dynamic_pointer_cast<greyfen::Detector>(quick->connectedSlot->GetItem())) {
                pilot.Tap(path + "/Button");
                break;
            }
        }
        pilot.Wait(1);
        ASSERT_NE(Detector(), nullptr) << "the kit's detector is in hands";
    }

    static std::shared_ptr<greyfen::Detector> Detector() {
        const greyfen::ActiveTool* hands = greyfen::ActiveTool::Singleton();
        return hands ? std::dynamic_pointer_cast<greyfen::Detector>(hands->GetItem()) : nullptr;
    }

    /// The anomaly nearest to the player that is still untouched (or still holds its artifact), waiting for one.
    static nlohmann::json Anomaly(pilot::Pilot& pilot, bool withArtifact = false) {
        nlohmann::json chosen;
        WaitFor(
            pilot,
            [&] {
                for (const auto& anomaly : pilot.State("anomalies")) {
                    if (anomaly["kind"] != "Chemical" || anomaly["captured"].get<bool>()) continue;
                    if (withArtifact != anomaly["found"].get<bool>()) continue;
                    chosen = anomaly;
                    return true;
                }
                return false;
            },
            40);
        if (chosen.is_null()) throw pilot::PilotError("no anomaly in reach");
        return chosen;
    }
    static glm::vec2 At(const nlohmann::json& anomaly) {
        return {anomaly["position"][0].get<float>(), anomaly["position"][1].get<float>()};
    }
    /// The anomaly that stands where the given one stood (anomalies of one kind share their names).
    static nlohmann::json Find(pilot::Pilot& pilot, const nlohmann::json& which) {
        for (const auto& anomaly : pilot.State("anomalies"))
            if (glm::distance(At(anomaly), At(which)) < 0.01f) return anomaly;
        throw pilot::PilotError("the anomaly is gone: " + which.dump());
    }

    /// Out of the camp's east gate, where its save zone ends.
    static void WalkOutOfTheCamp(pilot::Pilot& pilot) {
        if (Local().Owner().Position().x >= 136) return;
        pilot.WalkTo("126,-78", 15, 0.8f);
        pilot.WalkTo("140,-78", 15, 0.8f);
    }

    /// Beside the anomaly, outside its attack zone.
    static void WalkBeside(pilot::Pilot& pilot, glm::vec2 anomaly) {
        WalkOutOfTheCamp(pilot);
        pilot.WalkTo(std::to_string(anomaly.x - 2.3f) + "," + std::to_string(anomaly.y), 15, 0.25f);
        pilot.Wait(0.5);
    }

    /// Steers the ring onto the circling artifact with the panel's stick until the game ends.
    static void PlayTheCaptureGame(pilot::Pilot& pilot, double timeout) {
        for (double played = 0; played < timeout; played += 0.1) {
            const nlohmann::json game = pilot.State("detector");
            if (!game["shown"].get<bool>()) break;
            const glm::vec2 push = PushTowardTheArtifact(game);
            pilot.Stick(push.x, push.y, 0);
            pilot.Wait(0.1);
        }
        pilot.ReleaseStick();
    }

    static bool ShowsText(pilot::Pilot& pilot, std::string_view part) {
        for (const auto& text : pilot.Texts())
            if (text.text.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ArtifactRunAnomalies, AnAnomalyHurtsItsArtifactIsCapturedByTheStickAndKeptAfterARestart) {
    std::string artifact;
    {
        pilot::Pilot pilot(Options());
        Enter(pilot);
        const nlohmann::json anomaly = Anomaly(pilot);
        const glm::vec2 at = At(anomaly);
        WalkBeside(pilot, at);
        ASSERT_FALSE(Local().IsInAnomalyRange);

        // Into the anomaly and out again: the first hit falls at once.
        const float health = Local().Stats()->Health()->CurrentValue();
        pilot.WalkTo(std::to_string(at.x) + "," + std::to_string(at.y), 10, 0.4f);
        pilot.Wait(0.3);
        EXPECT_LT(Local().Stats()->Health()->CurrentValue(), health);
        WalkBeside(pilot, at);
        EXPECT_FALSE(Local().IsInAnomalyRange);

        // The scan costs 15 charge and finds the artifact, which shows over the anomaly.
        const int charge = Detector()->Charge;
        pilot::PreparedScan(pilot, false);
        pilot.Wait(3.3);
        const nlohmann::json found = Find(pilot, anomaly);
        ASSERT_TRUE(found["found"].get<bool>());
        artifact = found["artifact"];
        EXPECT_EQ(found["icon"], artifact);
        EXPECT_TRUE(found["artifactShown"].get<bool>());
        EXPECT_EQ(Detector()->Charge, charge - 15);

        // The second scan opens the capture game, and the anomaly pulses while it runs.
        pilot.Tap("Interaction/Use");
        pilot.Wait(3.3);
        nlohmann::json game = pilot.State("detector");
        ASSERT_TRUE(game["shown"].get<bool>());
        EXPECT_EQ(game["motorSpeed"], 25.0f) << "a common artifact, a detector of power 1";
        EXPECT_TRUE(Find(pilot, anomaly)["pulsing"].get<bool>());
        pilot.Shot(dataDir_ / "capture.png");

        const int exp = Local().Stats()->Exp();
        PlayTheCaptureGame(pilot, 60);
        game = pilot.State("detector");
        EXPECT_FALSE(game["shown"].get<bool>());
        const nlohmann::json emptied = Find(pilot, anomaly);
        EXPECT_TRUE(emptied["captured"].get<bool>());
        EXPECT_FALSE(emptied["pulsing"].get<bool>());
        EXPECT_EQ(emptied["icon"], "empty");
        EXPECT_GE(Local().Stats()->Exp(), exp + 60);
        const auto bag = Everything();
        EXPECT_NE(std::find(bag.begin(), bag.end(), artifact + " x1"), bag.end());
        CloseTheGame(pilot);
    }
    pilot::Pilot pilot(Options());
    pilot.Wait(1);
    pilot.Tap("Card0");
    ASSERT_TRUE(WaitFor(
        pilot, [] { return greyfen::PlayerFactory::LocalCharacter() != nullptr; }, 60));
    pilot.Wait(2);
    const auto bag = Everything();
    EXPECT_NE(std::find(bag.begin(), bag.end(), artifact + " x1"), bag.end()) << "the artifact was saved";
}

TEST_F(ArtifactRunAnomalies, AScanLosesAnArtifactAndACaptureRunsTheChargeOut) {
    pilot::Pilot pilot(Options());
    Enter(pilot);
    const nlohmann::json first = Anomaly(pilot);
    WalkBeside(pilot, At(first));
    pilot::PreparedScan(pilot, true);  // the scan loses the artifact
    pilot.Wait(3.3);
    const nlohmann::json lost = Find(pilot, first);
    EXPECT_TRUE(lost["captured"].get<bool>());
    EXPECT_FALSE(lost["found"].get<bool>());
    EXPECT_EQ(lost["icon"], "empty");
    EXPECT_TRUE(ShowsText(pilot, "The artifact is gone"));

    // The field's second anomaly stands apart from the first; its artifact is found and the capture begins with
    // little charge left.
    const nlohmann::json second = Anomaly(pilot);
    ASSERT_GT(glm::distance(At(second), At(first)), 0.01f);
    WalkBeside(pilot, At(second));
    pilot::PreparedScan(pilot, false);
    pilot.Wait(3.3);
    ASSERT_TRUE(Find(pilot, second)["found"].get<bool>());
    Detector()->Charge = 4;
    pilot.Tap("Interaction/Use");
    pilot.Wait(3.3);
    ASSERT_TRUE(pilot.State("detector")["shown"].get<bool>());
    EXPECT_TRUE(pilot.State("detector")["lowCharge"].get<bool>());
    PlayTheCaptureGame(pilot, 30);
    EXPECT_FALSE(pilot.State("detector")["shown"].get<bool>());
    EXPECT_LE(Detector()->Charge, 0);
    EXPECT_EQ(Detector()->Battery(), nullptr) << "the spent battery is gone";
    const nlohmann::json kept = Find(pilot, second);
    EXPECT_FALSE(kept["captured"].get<bool>()) << "the anomaly keeps its artifact";
    EXPECT_TRUE(kept["found"].get<bool>());
    EXPECT_FALSE(kept["pulsing"].get<bool>());
}

/// Two players of a room in the first sector, out of the camp's east gate with the kit's detectors in hands.
class ArtifactRunAnomaliesRoom : public coop::Crew {
protected:
    static glm::vec2 At(const coop::json& anomaly) {
        return {anomaly["position"][0].get<float>(), anomaly["position"][1].get<float>()};
    }
    /// The nearest chemical anomaly that the member sees as the room's, untouched.
    coop::json RoomAnomaly(std::size_t member) {
        coop::json chosen;
        crew_.WaitUntil(
            member, "anomalies",
            [&](const coop::json& anomalies) {
                for (const auto& anomaly : anomalies)
                    if (anomaly["kind"] == "Chemical" && anomaly["view"].get<std::int64_t>() != 0 &&
                        !anomaly["captured"].get<bool>() && !anomaly["found"].get<bool>()) {
                        chosen = anomaly;
                        return true;
                    }
                return false;
            },
            40);
        return chosen;
    }
    /// The member's copy of the anomaly with that network view.
    coop::json Copy(std::size_t member, std::int64_t view) {
        for (const auto& anomaly : crew_.State(member, "anomalies"))
            if (anomaly["view"].get<std::int64_t>() == view) return anomaly;
        throw pilot::CrewError(crew_.Name(member) + " sees no anomaly of view " + std::to_string(view));
    }
    bool Holds(std::size_t member, const std::string& item) {
        const coop::json player = crew_.State(member, "player");
        for (const auto& cell : player["bag"])
            if (cell == item + " x1") return true;
        return false;
    }
    /// Steers the member's ring onto the artifact with the panel's stick until its game ends.
    /// A member whose game never opened (the other won the race to the anomaly) leaves the stick alone.
    void PlayTheCaptureGame(std::size_t member, double timeout) {
        bool steered = false;
        for (double played = 0; played < timeout; played += 0.1) {
            const coop::json game = crew_.State(member, "detector");
            if (!game["shown"].get<bool>()) break;
            const glm::vec2 push = PushTowardTheArtifact(game);
            Do(member, "stick " + std::to_string(push.x) + " " + std::to_string(push.y) + " 0");
            steered = true;
            crew_.Step(0.1);
        }
        if (steered) Do(member, "stick release");
    }
};

TEST_F(ArtifactRunAnomaliesRoom, TwoPlayersWhoScanOneAnomalyTogetherDoNotBothTakeItsArtifact) {
    const std::size_t host = Player("Host", 701), guest = Player("Guest", 702);
    GoOnlineByTab(host, false);
    GoOnlineByTab(guest, true);
    crew_.Step(7);  // the joiner's wait before it is placed beside the master
    for (std::size_t member : {host, guest}) {
        Do(member, "walk 126,-78 15 0.8");
        Do(member, "walk 140,-78 15 0.8");
        Do(member, "tap QuickPanels/Weapons/Additive1/Button");  // the kit's detector
    }
    crew_.Step(2);  // it takes a moment to come into the hands
    const coop::json anomaly = RoomAnomaly(host);
    const std::int64_t view = anomaly["view"].get<std::int64_t>();
    const glm::vec2 at = At(anomaly);
    for (std::size_t member : {host, guest}) {
        RoomAnomaly(member);  // the master's room object reaches the guest too
        // One on each side, out of its attack zone.
        const float side = member == host ? -2.3f : 2.3f;
        Do(member, "walk " + std::to_string(at.x + side) + "," + std::to_string(at.y) + " 15 0.3");
    }

    // The host's scan finds the artifact, for both.
    Do(host, "scan find");
    crew_.Step(3.5);
    ASSERT_TRUE(Copy(host, view)["found"].get<bool>());
    const std::string artifact = Copy(host, view)["artifact"];
    crew_.WaitUntil(
        guest, "anomalies", [&](const coop::json&) { return Copy(guest, view)["artifact"] == artifact; }, coop::kSoon);

    // Both scan it again at once. The first game to open holds the anomaly for the room, so the other scan
    // most likely stops; the one who has a game plays it to the end (the host, if both have one).
    Do(host, "tap Interaction/Use");
    Do(guest, "tap Interaction/Use");
    crew_.Step(3.5);
    const bool hostPlays = crew_.State(host, "detector")["shown"].get<bool>();
    const std::size_t winner = hostPlays ? host : guest, other = hostPlays ? guest : host;
    ASSERT_TRUE(crew_.State(winner, "detector")["shown"].get<bool>()) << "one of the two plays";
    PlayTheCaptureGame(winner, 60);
    crew_.Step(1);
    EXPECT_TRUE(Holds(winner, artifact)) << crew_.Name(winner) << " took it";
    crew_.WaitUntil(
        other, "anomalies", [&](const coop::json&) { return Copy(other, view)["captured"].get<bool>(); }, coop::kSoon);
    // Whatever the other's own scan opened ends without it: the anomaly is empty for the room.
    PlayTheCaptureGame(other, 15);
    crew_.Step(1);
    EXPECT_FALSE(Holds(other, artifact)) << "only one of the two has the artifact";
    EXPECT_FALSE(crew_.State(other, "detector")["shown"].get<bool>());
    EXPECT_FALSE(Copy(host, view)["beingCaptured"].get<bool>());
    EXPECT_FALSE(Copy(guest, view)["beingCaptured"].get<bool>());
    EXPECT_TRUE(CrashLines().empty()) << ::testing::PrintToString(CrashLines());
}

TEST_F(ArtifactRunAnomaliesRoom, AnAnomalyIsFreeAgainWhenItsCapturerLeavesTheRoom) {
    const std::size_t host = Player("Host", 711), guest = Player("Guest", 712);
    GoOnlineByTab(host, false);
    GoOnlineByTab(guest, true);
    crew_.Step(7);
    for (std::size_t member : {host, guest}) {
        Do(member, "walk 126,-78 15 0.8");
        Do(member, "walk 140,-78 15 0.8");
    }
    Do(guest, "tap QuickPanels/Weapons/Additive1/Button");
    crew_.Step(2);
    const coop::json anomaly = RoomAnomaly(guest);
    const std::int64_t view = anomaly["view"].get<std::int64_t>();
    Do(guest, "walk " + std::to_string(At(anomaly).x - 2.3f) + "," + std::to_string(At(anomaly).y) + " 15 0.3");
    Do(guest, "scan find");
    crew_.Step(3.5);
    Do(guest, "tap Interaction/Use");
    crew_.Step(3.5);
    ASSERT_TRUE(crew_.State(guest, "detector")["shown"].get<bool>());
    crew_.WaitUntil(
        host, "anomalies", [&](const coop::json&) { return Copy(host, view)["beingCaptured"].get<bool>(); },
        coop::kSoon);

    // The guest goes in the middle of its game: nobody else would ever end it.
    Do(guest, "online leave");
    crew_.WaitUntil(
        host, "anomalies", [&](const coop::json&) { return !Copy(host, view)["beingCaptured"].get<bool>(); },
        coop::kSoon);
    EXPECT_FALSE(Copy(host, view)["pulsing"].get<bool>());
    EXPECT_TRUE(Copy(host, view)["found"].get<bool>()) << "its artifact waits for the next player";
}

}  // namespace
