/*
 * Gives each animation test a temporary directory with an asset store over it: Write puts a file
 * there, Store loads it back, and the destructor deletes the directory.
 */
#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/assets/asset_store.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <memory>
#include <string>

namespace animation_testing {

/// A content folder of its own, with the animation loaders registered.
class ContentFolder {
public:
    ContentFolder() {
        static int serial = 0;
        // The process id keeps test programs running side by side apart; the serial does so for
        // folders within one process.
        root_ = std::filesystem::temp_directory_path() /
                ("greyfen-animation-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(root_);
        store_ = std::make_unique<engine::AssetStore>(root_);
        engine::AnimationClip::RegisterLoader(*store_);
        engine::AnimatorController::RegisterLoader(*store_);
    }
    ~ContentFolder() {
        // Taking an error code keeps a failed deletion from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    void Write(const std::string& path, const std::string& text) {
        const auto file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        // Makes the next Get read the new text if this path was loaded before.
        store_->Clear();
    }

    engine::AssetStore& Store() { return *store_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<engine::AssetStore> store_;
};

}  // namespace animation_testing
