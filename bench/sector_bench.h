#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bench {

/// The camp's sector, which a new character enters.
inline constexpr std::string_view kFirstSector = "Sector13";

/// The load of a sector, in milliseconds: the first one for a character just created in the menu, another one
/// for a stored character that stands in it: from the frame in
/// which the game scene starts loading (the loading panel has faded in) to the one in which the sector on top
/// of it is live, frames run back to back, so that the fades and the waits after the load are not counted.
/// The processor draws at 1280 x 720. The median of `loads` loads, each in a fresh game; nothing when a load fails.
std::optional<double> SectorLoadMs(const std::filesystem::path& contentDir, const std::string& sector, int loads = 3);

/// The resident memory of the game, in megabytes, with the game scene and the sector loaded and the character
/// standing in it: the pilot program as a child, drawing with the processor at 1280 x 720.
/// Nothing when it does not get there.
std::optional<double> SectorResidentMb(const std::filesystem::path& pilotProgram,
                                       const std::filesystem::path& contentDir, const std::string& sector);

}  // namespace bench
