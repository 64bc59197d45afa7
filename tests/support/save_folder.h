#pragma once

#include "engine/storage/data_folder.h"
#include "engine/storage/settings_store.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace testing_support {

/// A data folder of the test's own, with its settings, removed at the end. List it as a base before the
/// engine's fixture: the folder and the settings then outlive the engine, as in the game, which saves on quitting.
struct SaveFolder {
    SaveFolder() : root(FreshRoot()), folder(root), settings(folder) {}
    ~SaveFolder() { std::filesystem::remove_all(root); }

    std::filesystem::path root;
    engine::DataFolder folder;
    engine::SettingsStore settings;

private:
    static std::filesystem::path FreshRoot() {
        static std::atomic<int> serial{0};
        auto path = std::filesystem::temp_directory_path() /
                    ("greyfen-saves-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }
};

}  // namespace testing_support
