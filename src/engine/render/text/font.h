#pragma once

#include "engine/render/image.h"
#include "engine/scene/schema.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetStore;
class Texture;

/// The face files of a font in fallback order, each with its bold face when there is one.
struct FontFiles {
    std::vector<std::filesystem::path> regular;
    /// Beside regular, entry by entry; an empty path (or a missing entry) makes the regular face bold instead.
    std::vector<std::filesystem::path> bold;
};

/// A typeface with its fallbacks, at any pixel size: each character comes from the first face that has it, and
/// a character that no face has shows as U+FFFD. Glyphs are rasterised on first use into one atlas image (white,
/// coverage in alpha) that only grows; its version changes with every change, so that a renderer knows when to
/// upload it again. Sizes are whole pixels from kMinSize to kMaxSize. Main thread only.
class Font {
public:
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 512;
    static constexpr int kMaxAtlasSize = 4096;

    /// Opens the first face; throws ContentError naming its file when it cannot be read or is no font. The
    /// fallbacks are read when first needed: one that cannot be read is logged and draws nothing.
    explicit Font(const FontFiles& files);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The game's faces in a folder of fonts: Play, then DejaVu Sans (Cyrillic, "฿"), DejaVu Sans Mono and
    /// Symbola ("Ⓝ"), with their bold faces where the folder has them.
    static FontFiles DefaultFiles(const std::filesystem::path& folder);
    /// Makes store.Get<Font>(path) load the face file at path followed by the default fallbacks of its folder.
    static void RegisterLoader(AssetStore& store);

    /// Heights at a size, from the first face; descent is measured downwards from the baseline.
    struct LineMetrics {
        float ascent = 0;
        float descent = 0;
        float lineHeight = 0;
    };
    LineMetrics Metrics(int pixelSize, bool bold = false) const;

    struct Glyph {
        float advance = 0;
        int face = -1;  ///< the face that draws it; -1 when none has it nor U+FFFD
        bool rasterised = false;
        bool hasImage = false;  ///< false for blanks, and when the atlas is full
        int atlasX = 0, atlasY = 0, width = 0, height = 0;
        float left = 0;  ///< from the pen to the image's left edge
        float top = 0;   ///< from the baseline up to the image's top edge
    };
    /// The glyph's metrics, without rasterising it.
    const Glyph& Find(char32_t character, int pixelSize, bool bold = false) const;
    /// The glyph with its place in the atlas.
    const Glyph& Rasterise(char32_t character, int pixelSize, bool bold = false) const;
    /// The kerning between two characters drawn by the same face, else 0.
    float Kerning(char32_t left, char32_t right, int pixelSize, bool bold = false) const;

    /// The index of the first face that has the character, or -1.
    int FaceOf(char32_t character, bool bold = false) const;
    bool HasGlyph(char32_t character) const { return FaceOf(character) >= 0; }
    std::size_t FaceCount() const;

    const Image& Atlas() const { return atlas_; }
    std::uint64_t AtlasVersion() const { return atlasVersion_; }

    static int ClampSize(float pixelSize);

private:
    friend const Texture& AtlasTexture(const Font& font);

    struct Face;
    struct Sized;

    void OpenFaces(const FontFiles& files);
    /// Reads a face's files and opens them; throws ContentError when they cannot be read or are no font.
    void ReadFace(int index) const;
    /// Whether a face can draw: a fallback is read on the first call, and one that fails is logged once.
    bool Usable(int index) const;
    Sized* Open(int face, int pixelSize, bool bold) const;
    bool Place(int width, int height, int& x, int& y) const;
    void Grow(int width, int height) const;

    std::vector<std::unique_ptr<Face>> faces_;
    // Caches, filled on use: a font is logically unchanged by drawing with it.
    mutable std::map<std::tuple<int, int, bool>, std::unique_ptr<Sized>> sized_;
    mutable std::unordered_map<std::uint64_t, int> coverage_;
    mutable std::unordered_map<std::uint64_t, Glyph> glyphs_;
    mutable Image atlas_;
    mutable std::uint64_t atlasVersion_ = 0;
    mutable int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    mutable bool warnedFull_ = false;
    /// The atlas as a drawing texture, kept by AtlasTexture.
    struct AtlasCopy {
        std::shared_ptr<Texture> texture;
        std::uint64_t version = 0;
        /// The rows [changedFirst, changedEnd) of the atlas that glyphs were put into since the copy.
        int changedFirst = 0, changedEnd = 0;

        void Changed(int first, int end) {
            const bool none = changedFirst == changedEnd;
            changedFirst = none ? first : std::min(changedFirst, first);
            changedEnd = none ? end : std::max(changedEnd, end);
        }
    };
    mutable AtlasCopy atlasTexture_;
};

/// Authored as the asset path of its first face ("fonts/Play-Regular.ttf"); the default fallbacks follow it.
template <>
struct FieldCodec<std::shared_ptr<const Font>> {
    static void Read(const nlohmann::json& value, std::shared_ptr<const Font>& field, FieldReader& reader);
};

}  // namespace engine
