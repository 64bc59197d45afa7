/*
 * Gives tests a temporary content folder on disk and a minimal asset type to load from it. A
 * component field that holds a Picture is read by the codec, which asks the store for the path;
 * the store then runs the loader set by AddPictureLoader, so that call must come before such a
 * field is read.
 */
#pragma once

#include "engine/assets/asset_store.h"
#include "engine/scene/schema.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

/// A content folder of its own for one test, removed afterwards.
class ContentFolder {
public:
    ContentFolder() {
        // The process id keeps parallel test processes apart and the serial keeps folders within
        // one process apart: process 4711 gets greyfen-content-4711-0, then
        // greyfen-content-4711-1.
        static std::atomic<int> serial{0};
        root_ = std::filesystem::temp_directory_path() /
                ("greyfen-content-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        // Process ids are reused, so a folder left by a run that ended early may already have this
        // name.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~ContentFolder() { std::filesystem::remove_all(root_); }

    void Write(const std::string& path, const std::string& text) const {
        const auto file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on file when
        // Write returns. An existing file is replaced.
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

/// A stand-in for a drawn asset: the text of its file.
struct Picture {
    std::string text;
};

inline void AddPictureLoader(engine::AssetStore& store) {
    store.SetLoader<Picture>([](std::string_view path, engine::AssetStore& assets) {
        return std::make_shared<const Picture>(Picture{assets.ReadText(path)});
    });
}

}  // namespace testing_support

template <>
struct engine::FieldCodec<std::shared_ptr<const testing_support::Picture>> {
    static void Read(const nlohmann::json& value, std::shared_ptr<const testing_support::Picture>& field,
                     FieldReader& reader) {
        // Checked first, because get<std::string>() on another kind of value throws the JSON
        // library's own type error, without this message.
        if (!value.is_string()) reader.Fail("expected the path of a picture");
        field = reader.Assets().Get<testing_support::Picture>(value.get<std::string>());
    }
};
