// The content check walks each sector from its spawn: a warp point set in the lake and a zone marked beyond the
// sector's edge wall are told as places that cannot be walked to, and nothing else of the shipped sectors is.
#include "app/content_ways.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace greyfen {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(ContentWays, PlacesThatCannotBeWalkedToFromTheSpawnAreFaults) {
    const fs::path content = fs::temp_directory_path() / ("greyfen-ways-content-" + std::to_string(::getpid()));
    fs::remove_all(content);
    fs::copy(GREYFEN_CONTENT_DIR, content, fs::copy_options::recursive);
    // The first sector's lake lies round (55, -122); its edge wall runs along x = 240.
    std::ofstream(content / "templates/world/sector13/travel.json") << R"({"children": [
        {"template": "templates/travel/warp_point.json", "name": "Sunk", "position": [55, -122]},
        {"template": "templates/travel/warp_point.json", "name": "Open", "position": [120, -90]}]})";
    std::ofstream(content / "templates/world/sector13/zones.json") << R"({"children": [
        {"name": "Outside", "position": [252, -80]}, {"name": "Camp", "position": [118, -84]}]})";

    const auto faults = CheckSectorWays(content);
    fs::remove_all(content);
    EXPECT_THAT(faults, ElementsAre(HasSubstr("scenes/Sector13.json: Travel/Sunk: cannot be walked to"),
                                    HasSubstr("scenes/Sector13.json: Zones/Outside: cannot be walked to")));
}

}  // namespace
}  // namespace greyfen
