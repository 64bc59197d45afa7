// The "anomalies" and "detector" queries: every anomaly of the loaded scenes with its state, and the detector's
// capture game with its pieces and texts.
#include "pilot/pilot_anomalies.h"
#include "pilot/pilot.h"

#include "pilot/command_line.h"

#include "app/game.h"
#include "engine/animation/animator.h"
#include "engine/net/network_view.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "engine/ui/ui_text.h"
#include "model/items/artifact.h"
#include "model/items/detector.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/spawn/player_factory.h"
#include "world/anomalies/anomaly_base.h"
#include "world/anomalies/detector_controller.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdint>

namespace pilot {
namespace {

// Reports anomalies and the detector's capture game as JSON, and starts a scan whose chance is
// settled beforehand. AddAnomalyQueries registers two handlers that look through the game's loaded
// scenes at the moment a query is answered, so they hold no state between calls. The small helpers
// turn an absent sprite, text or component into an empty string or a zero, which keeps the keys of
// an answer the same whatever is missing. PreparedScan goes the other way and acts on the game: it
// searches for a seed, then taps the interaction button with it.
std::string SpriteName(const std::shared_ptr<const engine::Sprite>& sprite) { return sprite ? sprite->name : ""; }

std::string TextOf(const engine::Ref<engine::UiText>& text) { return text ? text->Text() : ""; }

// Distance is measured from the given point. The renderer, animator and network view may be
// missing: the view is then 0, and artifactShown and pulsing are false.
nlohmann::json AnomalyState(const greyfen::AnomalyBase& anomaly, glm::vec2 from) {
    const glm::vec2 at = anomaly.Owner().Position();
    const engine::SpriteRenderer* shown = anomaly.artifactSprite.Get();
    const engine::Animator* animator = anomaly.animator.Get();
    const engine::NetworkView* view = anomaly.networkView.Get();
    // Stays empty when the value has no entry in the enum's name table.
    std::string kind;
    for (const auto& [value, name] : engine::EnumNames<greyfen::AnomalyType>::values)
        if (value == anomaly.AnomalyType) kind = name;
    // For artifactShown a sprite alone is not enough: its object must also be active in the
    // hierarchy, so a sprite left on a hidden object reports false.
    return {{"path", anomaly.Owner().Path()},
            {"name", anomaly.Owner().Name()},
            {"kind", kind},
            {"position", {at.x, at.y}},
            {"distance", glm::distance(at, from)},
            {"level", anomaly.Level},
            {"view", view ? view->ViewId() : 0},
            {"found", anomaly.isArtifactFound},
            {"captured", anomaly.IsArtifactCaptured},
            {"beingCaptured", anomaly.isCapturedByAnotherPlayer},
            {"capturingHere", anomaly.IsCapturingHere()},
            {"scanning", anomaly.IsScanning()},
            {"artifact", anomaly.artifact ? anomaly.artifact->ID() : ""},
            {"speed", anomaly.artifactSpeed},
            {"icon", SpriteName(anomaly.InteractIcon())},
            {"artifactShown", shown && shown->Owner().ActiveInHierarchy() && shown->GetSprite() != nullptr},
            {"pulsing", animator && animator->GetBool("IsPulsing")}};
}

// The first scene that holds a controller wins, in the order of the scene manager; null when none
// does.
greyfen::DetectorController* FindGame(Pilot& pilot) {
    engine::SceneManager& scenes = pilot.GetGame().GetEngine().Scenes();
    for (std::size_t s = 0; s < scenes.SceneCount(); ++s)
        if (auto* game = scenes.SceneAt(s).FindComponent<greyfen::DetectorController>(true)) return game;
    return nullptr;
}

// The position is relative to the parent object. A missing component gives (0, 0), the same as one
// that stands at the parent's origin.
glm::vec2 LocalOf(const engine::Component* component) {
    return component ? component->Owner().LocalPosition() : glm::vec2(0, 0);
}

}  // namespace

void PreparedScan(Pilot& pilot, bool lose) {
    // The scan draws the loss from the source it was started under, for its whole life.
    static engine::Random chance;
    // Tries seeds from 1 upward until the first draw falls on the wanted side of 30. To lose, a
    // first draw of 57 makes the comparison false and the seed is passed over, while a draw of 12
    // makes it true and the seed is kept; to find, it is the other way round.
    for (std::uint64_t seed = 1;; ++seed) {
        engine::Random probe(seed);
        if ((probe.Range(0, 100) < 30) != lose) continue;
        // The probe has already spent its first draw, so the lasting source is seeded afresh and
        // will give that same draw to whoever asks first.
        chance.Seed(seed);
        break;
    }
    pilot.Tap("Interaction/Use", chance);
}

void PreparedScan(Pilot& pilot, const CommandLine& command) {
    const std::string& outcome = command.Word(0, "find or lose");
    // Without this check a misspelt word such as "loose" would compare unequal to "lose" and
    // quietly run as a find.
    if (outcome != "find" && outcome != "lose") throw PilotError("scan: find or lose, not " + outcome);
    PreparedScan(pilot, outcome == "lose");
}

void Pilot::AddAnomalyQueries() {
    // "anomalies": every anomaly, nearest to the local character first.
    AddQuery("anomalies", [](Pilot& pilot, const std::string&) {
        const greyfen::Character* local = greyfen::PlayerFactory::LocalCharacter();
        // With no local character the distances are measured from the world's origin.
        const glm::vec2 from = local ? local->Owner().Position() : glm::vec2(0, 0);
        std::vector<nlohmann::json> found;
        engine::SceneManager& scenes = pilot.GetGame().GetEngine().Scenes();
        for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
            engine::Scene& scene = scenes.SceneAt(s);
            // Scenes on their way out, and below them objects being destroyed, are left out of the
            // answer.
            if (scene.Unloading()) continue;
            for (greyfen::AnomalyBase* anomaly : scene.FindComponents<greyfen::AnomalyBase>(true))
                if (anomaly && !anomaly->Owner().Destroying()) found.push_back(AnomalyState(*anomaly, from));
        }
        // Sorts on the distance already stored in the JSON. Anomalies at equal distances come in
        // no particular order.
        std::sort(found.begin(), found.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
            return a["distance"].get<float>() < b["distance"].get<float>();
        });
        // Parentheses matter here: braces could wrap the list in a second array. An empty list
        // gives an empty array, not null.
        return nlohmann::json(found);
    });
    // "detector": the capture game: whether it is shown, its progress, the detector's charge and battery, where
    // the ring and the artifact stand in the field (its own frame, in canvas units), and its texts.
    AddQuery("detector", [](Pilot& pilot, const std::string&) -> nlohmann::json {
        greyfen::DetectorController* game = FindGame(pilot);
        // The answer is JSON null when no scene holds the controller. The lambda states its return
        // type so that this return and the braced one below both convert to JSON.
        if (!game) return nullptr;
        const greyfen::ActiveTool* hands = greyfen::ActiveTool::Singleton();
        // The item in the hands is read apart from the controller's own detector, so "held" and
        // "charge" can describe different things.
        const auto held = hands ? hands->GetItem() : nullptr;
        const greyfen::Detector* detector = game->detector.get();
        const glm::vec2 ring = LocalOf(game->targetZoneRb.Get());
        const glm::vec2 artifact = LocalOf(game->hingeJoint.Get());
        const engine::HingeJoint* hinge = game->hingeJoint.Get();
        const greyfen::AnomalyBase* anomaly = game->CurrentAnomaly();
        const engine::SceneObject* warning = game->lowChargeEffect.Get();
        // A charge of 0 stands both for an empty detector and for none at all, and the battery is
        // "" with no detector or with no battery in it.
        return {{"shown", game->Owner().ActiveInHierarchy()},
                {"held", held ? held->ID() : ""},
                {"progress", game->Progress()},
                {"capturing", game->targetZone && game->targetZone->isCapturing},
                {"charge", detector ? detector->Charge : 0},
                {"battery", detector && detector->Battery() ? detector->Battery()->ID() : ""},
                {"ring", {ring.x, ring.y}},
                {"artifact", {artifact.x, artifact.y}},
                {"motorSpeed", hinge ? hinge->Motor().speed : 0.0f},
                {"speedCapturing", game->speedCapturing},
                {"anomaly", anomaly ? anomaly->Owner().Path() : ""},
                {"lowCharge", warning && warning->ActiveInHierarchy()},
                {"texts",
                 {{"progress", TextOf(game->processText)},
                  {"charge", TextOf(game->chargeValue)},
                  {"detector", TextOf(game->detectorNameText)},
                  {"type", TextOf(game->anomalyTypeText)},
                  {"damage", TextOf(game->anomalyDamageText)}}}};
    });
}

}  // namespace pilot
