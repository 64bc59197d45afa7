#pragma once

#include "engine/services/random.h"

namespace engine {

/// The source of what a scene brings forth on its own while it runs (the anomalies of a sector). It is kept
/// apart from the shared and the dressing sources, so that neither a seeded run's fights nor a scene's dressing
/// go otherwise for it, and Random::SeedRun seeds it with them: each launch draws other places, a seeded run
/// the same ones.
Random& SpawningRandom();

/// The source of the scene's passing show (birds crossing the sky and the like), apart from every other one, so
/// that what is drawn only for the look changes nothing a run does; Random::SeedRun seeds it with them.
Random& SceneryRandom();

}  // namespace engine
