#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace greyfen {

/// Loads each sector of the locations, headless, and walks its navigation surface from the spawn (the save zone,
/// or the arrival point of a sector without one) to every warp point, stash, trader, guide and world or anomaly
/// zone: one fault for each that cannot be walked to, and for a sector whose ground does not bake.
std::vector<std::string> CheckSectorWays(const std::filesystem::path& contentDir);

}  // namespace greyfen
