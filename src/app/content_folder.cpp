#include "app/content_folder.h"

#include <system_error>

// The installed content's place relative to the installed program; the build sets it from its install folders.
#ifndef GREYFEN_INSTALLED_CONTENT
#define GREYFEN_INSTALLED_CONTENT "../share/greyfen/content"
#endif

namespace greyfen {

std::filesystem::path ContentFolderOf(const std::filesystem::path& programFolder) {
    namespace fs = std::filesystem;
    if (!programFolder.empty()) {
        std::error_code error;
        for (const fs::path& candidate : {programFolder / "content", programFolder / GREYFEN_INSTALLED_CONTENT})
            if (fs::is_directory(candidate, error)) return candidate.lexically_normal();
    }
    return "content";
}

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace greyfen
