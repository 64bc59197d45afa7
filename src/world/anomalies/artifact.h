#pragma once

namespace greyfen {

/// The artifact that an anomaly hides and the detector game captures.
class Artifact;

}  // namespace greyfen
