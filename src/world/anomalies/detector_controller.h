#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class AnomalyBase;
class Artifact;

/// The detector's capture game: the panel in which the player catches an anomaly's artifact.
class DetectorController : public engine::Component {
public:
    static void Describe(engine::Schema<DetectorController>&) {}

    /// The artifact to catch and the anomaly that holds it; valid while the game runs.
    void SetArtifact(Artifact* artifact, AnomalyBase* anomalyBase);
    /// Ends the game: the progress goes back to 0, the end of the game is announced and the panel hides.
    void StopArtifactCapturing();

    float Progress() const { return progress; }
    Artifact* CurrentArtifact() const { return artifact_; }
    AnomalyBase* CurrentAnomaly() const { return anomaly_; }

protected:
    float progress = 0;

private:
    Artifact* artifact_ = nullptr;
    AnomalyBase* anomaly_ = nullptr;
};

}  // namespace greyfen
