#pragma once

#include <filesystem>

namespace greyfen {

/// The built content that belongs to a game program in `programFolder`: the folder `content` beside it (a build
/// tree), else the one that an installation puts under its data folder (PREFIX/share/greyfen/content beside
/// PREFIX/bin), else `content` in the working folder.
std::filesystem::path ContentFolderOf(const std::filesystem::path& programFolder);

/// The folder of the running program, or an empty path when the system does not tell it.
std::filesystem::path ProgramFolder();

}  // namespace greyfen
