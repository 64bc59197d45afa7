#pragma once

#include <filesystem>
#include <optional>

namespace bench {

/// The load of the first sector for a character just created in the menu, in milliseconds: from the frame in
/// which the game scene starts loading (the loading panel has faded in) to the one in which the sector on top
/// of it is live, frames run back to back, so that the fades and the waits after the load are not counted.
/// The processor draws at 1280 x 720. The median of 3 loads, each in a fresh game; nothing when a load fails.
std::optional<double> SectorLoadMs(const std::filesystem::path& contentDir);

/// The resident memory of the game, in megabytes, with the game scene and the first sector loaded and the
/// character standing in the camp: the pilot program as a child, drawing with the processor at 1280 x 720.
/// Nothing when it does not get there.
std::optional<double> SectorResidentMb(const std::filesystem::path& pilotProgram,
                                       const std::filesystem::path& contentDir);

}  // namespace bench
