#pragma once

#include <filesystem>

namespace bench {

/// One full save of the player's stats (every write that it makes) of a character with a full bag and six
/// weapons with their icons, in milliseconds: the median of 40.
double FullSaveMs(const std::filesystem::path& contentDir);

}  // namespace bench
