#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetStore;
}  // namespace engine

namespace greyfen {

/// The sounds and music tracks packed with the game, by name: the file name without extension of every Ogg or
/// WAV file under the content's "sounds" folder. A file that lies in a folder named as the music folder
/// ("music", letters compared without case) is a track; every other file is a sound. Sounds are looked up
/// among sounds and tracks among tracks, and only these names can be played, so a name from elsewhere never
/// becomes a path of its own.
class PackedSounds {
public:
    static constexpr std::string_view kMusicFolder = "Music";

    /// Lists the store's sounds and tracks. When two files of one kind share a name the first in path order is
    /// kept and the rest are told in Duplicates().
    explicit PackedSounds(const engine::AssetStore& assets, std::string_view musicFolder = kMusicFolder);
    PackedSounds() = default;

    /// The store's sounds and tracks for a music folder, listed at the first asking and then shared until the
    /// store forgets its assets (every sound manager of a run asks for the same).
    static std::shared_ptr<const PackedSounds> Of(engine::AssetStore& assets,
                                                  std::string_view musicFolder = kMusicFolder);

    /// The sound's asset path without extension ("sounds/game/Coins"), or nothing for a name no sound has.
    std::optional<std::string> Find(std::string_view name) const;
    /// The track's asset path without extension ("sounds/game/music/MenuTheme"), or nothing.
    std::optional<std::string> FindTrack(std::string_view name) const;
    std::size_t Count() const { return sounds_.size() + tracks_.size(); }
    /// Files whose name an earlier file of the same kind already has.
    const std::vector<std::string>& Duplicates() const { return duplicates_; }

private:
    using ByName = std::map<std::string, std::string, std::less<>>;
    static std::optional<std::string> FindIn(const ByName& names, std::string_view name);

    ByName sounds_;
    ByName tracks_;
    std::vector<std::string> duplicates_;
};

}  // namespace greyfen
