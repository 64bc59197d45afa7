#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pilot {
class Pilot;
}

namespace greyfen {
class NPC;
class SpawnZone;
}  // namespace greyfen

namespace bench {

/// The sector of the fight figures.
inline constexpr const char* kFightSector = "Sector13";

/// What the NPCs of a fight are doing at one moment.
struct FightTally {
    int made = 0;       ///< NPCs of the fight that exist
    int awake = 0;      ///< of them, switched on by the view rules (component enabled and `IsEnabled`)
    int alive = 0;      ///< of them, not dead
    int targeting = 0;  ///< of the living, those whose enemy observer has a current target
    /// Health taken from them so far, summed over the looks at it (regeneration not counted back).
    double healthLost = 0;
    /// How often each sound clip has been started since the game began, by its name.
    std::map<std::string, std::uint64_t> sounds;
};

/// A fight staged by the sector's own spawn zones around the local character of a pilot standing in the
/// sector: three of the zones are taken over and moved into the character's view, one filled with the
/// mutants whose templates exist, two with faction bots of two factions hostile to each other and to the
/// mutants, a third of the NPCs each, and each asked for one batch. Offline the factory makes them at once;
/// online, on the master client, after its wait. The live-NPC registry switches them on by the view.
class Fight {
public:
    /// Throws std::runtime_error when the sector has too few zones or no template of a kind exists.
    Fight(pilot::Pilot& pilot, const std::string& sector, int npcs);

    /// A look at the fight's NPCs; also adds the health they lost since the last look.
    FightTally Look();
    /// Fills the local character's health, so that the fight goes on around it.
    static void HealPlayer();
    /// What the fight holds, for the log: templates and factions by group.
    const std::string& Description() const { return description_; }

private:
    struct Group {
        greyfen::SpawnZone* zone = nullptr;
        int count = 0;
    };

    std::vector<greyfen::NPC*> Members() const;

    pilot::Pilot& pilot_;
    std::vector<Group> groups_;
    /// NPCs that were there before the fight's batches.
    std::set<const greyfen::NPC*> outsiders_;
    std::map<const greyfen::NPC*, float> lastHealth_;
    double healthLost_ = 0;
    std::string description_;
};

/// The frame times of a fight of `npcs` NPCs in the fight sector, in milliseconds: the game's whole frame
/// (scripts, physics, navigation, animation, sound, the interface and the render system's collecting, sorting
/// and drawing calls) with the rasteriser writing no pixel; the pilot in the bench's process on its manual
/// clock, 1280 x 720. The median and the 99th percentile over 600 frames after a warm-up; nothing when the
/// fight could not be staged.
struct FightFrames {
    double medianMs = 0;
    double p99Ms = 0;
};
std::optional<FightFrames> FightFrameMs(const std::filesystem::path& contentDir, int npcs);

/// The sound clips started between two looks, by count, most first.
std::string SoundsBetween(const FightTally& before, const FightTally& after, double seconds);

}  // namespace bench
