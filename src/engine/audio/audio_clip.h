#pragma once

#include "engine/scene/schema.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class AssetStore;

/// The folder of the content that holds the sounds; a clip is named by its path below it, case kept
/// ("Steps0", "ui/Press").
inline constexpr std::string_view kSoundFolder = "sounds";

/// A sound as a file of the built content (.ogg, rendered by the build, or .wav) and its length. The length is
/// read from the file itself, so it is known, and playback can be timed, without any sound device.
class AudioClip {
public:
    std::string name;
    std::filesystem::path file;
    double length = 0;  ///< seconds

    /// Seconds of sound in the bytes of an Ogg Vorbis or a PCM WAV file; throws ContentError on anything else.
    static double ReadLength(std::span<const std::uint8_t> bytes);
    /// The same for a file, of which a long Ogg stream is read at its two ends only.
    static double ReadLengthOf(const std::filesystem::path& file);
    /// Clips load from "sounds/Steps0" (the file sounds/Steps0.ogg, or .wav).
    static void RegisterLoader(AssetStore& store);
};

/// An audio clip is authored by its name below the sound folder.
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static void Read(const nlohmann::json& value, std::shared_ptr<const AudioClip>& field, FieldReader& reader);
};

}  // namespace engine
