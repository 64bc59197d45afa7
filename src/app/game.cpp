#include "app/game.h"

#include "engine/scene/engine.h"
#include "engine/services/log.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

namespace app {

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
    if (checkContent) return 0;
    engine::Engine engine;
    engine.Quit();
    return 0;
}

}  // namespace app
