/*
 * Sorts the store's audio files into two name-to-path maps, one for sounds and one for tracks, and
 * answers lookups from them. The constructor fills both maps; Of hands out a shared constant
 * instance for a music folder, made by a loader registered with the store. Lookups only read, and
 * give back a path without extension that the store can load.
 */
#include "core/sound/packed_sounds.h"

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cctype>

namespace greyfen {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// Whether a folder of the path, between the sound folder and the file name, is the music folder.
bool InMusicFolder(std::string_view path, std::string_view musicFolder) {
    std::size_t start = 0;
    // The first part of the path is skipped by start > 0, and the file name has no slash after it,
    // so neither is compared. "sounds/game/music/MenuTheme.ogg" tests "game", then "music", which
    // matches "Music".
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', start)) {
        if (start > 0 && SameLetters(path.substr(start, slash - start), musicFolder)) return true;
        start = slash + 1;
    }
    return false;
}

}  // namespace

PackedSounds::PackedSounds(const engine::AssetStore& assets, std::string_view musicFolder) {
    // One walk of the folder for both kinds of file.
    std::vector<std::string> files = assets.ListRecursive(engine::kSoundFolder);
    std::erase_if(files, [](const std::string& file) { return !file.ends_with(".ogg") && !file.ends_with(".wav"); });
    // Order decides which file wins a name: "a/Coins.ogg" sorts before "a/Coins.wav", so emplace
    // refuses the second and it goes to the duplicates.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const auto dot = file.rfind('.');
        const auto slash = file.rfind('/');
        const std::string path = file.substr(0, dot);
        const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
        // A file called just ".ogg" leaves no name to look up.
        if (name.empty()) continue;
        ByName& kind = InMusicFolder(file, musicFolder) ? tracks_ : sounds_;
        if (!kind.emplace(name, path).second) duplicates_.push_back(file);
    }
}

std::shared_ptr<const PackedSounds> PackedSounds::Of(engine::AssetStore& assets, std::string_view musicFolder) {
    // Kept among the store's assets, by the music folder's name.
    if (!assets.HasLoader<PackedSounds>())
        assets.SetLoader<PackedSounds>([](std::string_view folder, engine::AssetStore& store) {
            return std::make_shared<const PackedSounds>(store, folder);
        });
    return assets.Get<PackedSounds>(musicFolder);
}

std::optional<std::string> PackedSounds::Find(std::string_view name) const { return FindIn(sounds_, name); }

std::optional<std::string> PackedSounds::FindTrack(std::string_view name) const { return FindIn(tracks_, name); }

std::optional<std::string> PackedSounds::FindIn(const ByName& names, std::string_view name) {
    // The map's transparent comparison takes the string_view without building a string.
    auto found = names.find(name);
    if (found == names.end()) return std::nullopt;
    return found->second;
}

}  // namespace greyfen
