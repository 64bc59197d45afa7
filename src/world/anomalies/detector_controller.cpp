/*
 * Plays the capture game, in which the player steers a ring over a swinging artifact until a
 * progress value reaches 100. SetArtifact has to come before the object is enabled, because
 * OnEnable reads the anomaly and artifact it stored. From then on each physics step pushes the
 * ring, raises or drains the progress by the ring's isCapturing flag, and spends the detector's
 * charge. A win, a loss and a stop all end in Hide, and OnDisable does the cleaning up.
 */
#include "world/anomalies/detector_controller.h"

#include "core/events/global_events.h"
#include "core/helpers/rounding.h"
#include "core/log/game_log.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "core/text/number_text.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/services/clock.h"
#include "engine/services/injection.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/artifact.h"
#include "model/items/detector.h"
#include "player/combat/active_tool.h"
#include "player/perks/perk_controller.h"
#include "player/stats/player_stats.h"
#include "world/anomalies/anomaly_base.h"

#include <string_view>

namespace greyfen {
namespace {

template <class E>
std::string_view NameOf(E value) {
    for (const auto& [entry, name] : engine::EnumNames<E>::values)
        if (entry == value) return name;
    // A value without an entry gives an empty name, which callers then put into their texts as it
    // is.
    return {};
}

// A text that is not set, or is gone, is skipped, so a panel may do without some of them.
void Write(const engine::Ref<engine::UiText>& text, std::string value) {
    if (engine::UiText* shown = text.Get()) shown->SetText(std::move(value));
}

bool Online() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

}  // namespace

// --- The ring --------------------------------------------------------------------------------------------------

void TargetZone::FixedUpdate() {
    // The ring covers the artifact and never pushes it: their circles do not collide, in whichever world.
    if (passThrough_) return;
    engine::SceneObject* body = artifact.Get();
    // Returning before the flag is set means the next step tries again, until the artifact has a
    // circle that is in a physics world.
    if (!body) return;
    auto* theirs = body->GetComponent<engine::CircleCollider>();
    if (!theirs || !theirs->World()) return;
    // Trigger circles are left out, because capturing is told by the trigger calls below. Only
    // circles of the same world can be paired.
    for (engine::CircleCollider* mine : Owner().GetComponents<engine::CircleCollider>())
        if (!mine->IsTrigger() && mine->World() == theirs->World()) theirs->World()->IgnoreCollision(*mine, *theirs);
    passThrough_ = true;
}

void TargetZone::OnDisable() {
    // Cleared so that the pair is set up afresh the next time the ring is enabled.
    passThrough_ = false;
    isCapturing = false;
    if (engine::SceneObject* outline = captureOutline.Get()) outline->SetActive(false);
}

void TargetZone::OnTriggerEnter(engine::Collider& other) {
    // A collider without a rigidbody neither starts nor ends a capture.
    if (!other.AttachedRigidbody()) return;
    isCapturing = true;
    if (engine::SceneObject* outline = captureOutline.Get()) outline->SetActive(true);
    SoundManager::PlaySound("Capture");
}

void TargetZone::OnTriggerExit(engine::Collider& other) {
    // The flag check keeps the error sound away when OnDisable has already ended the capture.
    if (!other.AttachedRigidbody() || !isCapturing) return;
    isCapturing = false;
    if (engine::SceneObject* outline = captureOutline.Get()) outline->SetActive(false);
    SoundManager::PlaySound("Error");
}

// Copies the object's local position to its UI rect late in the frame, after the moves that Update
// made.
void CapturePiece::LateUpdate() {
    if (engine::UiRect* rect = Owner().GetComponent<engine::UiRect>()) rect->SetPosition(Owner().LocalPosition());
}

// --- The game --------------------------------------------------------------------------------------------------

void DetectorController::Describe(engine::Schema<DetectorController>& schema) {
    schema.Optional("inventorySystemController", &DetectorController::inventorySystemController);
    schema.Optional("artifactSprMain", &DetectorController::artifactSprMain);
    schema.Optional("hingeJoint", &DetectorController::hingeJoint);
    schema.Optional("stickPad", &DetectorController::stickPad);
    schema.Optional("forceSpeed", &DetectorController::forceSpeed);
    schema.Optional("targetZone", &DetectorController::targetZone);
    schema.Optional("targetZoneRb", &DetectorController::targetZoneRb);
    schema.Optional("processSlider", &DetectorController::processSlider);
    schema.Optional("processText", &DetectorController::processText);
    schema.Optional("detectorNameText", &DetectorController::detectorNameText);
    schema.Optional("chargeValue", &DetectorController::chargeValue);
    schema.Optional("anomalyTypeText", &DetectorController::anomalyTypeText);
    schema.Optional("anomalyDamageText", &DetectorController::anomalyDamageText);
    schema.Optional("lowChargeEffect", &DetectorController::lowChargeEffect);
    schema.Optional("healthBar", &DetectorController::healthBar);
    schema.Optional("healthBarAside", &DetectorController::healthBarAside);
    schema.Action("ChangeBattery", &DetectorController::ChangeBattery);
    schema.Action("StopArtifactCapturing", &DetectorController::StopArtifactCapturing);
}

void DetectorController::Inject(engine::Container& container) {
    // A controller that is already set wins over the container's.
    if (!inventorySystemController) Init(container.TryResolve<InventorySystemController>());
}

void DetectorController::Init(InventorySystemController* controller) {
    // A null controller leaves the present one in place.
    if (controller) inventorySystemController = controller;
}

void DetectorController::SetArtifact(Artifact* found, AnomalyBase* anomalyBase) {
    currentAnomaly = anomalyBase;
    // The anomaly holds the artifact; keep it alive for the game even if the anomaly goes.
    artifact = anomalyBase && anomalyBase->artifact.get() == found ? anomalyBase->artifact : nullptr;
    // Without an anomaly the type name and the damage text of the previous game stay.
    if (!anomalyBase) return;
    // Kept as text because UpdateInfoText appends it to "Anomaly.Type." to form the localization
    // key.
    anomalyType = std::string(NameOf(anomalyBase->DamageType));
    Write(anomalyDamageText, L::Localize("DescWords.Damage") + ": " + NumberText(anomalyBase->damage));
}

void DetectorController::UpdateInfoText(Detector*, AnomalyBase* anomaly, Artifact*) {
    currentAnomaly = anomaly;
    Write(anomalyTypeText, L::Localize("DescWords.Type") + ": " + L::Localize("Anomaly.Type." + anomalyType));
}

AnomalyBase* DetectorController::CurrentAnomaly() const { return currentAnomaly.Get(); }

// The slider holds the true value while there is one; progress_ stands in once it is missing, so
// the game also runs without a slider.
float DetectorController::Progress() const {
    const engine::Slider* slider = processSlider.Get();
    return slider ? slider->Value() : progress_;
}

void DetectorController::SetProgress(float value) {
    if (engine::Slider* slider = processSlider.Get()) {
        slider->SetValue(value);
        // Read back rather than copied from the argument, so that progress_ matches whatever the
        // slider accepted.
        progress_ = slider->Value();
    } else {
        // Only the lower end is held here. A value above 100 is fine, as the win test is "at least
        // 100".
        progress_ = value < 0 ? 0 : value;
    }
}

void DetectorController::OnEnable() {
    ActiveTool* tool = ActiveTool::Singleton();
    if (auto inHands = tool ? std::dynamic_pointer_cast<Detector>(tool->GetItem()) : nullptr) {
        detector = inHands;
        Write(detectorNameText, L::Localize(inHands->NameKey()));
        if (engine::HingeJoint* hinge = hingeJoint.Get()) {
            const AnomalyBase* anomaly = currentAnomaly.Get();
            // More detector power means a slower swing: an artifact speed of 100 gives 50 at power
            // 2 and 33 at power 3, the fraction being cut off. Zero power gives 0 instead of a
            // division by zero.
            const int speed = anomaly && inHands->Power != 0 ? anomaly->artifactSpeed / inHands->Power : 0;
            engine::HingeMotor motor = hinge->Motor();
            motor.speed = static_cast<float>(speed);
            // The motor was copied out above, so the new speed counts only once it is set back.
            hinge->SetMotor(motor);
            hinge->SetUseMotor(true);
        }
    }
    if (engine::UiRect* bar = healthBar.Get()) {
        // The home position is noted before the bar moves, since OnDisable puts it back from here.
        healthBarHome_ = bar->Position();
        bar->SetPosition(healthBarAside);
        healthBarAside_ = true;
    }
    const PerkController* perks = PerkController::Instance();
    // Points of progress per second: from 0 to 100 takes 5 s of unbroken capturing with the perk
    // and 10 s without.
    speedCapturing = perks && perks->HasProgrammerPerk ? 20 : 10;
    if (engine::UiImage* icon = artifactSprMain.Get()) icon->SetSprite(artifact ? artifact->Icon() : nullptr);
    UpdateInfoText(detector.get(), currentAnomaly.Get(), artifact.get());
}

void DetectorController::OnDisable() {
    // The game ends here whichever way it ended: this client's anomaly is free again for the room.
    if (AnomalyBase* anomaly = currentAnomaly.Get()) anomaly->DeactivateArtifact();
    // Moved back only if OnEnable moved it; otherwise the stored home would mean nothing.
    if (engine::UiRect* bar = healthBar.Get(); bar && healthBarAside_) bar->SetPosition(healthBarHome_);
    healthBarAside_ = false;
}

void DetectorController::FixedUpdate() {
    if (engine::Rigidbody* ring = targetZoneRb.Get()) {
        if (const engine::Joystick* stick = stickPad.Get())
            ring->AddForce(stick->Direction() * stick->Range() * forceSpeed);
    }
    const TargetZone* ring = targetZone.Get();
    constexpr float step = engine::Time::fixedDeltaTime;
    if (ring && ring->isCapturing) {
        // Each step in which the rounded progress stands on a multiple of 20 costs one charge and
        // plays the sound. At 19.6 it rounds to 20 and costs one; at 21 it costs nothing.
        // Lingering around such a mark therefore drains the battery faster.
        if (RoundToEvenInt(Progress()) % 20 == 0) {
            SoundManager::PlaySound("Capture");
            if (detector) detector->Charge -= 1;
        }
        SetProgress(Progress() + static_cast<float>(speedCapturing) * step);
    } else {
        // Off the artifact the progress runs back by time, not by step count, just as it climbs.
        SetProgress(Progress() - kDrainPerSecond * step);
    }
    Write(processText, std::to_string(RoundToEvenInt(Progress())) + "%");
    // Tested before the charge, so a game filled with the very last charge is still won.
    if (Progress() >= 100) {
        Captured();
        return;
    }
    // No detector counts as an empty one and ends the game.
    const int charge = detector ? detector->Charge : 0;
    Write(chargeValue, std::to_string(charge) + "%");
    if (charge <= 0) {
        DropSpentBattery();
        StopArtifactCapturing();
        // The game object has been switched off by now, so the warning below is left alone.
        return;
    }
    if (engine::SceneObject* warning = lowChargeEffect.Get()) {
        const bool low = charge < kLowCharge;
        // Switched only on a change, not at every step.
        if (warning->ActiveSelf() != low) warning->SetActive(low);
    }
}

void DetectorController::Captured() {
    // Reset on every way out, so that the next game starts from 0.
    SetProgress(0);
    AnomalyBase* anomaly = currentAnomaly.Get();
    if (!anomaly || anomaly->IsArtifactCaptured) {
        // Someone else of the room took it first.
        GameLog::RegNewLog("<color=red>" + L::Localize("JEvents.ScanningLose"));
        StopArtifactCapturing();
        return;
    }
    InventorySystemController* controller = inventorySystemController.Get();
    // The bag is reached through the controller; if either is missing, the capture ends as if
    // there were no room.
    CharacterInventory* bag = controller ? controller->characterInventory.Get() : nullptr;
    if (!artifact || !bag || !bag->AddItem(artifact)) {
        // No room for it: the artifact stays in the anomaly for another try.
        GameLog::RegNewLog("<color=red>" + L::Localize("JEvents.NoRoomForArtifact"));
        StopArtifactCapturing();
        return;
    }
    // From here the artifact is in the bag. The anomaly is marked only after that, so a failed
    // AddItem leaves it uncaptured.
    GlobalEvents::SendOnDetectorGameEnded();
    // Set here directly, ahead of the call that tells the room, so this client's own check in
    // Captured already sees it.
    anomaly->SetIsArtifactCaptured(true);
    if (Online() && anomaly->networkView)
        anomaly->networkView->Call("SyncCaptured", engine::protocol::CallTarget::all);
    else
        anomaly->SyncCaptured();
    // Cleared before Hide, because OnDisable would otherwise call DeactivateArtifact on an anomaly
    // that has just been captured.
    currentAnomaly = nullptr;
    if (PlayerStats* stats = PlayerStats::Instance()) stats->AddExp(kCaptureExp);
    // Listeners get the artifact while this controller still holds it.
    OnAnomalyCaptured.Raise(artifact.get());
    // The step that filled the game may have taken the last charge: that battery is spent as in any step.
    const int charge = detector ? detector->Charge : 0;
    Write(chargeValue, std::to_string(charge) + "%");
    if (detector && charge <= 0) DropSpentBattery();
    Hide();
}

// Takes the battery out of the detector in the player's hands at this moment; with another tool
// there, or none, nothing happens.
void DetectorController::DropSpentBattery() {
    ActiveTool* tool = ActiveTool::Singleton();
    if (auto inHands = tool ? std::dynamic_pointer_cast<Detector>(tool->GetItem()) : nullptr)
        inHands->SetBattery(nullptr);
}

// Ends the game without a capture. It serves the losing branches as well as the action of the same
// name.
void DetectorController::StopArtifactCapturing() {
    SetProgress(0);
    GlobalEvents::SendOnDetectorGameEnded();
    Hide();
}

void DetectorController::Hide() {
    // The check makes a second call harmless when the object is already off.
    if (Owner().ActiveSelf()) Owner().SetActive(false);
}

void DetectorController::ChangeBattery() {
    // A full detector is left as it is, so no reload is spent on it.
    if (detector && detector->Charge < 100) detector->Reload();
}

}  // namespace greyfen
