/*
 * Builds the content that sound tests run on. Silent WAV files are generated in memory and written
 * under a content folder, and an asset store rooted there gets the audio clip loader. A data
 * folder beside the content folder backs a settings store, and the fixture deletes it again at the
 * end.
 */
#pragma once

#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/audio/audio_clip.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/settings_store.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// A mono 16-bit WAV file of silence.
inline std::string SilentWav(double seconds, int rate = 8000) {
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    const std::uint32_t data = samples * 2;
    std::string bytes;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<char>(v));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    bytes += "RIFF";
    // Counts the bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header, then the samples. Half a second at 8000 Hz is 4000 samples, so 8000 data
    // bytes and 8036 here.
    u32(36 + data);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    bytes += "data";
    u32(data);
    bytes.append(data, '\0');
    return bytes;
}

/// A content folder with a few sounds and tracks, its asset store, and a data folder with a settings store.
struct SoundContent {
    SoundContent() : store(content.Root()) {
        content.Write("sounds/game/Coins.wav", SilentWav(0.5));
        content.Write("sounds/game/Steps1.wav", SilentWav(0.25));
        content.Write("sounds/game/Steps12.wav", SilentWav(0.25));
        content.Write("sounds/game/Empty.wav", SilentWav(0));
        content.Write("sounds/music/Radio.wav", SilentWav(4));
        content.Write("sounds/music/Theme.wav", SilentWav(4));
        content.Write("sounds/music/Night.wav", SilentWav(4));
        content.Write("sounds/readme.txt", "not a sound");
        engine::AudioClip::RegisterLoader(store);
        dataRoot = content.Root().parent_path() / (content.Root().filename().string() + "-data");
        std::filesystem::create_directories(dataRoot);
        data = std::make_unique<engine::DataFolder>(dataRoot);
        settings = std::make_unique<engine::SettingsStore>(*data);
    }
    // The settings store was built on the data folder, so it goes first. The error code keeps a
    // failed removal from throwing out of the destructor.
    ~SoundContent() {
        settings.reset();
        data.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataRoot, ignored);
    }

    // Must stay declared before the store: members are constructed in this order, and the store's
    // initialiser reads the content root.
    ContentFolder content;
    engine::AssetStore store;
    std::filesystem::path dataRoot;
    std::unique_ptr<engine::DataFolder> data;
    std::unique_ptr<engine::SettingsStore> settings;
};

}  // namespace testing_support
