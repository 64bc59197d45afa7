/*
 * Enters the component classes of the anomaly world in the engine's registry, each under a string
 * equal to its class name. Chemical, electric and gravitational anomalies have a class of their
 * own here, while fire and frost have none. The ring and the piece of the capture game are entered
 * beside their controller.
 */
#include "world/anomalies/anomaly_components.h"

#include "engine/net/remote_call.h"
#include "engine/scene/schema.h"
#include "world/anomalies/anomaly_attack_zone.h"
#include "world/anomalies/anomaly_base.h"
#include "world/anomalies/anomaly_factory.h"
#include "world/anomalies/anomaly_spawn_zone.h"
#include "world/anomalies/artefact.h"
#include "world/anomalies/detector_controller.h"

namespace greyfen {

void RegisterAnomalyComponents(engine::ComponentRegistry& registry) {
    registry.Register<AnomalyBase>("AnomalyBase");
    registry.Register<ChemicalAnomaly>("ChemicalAnomaly");
    registry.Register<ElectricAnomaly>("ElectricAnomaly");
    registry.Register<GravitationalAnomaly>("GravitationalAnomaly");
    registry.Register<AnomalyAttackZone>("AnomalyAttackZone");
    registry.Register<Artefact>("Artefact");
    registry.Register<AnomalySpawnZone>("AnomalySpawnZone");
    registry.Register<AnomalyFactory>("AnomalyFactory");
    registry.Register<DetectorController>("DetectorController");
    registry.Register<TargetZone>("TargetZone");
    registry.Register<CapturePiece>("CapturePiece");
}

}  // namespace greyfen
