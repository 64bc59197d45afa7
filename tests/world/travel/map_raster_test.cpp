// Every sector map opens in the map editor's own renderer: tmxrasterizer draws each map of the content into a
// picture of its whole area, which must come out whole and not empty.
#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

/// Runs the program with these arguments, without a shell and with its chatter on the error stream dropped, and
/// answers its exit code (-1 when it did not run).
int RunProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(MapRaster, TheMapEditorsRendererDrawsEveryMap) {
    // The authored maps name their tilesets' SVG art, which only the source folder holds.
    const fs::path maps = fs::path(GREYFEN_TEST_DATA_DIR) / ".." / ".." / "content" / "maps";
    const fs::path out = fs::temp_directory_path() / ("greyfen-maps-" + std::to_string(::getpid()));
    fs::create_directories(out);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int drawn = 0;
    for (const auto& entry : fs::directory_iterator(maps)) {
        if (entry.path().extension() != ".tmj") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const fs::path picture = out / (entry.path().stem().string() + ".png");
        ASSERT_EQ(RunProgram({"tmxrasterizer", "--size", "256", entry.path().string(), picture.string()}), 0)
            << "tmxrasterizer (the Debian package tiled) failed or is missing";
        std::ifstream file(picture, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto image = engine::DecodePng(bytes);
        ASSERT_TRUE(image);
        // Scaled so that the drawn area fits 256 pixels; a map whose layers are shifted draws them where they lie.
        EXPECT_GE(std::max(image->width, image->height), 256);
        std::size_t opaque = 0;
        for (std::size_t i = 3; i < image->pixels.size(); i += 4) opaque += image->pixels[i] > 0;
        // The ground covers the map's own area, at least a fifth of the picture even where layers lie shifted.
        EXPECT_GT(opaque, image->pixels.size() / 4 / 5);
        ++drawn;
    }
    EXPECT_GE(drawn, 7);
    fs::remove_all(out);
}

}  // namespace
