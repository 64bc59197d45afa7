#pragma once
// A game killed rather than closed: what its end would still write never reaches the disk.
#include "pilot/pilot.h"

#include <filesystem>
#include <memory>

namespace playthrough {

/// Ends the game as a kill would at this moment: the saves folder is kept as it stands, and whatever the game's
/// end would write into it (the quit's saves, windows closing) is thrown away with the game.
inline void KillTheGame(std::unique_ptr<pilot::Pilot>& pilot, const std::filesystem::path& dataDir) {
    const std::filesystem::path kept = dataDir.string() + "-as-killed";
    std::filesystem::remove_all(kept);
    std::filesystem::copy(dataDir, kept, std::filesystem::copy_options::recursive);
    pilot.reset();
    std::filesystem::remove_all(dataDir);
    std::filesystem::rename(kept, dataDir);
}

}  // namespace playthrough
