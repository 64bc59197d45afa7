#pragma once

namespace greyfen {

/// Base of every anomaly: the zone that hides an artifact and starts the detector game.
class AnomalyBase;

}  // namespace greyfen
