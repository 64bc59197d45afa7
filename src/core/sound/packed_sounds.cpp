#include "core/sound/packed_sounds.h"

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_clip.h"

#include <algorithm>

namespace greyfen {

PackedSounds::PackedSounds(const engine::AssetStore& assets) {
    std::vector<std::string> files;
    for (const char* extension : {".ogg", ".wav"}) {
        auto found = assets.ListRecursive(engine::kSoundFolder, extension);
        files.insert(files.end(), found.begin(), found.end());
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    for (const auto& file : files) {
        const auto dot = file.rfind('.');
        const auto slash = file.rfind('/');
        const std::string path = file.substr(0, dot);
        const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
        if (name.empty()) continue;
        if (!byName_.emplace(name, path).second) duplicates_.push_back(file);
    }
}

std::optional<std::string> PackedSounds::Find(std::string_view name) const {
    auto found = byName_.find(name);
    if (found == byName_.end()) return std::nullopt;
    return found->second;
}

}  // namespace greyfen
