#include "world/anomalies/detector_controller.h"

#include "core/events/global_events.h"
#include "engine/scene/scene_object.h"

namespace greyfen {

void DetectorController::SetArtifact(Artifact* artifact, AnomalyBase* anomalyBase) {
    artifact_ = artifact;
    anomaly_ = anomalyBase;
}

void DetectorController::StopArtifactCapturing() {
    progress = 0;
    artifact_ = nullptr;
    anomaly_ = nullptr;
    GlobalEvents::SendOnDetectorGameEnded();
    Owner().SetActive(false);
}

}  // namespace greyfen
