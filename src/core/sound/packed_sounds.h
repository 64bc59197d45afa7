#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetStore;
}  // namespace engine

namespace greyfen {

/// The sounds packed with the game, by name: the file name without extension of every Ogg or WAV file under
/// the content's "sounds" folder. Only these names can be played, so a name from elsewhere never becomes a
/// path of its own.
class PackedSounds {
public:
    /// Lists the store's sounds. When two files share a name the first in path order is kept and the rest
    /// are told in Duplicates().
    explicit PackedSounds(const engine::AssetStore& assets);
    PackedSounds() = default;

    /// The clip's asset path without extension ("sounds/game/Coins"), or nothing for an unknown name.
    std::optional<std::string> Find(std::string_view name) const;
    std::size_t Count() const { return byName_.size(); }
    /// Files whose name an earlier file already has.
    const std::vector<std::string>& Duplicates() const { return duplicates_; }

private:
    std::map<std::string, std::string, std::less<>> byName_;
    std::vector<std::string> duplicates_;
};

}  // namespace greyfen
