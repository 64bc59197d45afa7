/*
 * Checks the packed sound files against the fixed names by which the game plays them. The test
 * first lists the files itself and maps each bare name to its path, which exposes clashes and
 * missing files. It then asks PackedSounds about the same names, to prove that the lookup by kind
 * agrees with what lies on disk.
 */
#include "core/sound/packed_sounds.h"
#include "engine/assets/asset_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

// The sounds that the game plays by a fixed name, footsteps included.
const char* const kNamedSounds[] = {"BatteryRecharge",
                                    "BoltSound",
                                    "BreakPicklock",
                                    "Buy",
                                    "Capture",
                                    "Chord",
                                    "Coins",
                                    "Contact",
                                    "Craft",
                                    "Detected",
                                    "DetectorScanning",
                                    "Doors2",
                                    "Educated",
                                    "Error",
                                    "Event",
                                    "ExpBooster",
                                    "explosion",
                                    "Explosion",
                                    "Fortune",
                                    "GrenadePin_0",
                                    "GunModification_0",
                                    "GunModification_1",
                                    "LockOpened",
                                    "Marauder",
                                    "Message",
                                    "Message2",
                                    "Message3",
                                    "Misfire",
                                    "Press",
                                    "Press2",
                                    "Quest",
                                    "reloadGP",
                                    "Snore",
                                    "Sorry",
                                    "StalkerMessage",
                                    "Ошибка",
                                    "Сообщение",
                                    "Steps0",
                                    "Steps1",
                                    "Steps2",
                                    "WoodenStep_0",
                                    "WoodenStep_1",
                                    "StoneStepMD-001",
                                    "StoneStepMD-002",
                                    "StoneStepMD-003",
                                    "StoneStepMD-004",
                                    "StoneStepMD-005",
                                    "StoneStepMD-006"};
// The menu music, played as a track.
constexpr const char* kMenuMusic = "MenuTheme";

// The checks are EXPECTs, so one run reports every clash and every missing name instead of ending
// at the first.
TEST(NamedSoundsTest, EverySoundThatTheGameNamesIsPackedOnceAndNoTwoSoundsShareAName) {
    const engine::AssetStore assets(GREYFEN_CONTENT_DIR);
    // Keyed by file name without folder or extension. Case counts, so "explosion" and "Explosion"
    // are two entries and both files must be there.
    std::map<std::string, std::string> byName;
    for (const auto& path : assets.ListRecursive("sounds", ".ogg")) {
        const std::string name = std::filesystem::path(path).stem().string();
        // On a clash emplace leaves the first entry in place and returns an iterator to it. With
        // a/Buy.ogg and b/Buy.ogg the second is refused, and the message below can print both
        // paths.
        const auto [known, added] = byName.emplace(name, path);
        EXPECT_TRUE(added) << name << ": " << known->second << " and " << path;
    }
    for (const char* name : kNamedSounds) EXPECT_TRUE(byName.contains(name)) << "no sound " << name;

    // Each is found among its kind: the sounds as sounds, the menu music as a track only.
    const greyfen::PackedSounds packed(assets);
    EXPECT_TRUE(packed.Duplicates().empty());
    // Stricter than the check on the map: a file that is packed but filed as a track passes there
    // and fails here.
    for (const char* name : kNamedSounds) EXPECT_TRUE(packed.Find(name).has_value()) << name << " is no sound";
    EXPECT_TRUE(packed.FindTrack(kMenuMusic).has_value());
    // The reverse side of the split: a track must not be found by the lookup for sounds.
    EXPECT_FALSE(packed.Find(kMenuMusic).has_value());
}

}  // namespace
