#pragma once

#include "engine/physics/contact_listeners.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine {
class Container;
class HingeJoint;
class Joystick;
class Rigidbody;
class SceneObject;
class Slider;
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

namespace greyfen {

class AnomalyBase;
class Artifact;
class Detector;
class InventorySystemController;

/// The ring of the capture game: it is capturing while a body overlaps its trigger. It never collides with
/// the artifact's body, which it only covers.
class TargetZone final : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<TargetZone>& schema) {
        schema.Optional("artifact", &TargetZone::artifact);
        schema.Optional("captureOutline", &TargetZone::captureOutline);
    }

    /// The artifact's body.
    engine::Ref<engine::SceneObject> artifact;
    /// Shown while capturing.
    engine::Ref<engine::SceneObject> captureOutline;
    bool isCapturing = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnEnable() override { passThrough_ = false; }
    void FixedUpdate() override;
    void OnDisable() override;

private:
    bool passThrough_ = false;
};

/// Mirrors a body of a panel's small physics world onto its interface rectangle, so that what the simulation
/// moves is drawn where it is.
class CapturePiece final : public engine::Component {
public:
    static void Describe(engine::Schema<CapturePiece>&) {}

protected:
    void LateUpdate() override;
};

/// The detector's capture game: the found artifact circles on a motor-driven hinge at a speed set by its
/// rarity and the detector's power, and the player pushes the ring after it with the panel's stick. On target
/// the progress fills, off it drains; each step on a multiple of 20 costs the detector 1 charge. At 100 the
/// artifact goes into the bag and the anomaly is emptied for the room; an empty detector ends the game without
/// it. It advances in the fixed physics steps.
class DetectorController final : public engine::Component {
public:
    static void Describe(engine::Schema<DetectorController>& schema);

    engine::Ref<InventorySystemController> inventorySystemController;
    std::shared_ptr<Artifact> artifact;
    /// Shows the artifact's icon on the moving body.
    engine::Ref<engine::UiImage> artifactSprMain;
    engine::Ref<engine::HingeJoint> hingeJoint;
    /// The on-screen stick; its push in canvas units drives the ring.
    engine::Ref<engine::Joystick> stickPad;
    /// Force per canvas unit of the stick's push.
    float forceSpeed = 1;
    engine::Ref<TargetZone> targetZone;
    engine::Ref<engine::Rigidbody> targetZoneRb;
    engine::Ref<engine::Slider> processSlider;
    engine::Ref<engine::UiText> processText, detectorNameText, chargeValue, anomalyTypeText, anomalyDamageText;
    /// Shown while the charge is below kLowCharge.
    engine::Ref<engine::SceneObject> lowChargeEffect;
    std::shared_ptr<Detector> detector;
    /// The name of the anomaly's damage kind.
    std::string anomalyType;
    /// Progress per second on target.
    int speedCapturing = 10;
    engine::Ref<AnomalyBase> currentAnomaly;
    /// A piece of the heads-up display moved aside while the game is shown, and where it goes.
    engine::Ref<engine::UiRect> healthBar;
    glm::vec2 healthBarAside{19, -118};

    /// Raised with each artifact that this client captures, once it is in the bag and the experience given:
    /// what counts captures for quests listens here.
    static inline engine::Event<Artifact*> OnAnomalyCaptured;

    static constexpr float kDrainPerSecond = 40;
    static constexpr int kLowCharge = 30;
    static constexpr int kCaptureExp = 60;

    void Init(InventorySystemController* controller);
    /// Binds the artifact and the anomaly that holds it and shows the anomaly's damage; called just before
    /// the panel is shown.
    void SetArtifact(Artifact* found, AnomalyBase* anomalyBase);
    void UpdateInfoText(Detector* inHands, AnomalyBase* anomaly, Artifact* found);
    /// Ends the game without the artifact: the progress goes back to 0, the end is announced and the panel
    /// hides.
    void StopArtifactCapturing();
    /// Reloads the detector unless its charge is full.
    void ChangeBattery();
    static glm::vec2 Direction(glm::vec2 a, glm::vec2 b) { return a - b; }

    float Progress() const;
    AnomalyBase* CurrentAnomaly() const;

protected:
    void Inject(engine::Container& container) override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void Captured();
    /// The detector in hands gives up a battery that is spent.
    void DropSpentBattery();
    void SetProgress(float value);
    void Hide();

    float progress_ = 0;  ///< without a slider
    glm::vec2 healthBarHome_{0, 0};
    bool healthBarAside_ = false;
};

}  // namespace greyfen
