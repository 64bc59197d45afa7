#pragma once

#include <filesystem>
#include <optional>

namespace bench {

/// How much the game's resident memory grows over 100 sector changes of seeded random play (the soak run's
/// player, travelling most of the time), in percent of what it held after a first round of 10 changes, which
/// fills the caches that a long session keeps. Nothing when the run did not make so many changes.
std::optional<double> SoakRssGrowthPercent(const std::filesystem::path& pilotProgram,
                                           const std::filesystem::path& contentDir);

}  // namespace bench
