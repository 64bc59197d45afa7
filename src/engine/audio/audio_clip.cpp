#include "engine/audio/audio_clip.h"

#include "engine/assets/asset_store.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kLargestSoundFile = 256u * 1024 * 1024;
/// Where an Ogg stream's identification header must lie.
constexpr std::size_t kOggHeadBytes = 512;
/// An Ogg page is at most 65307 bytes long, so the start of the last one lies in this much of the file's end.
constexpr std::size_t kOggTailBytes = 128u * 1024;

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint64_t Read64(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint64_t>(Read32(bytes, at)) | static_cast<std::uint64_t>(Read32(bytes, at + 4)) << 32;
}

bool Tagged(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    return at + tag.size() <= bytes.size() && std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

double WavLength(std::span<const std::uint8_t> bytes) {
    std::uint32_t byteRate = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (Tagged(bytes, at, "fmt ")) {
            if (size < 16 || body + 16 > bytes.size()) break;
            byteRate = Read32(bytes, body + 8);
        } else if (Tagged(bytes, at, "data")) {
            if (byteRate == 0) break;
            // A file cut short holds only what is there.
            const std::size_t present = std::min<std::size_t>(size, bytes.size() - body);
            return static_cast<double>(present) / byteRate;
        }
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    throw ContentError("a WAV file without a readable format and data");
}

/// The sample rate of a Vorbis stream, from its first page, which carries the identification header: the rate
/// follows "\x01vorbis", a version (4 bytes) and the channel count (1 byte).
std::uint32_t VorbisRate(std::span<const std::uint8_t> bytes) {
    static constexpr std::string_view kVorbis("\x01vorbis", 7);
    const std::size_t searchEnd = std::min<std::size_t>(bytes.size(), kOggHeadBytes);
    for (std::size_t at = 0; at + kVorbis.size() + 9 <= searchEnd; ++at)
        if (Tagged(bytes, at, kVorbis)) return Read32(bytes, at + kVorbis.size() + 5);
    return 0;
}

/// The samples of the whole stream: the granule position of the last page that has one, searched from the
/// end of the bytes; nothing when none does.
std::optional<std::uint64_t> LastGranule(std::span<const std::uint8_t> bytes) {
    for (std::size_t at = bytes.size() >= 27 ? bytes.size() - 27 : 0;; --at) {
        if (Tagged(bytes, at, "OggS") && at + 14 <= bytes.size()) {
            const std::uint64_t samples = Read64(bytes, at + 6);
            if (samples != ~std::uint64_t{0}) return samples;
        }
        if (at == 0) return std::nullopt;
    }
}

double OggLength(std::span<const std::uint8_t> bytes) {
    const std::uint32_t rate = VorbisRate(bytes);
    if (rate == 0) throw ContentError("an Ogg file that is not Vorbis");
    const auto samples = LastGranule(bytes);
    if (!samples) throw ContentError("an Ogg file without an end");
    return static_cast<double>(*samples) / rate;
}

std::vector<std::uint8_t> ReadPart(std::ifstream& in, std::size_t from, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    in.seekg(static_cast<std::streamoff>(from));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count)))
        throw ContentError("cannot read the file");
    return bytes;
}

}  // namespace

double AudioClip::ReadLengthOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError("cannot read the file");
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(in.tellg());
    if (size > kLargestSoundFile) throw ContentError("the file is too large for a sound");
    // A long Ogg stream, as music is, gives its length from its two ends alone.
    if (size > kOggHeadBytes + kOggTailBytes) {
        const auto head = ReadPart(in, 0, kOggHeadBytes);
        if (Tagged(head, 0, "OggS")) {
            const std::uint32_t rate = VorbisRate(head);
            if (rate == 0) throw ContentError("an Ogg file that is not Vorbis");
            if (const auto samples = LastGranule(ReadPart(in, size - kOggTailBytes, kOggTailBytes)))
                return static_cast<double>(*samples) / rate;
        }
    }
    return ReadLength(ReadPart(in, 0, size));
}

double AudioClip::ReadLength(std::span<const std::uint8_t> bytes) {
    if (Tagged(bytes, 0, "RIFF") && Tagged(bytes, 8, "WAVE")) return WavLength(bytes);
    if (Tagged(bytes, 0, "OggS")) return OggLength(bytes);
    throw ContentError("not an Ogg Vorbis or WAV sound");
}

void AudioClip::RegisterLoader(AssetStore& store) {
    store.SetLoader<AudioClip>([](std::string_view path, AssetStore& assets) {
        std::string file;
        for (const char* extension : {".ogg", ".wav", ""})
            if (assets.Exists(std::string(path) + extension)) {
                file = std::string(path) + extension;
                break;
            }
        if (file.empty()) throw ContentError("no sound \"" + std::string(path) + "\"");
        auto clip = std::make_shared<AudioClip>();
        std::string_view name = path;
        if (name.substr(0, kSoundFolder.size() + 1) == std::string(kSoundFolder) + "/")
            name.remove_prefix(kSoundFolder.size() + 1);
        clip->name = std::string(name);
        clip->file = assets.Resolve(file);
        try {
            clip->length = ReadLengthOf(clip->file);
        } catch (const ContentError& error) {
            throw ContentError(file + ": " + error.what());
        }
        return std::shared_ptr<const AudioClip>(std::move(clip));
    });
}

void FieldCodec<std::shared_ptr<const AudioClip>>::Read(const nlohmann::json& value,
                                                        std::shared_ptr<const AudioClip>& field, FieldReader& reader) {
    if (!value.is_string() || value.get<std::string>().empty()) reader.Fail("expected the name of a sound");
    try {
        field = reader.Assets().Get<AudioClip>(std::string(kSoundFolder) + "/" + value.get<std::string>());
    } catch (const ContentError& error) {
        reader.Fail(error.what());
    }
}

}  // namespace engine
