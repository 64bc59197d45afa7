// An artifact run in the first sector, as a player makes it: the anomaly east of the camp hurts whoever walks
// into it; the detector from the kit scans it, the capture game is won by the panel's stick and the artifact is
// in the bag, also after the game is started again. Another scan loses its artifact, and a capture runs the
// detector's charge out.
#include "bag_and_gun.h"

#include "pilot/showcase/enter_sector.h"

#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "inventory/quick_panel/quick_list_element.h"
#include "model/items/detector.h"
#include "model/stats/requirement.h"
#include "player/combat/active_tool.h"
#include "player/stats/player_stats.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace {

constexpr const char* kName = "Ilse";

class ArtifactRunAnomalies : public bag_and_gun::Camp {
protected:
    /// A new stalker in the camp with the kit's detector in hands.
    void Enter(pilot::Pilot& pilot) {
        pilot::EnterSector(pilot, pilot::StalkerRecord(pilot, kName, {1, 1, 1, 1}));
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

    /// Out of the camp's east gate, then beside the anomaly, outside its attack zone.
    static void WalkBeside(pilot::Pilot& pilot, glm::vec2 anomaly) {
        if (Local().Owner().Position().x < 136) {
            pilot.WalkTo("126,-78", 15, 0.8f);
            pilot.WalkTo("140,-78", 15, 0.8f);
        }
        pilot.WalkTo(std::to_string(anomaly.x - 2.3f) + "," + std::to_string(anomaly.y), 15, 0.25f);
        pilot.Wait(0.5);
    }

    /// The interaction button, with the scan's chance prepared: the roll of the scan decides whether the
    /// artifact is lost.
    void Use(pilot::Pilot& pilot, bool lose) {
        for (std::uint64_t seed = 1;; ++seed) {
            engine::Random probe(seed);
            if ((probe.Range(0, 100) < 30) != lose) continue;
            chance_.Seed(seed);
            break;
        }
        engine::Random::Scope prepared(chance_);
        pilot.Tap("Interaction/Use");
    }

    /// Steers the ring onto the circling artifact with the panel's stick until the game ends.
    static void PlayTheCaptureGame(pilot::Pilot& pilot, double timeout) {
        for (double played = 0; played < timeout; played += 0.1) {
            const nlohmann::json game = pilot.State("detector");
            if (!game["shown"].get<bool>()) break;
            const glm::vec2 ring{game["ring"][0].get<float>(), game["ring"][1].get<float>()};
            const glm::vec2 artifact{game["artifact"][0].get<float>(), game["artifact"][1].get<float>()};
            const glm::vec2 toward = artifact - ring;
            const float distance = glm::length(toward);
            const glm::vec2 push =
                distance > 1 ? toward / distance * std::clamp(distance / 120, 0.25f, 1.0f) : glm::vec2(0);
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

    engine::Random chance_;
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
        Use(pilot, false);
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
    Use(pilot, true);
    pilot.Wait(3.3);
    const nlohmann::json lost = Find(pilot, first);
    EXPECT_TRUE(lost["captured"].get<bool>());
    EXPECT_FALSE(lost["found"].get<bool>());
    EXPECT_EQ(lost["icon"], "empty");
    EXPECT_TRUE(ShowsText(pilot, "The artifact is gone"));

    // The zone's second anomaly comes 20 s after the first; its artifact is found and the capture begins with
    // little charge left.
    const nlohmann::json second = Anomaly(pilot);
    ASSERT_GT(glm::distance(At(second), At(first)), 0.01f);
    WalkBeside(pilot, At(second));
    Use(pilot, false);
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

}  // namespace
