#pragma once

#include <filesystem>
#include <optional>

namespace bench {

/// From the start of the game's process to its first drawn frame of the menu, with the processor drawing, in
/// milliseconds: the median of `starts` starts of the pilot program, which runs the real game without a window.
/// Nothing when the program does not answer.
std::optional<double> StartToMenuMs(const std::filesystem::path& pilotProgram, const std::filesystem::path& contentDir,
                                    int starts = 5);

}  // namespace bench
