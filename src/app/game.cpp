#include "app/game.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_check.h"
#include "engine/scene/engine.h"
#include "engine/services/log.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>

namespace app {
namespace {

// What the build steps make from SVG art and sound recipes must at least be whole files of their kind.
engine::ContentCheck::Check FileStartsWith(std::string signature, std::string kind) {
    return
        [signature = std::move(signature), kind = std::move(kind)](std::string_view path, engine::AssetStore& assets) {
            if (assets.ReadText(path).rfind(signature, 0) != 0)
                throw engine::ContentError(std::string(path) + ": not a " + kind + " file (did its build step fail?)");
        };
}

int CheckContent(const std::string& contentDir) {
    std::error_code error;
    if (!std::filesystem::is_directory(contentDir, error)) {
        std::cerr << contentDir << ": no content folder\n";
        return 1;
    }
    engine::AssetStore assets(contentDir);
    engine::ContentCheck check(assets);
    check.AddKind("art", ".png", FileStartsWith("\x89PNG\r\n\x1a\n", "PNG"));
    check.AddKind("sounds", ".ogg", FileStartsWith("OggS", "Ogg"));
    const auto faults = check.Run();
    for (const auto& fault : faults) std::cout << fault << "\n";
    if (!faults.empty()) std::cerr << "content check: " << faults.size() << " fault(s)\n";
    return faults.empty() ? 0 : 1;
}

}  // namespace

int RunGame(int argc, char** argv) {
    CLI::App cli{"Greyfen: a top-down survival shooter in a sealed zone."};
    std::string contentDir = "content";
    std::string dataDir;
    std::string configFile;
    std::string size;
    bool fullscreen = false;
    bool checkContent = false;
    bool version = false;
    cli.add_option("--content-dir", contentDir, "Folder of the built content");
    cli.add_option("--data-dir", dataDir, "Folder for saves and settings (default: the user's data folder)");
    cli.add_option("--config", configFile, "JSON configuration file");
    cli.add_option("--size", size, "Window size as WxH");
    cli.add_flag("--fullscreen", fullscreen, "Start in full screen");
    cli.add_flag("--check-content", checkContent, "Load all content, report every fault and exit");
    cli.add_flag("--version", version, "Print the version and exit");
    CLI11_PARSE(cli, argc, argv);

    if (version) {
        std::cout << "greyfen " << GREYFEN_VERSION << "\n";
        return 0;
    }
    if (checkContent) return CheckContent(contentDir);
    engine::Engine engine;
    engine.Quit();
    return 0;
}

}  // namespace app
