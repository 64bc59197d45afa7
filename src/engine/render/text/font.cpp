#include "engine/render/text/font.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/mapped_file.h"
#include "engine/scene/schema.h"
#include "engine/services/log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char32_t kReplacement = U'\uFFFD';
constexpr int kPadding = 1;        // between glyphs, so that filtering never bleeds
constexpr int kCoverageSize = 16;  // any size answers whether a face has a character
constexpr const char* kFallbacks[] = {"DejaVuSans.ttf", "DejaVuSansMono.ttf", "Symbola_hint.ttf"};
constexpr const char* kPrimary = "Play-Regular.ttf";

std::uint64_t Key(char32_t character, int size, bool bold) {
    return std::uint64_t{character} | (std::uint64_t(size) << 32) | (std::uint64_t{bold} << 63);
}

std::shared_ptr<const MappedFile> ReadFile(const fs::path& path) {
    auto file = MappedFile::Share(path);
    if (!file) throw ContentError("cannot read the font \"" + path.string() + "\"");
    return file;
}

/// The bold face that goes with a face file: "Name-Regular.ttf" or "Name.ttf" has "Name-Bold.ttf".
fs::path BoldOf(const fs::path& regular) {
    std::string stem = regular.stem().string();
    const std::string suffix = "-Regular";
    if (stem.size() > suffix.size() && stem.ends_with(suffix)) stem.resize(stem.size() - suffix.size());
    fs::path bold = regular.parent_path() / (stem + "-Bold" + regular.extension().string());
    std::error_code error;
    return fs::is_regular_file(bold, error) ? bold : fs::path();
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

}  // namespace

/// One face file, mapped once read: every size opens from the same bytes, and so does every font with the same
/// fallbacks; only the parts of a file that its characters need come into memory.
struct Font::Face {
    std::filesystem::path regularFile;
    std::filesystem::path boldFile;  ///< empty: the regular face drawn bold
    std::shared_ptr<const MappedFile> regular;
    std::shared_ptr<const MappedFile> bold;  ///< none: the regular face drawn bold
    std::string name;
    bool read = false;    ///< the files are in memory and open as fonts
    bool broken = false;  ///< a fallback whose files cannot be read or are no fonts: it has no characters
};

/// A face opened at one size and weight.
struct Font::Sized {
    TTF_Font* font = nullptr;
    ~Sized() {
        if (font) TTF_CloseFont(font);
    }
};

Font::Font(const FontFiles& files) {
    if (files.regular.empty()) throw ContentError("a font needs at least one face");
    // Counted: the destructor's TTF_Quit gives it back.
    if (TTF_Init() != 0) throw ContentError(std::string("cannot start fonts: ") + TTF_GetError());
    try {
        OpenFaces(files);
    } catch (...) {
        sized_.clear();
        TTF_Quit();
        throw;
    }
    atlas_.width = 512;
    atlas_.height = 512;
    atlas_.pixels.assign(static_cast<std::size_t>(atlas_.width) * atlas_.height * 4, 0);
}

void Font::OpenFaces(const FontFiles& files) {
    for (std::size_t i = 0; i < files.regular.size(); ++i) {
        auto face = std::make_unique<Face>();
        face->name = files.regular[i].filename().string();
        face->regularFile = files.regular[i];
        if (i < files.bold.size()) face->boldFile = files.bold[i];
        std::error_code error;
        for (const auto* file : {&face->regularFile, &face->boldFile})
            if (!file->empty() && !fs::is_regular_file(*file, error))
                throw ContentError("cannot read the font \"" + file->string() + "\"");
        faces_.push_back(std::move(face));
    }
    // The first face draws nearly every text: it fails now rather than at first use when it is no font. The
    // fallbacks, megabytes that most texts never need, are read when a character is first looked for in them.
    ReadFace(0);
}

void Font::ReadFace(int index) const {
    Face& face = *faces_[static_cast<std::size_t>(index)];
    face.regular = ReadFile(face.regularFile);
    if (!face.boldFile.empty()) face.bold = ReadFile(face.boldFile);
    face.read = true;
    for (bool bold : {false, true})
        if (!Open(index, kCoverageSize, bold)) {
            const auto& path = bold && face.bold ? face.boldFile : face.regularFile;
            face.read = false;
            throw ContentError("\"" + path.string() + "\" is not a font: " + TTF_GetError());
        }
}

bool Font::Usable(int index) const {
    Face& face = *faces_[static_cast<std::size_t>(index)];
    if (face.read) return true;
    if (face.broken) return false;
    try {
        ReadFace(index);
    } catch (const ContentError& error) {
        // A fallback that cannot be read draws nothing; the faces before and after it still do.
        Log::Error("a fallback font is left out: {}", error.what());
        sized_.erase(sized_.lower_bound({index, 0, false}), sized_.upper_bound({index, kMaxSize + 1, true}));
        face.regular.reset();
        face.bold.reset();
        face.broken = true;
    }
    return face.read;
}

Font::~Font() {
    sized_.clear();
    TTF_Quit();
}

FontFiles Font::DefaultFiles(const fs::path& folder) {
    FontFiles files;
    files.regular.push_back(folder / kPrimary);
    for (const char* name : kFallbacks) files.regular.push_back(folder / name);
    for (const auto& face : files.regular) files.bold.push_back(BoldOf(face));
    return files;
}

void Font::RegisterLoader(AssetStore& store) {
    store.SetLoader<Font>([](std::string_view path, AssetStore& assets) -> std::shared_ptr<const Font> {
        const fs::path primary = assets.Resolve(path);
        FontFiles defaults = DefaultFiles(primary.parent_path());
        FontFiles files;
        files.regular.push_back(primary);
        files.bold.push_back(BoldOf(primary));
        for (std::size_t i = 0; i < defaults.regular.size(); ++i) {
            if (defaults.regular[i].filename() == primary.filename()) continue;
            files.regular.push_back(defaults.regular[i]);
            files.bold.push_back(defaults.bold[i]);
        }
        try {
            return std::make_shared<const Font>(files);
        } catch (const ContentError& error) {
            throw ContentError(std::string(path) + ": " + error.what());
        }
    });
}

std::size_t Font::FaceCount() const { return faces_.size(); }

int Font::ClampSize(float pixelSize) {
    if (!std::isfinite(pixelSize)) return kMinSize;
    return static_cast<int>(std::clamp(std::lround(pixelSize), long{kMinSize}, long{kMaxSize}));
}

Font::Sized* Font::Open(int face, int pixelSize, bool bold) const {
    auto key = std::make_tuple(face, pixelSize, bold);
    if (auto found = sized_.find(key); found != sized_.end()) return found->second.get();
    const Face& source = *faces_[static_cast<std::size_t>(face)];
    if (!source.read) return nullptr;
    const auto bytes = (bold && source.bold ? source.bold : source.regular)->Bytes();
    SDL_RWops* rw = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) return nullptr;
    if (bold && !source.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    auto sized = std::make_unique<Sized>();
    sized->font = font;
    return sized_.emplace(key, std::move(sized)).first->second.get();
}

int Font::FaceOf(char32_t character, bool bold) const {
    const auto key = Key(character, 0, bold);
    if (auto found = coverage_.find(key); found != coverage_.end()) return found->second;
    int face = -1;
    if (character <= 0x10FFFF)
        for (int i = 0; i < static_cast<int>(faces_.size()) && face < 0; ++i)
            if (Sized* sized = Usable(i) ? Open(i, kCoverageSize, bold) : nullptr;
                sized && TTF_GlyphIsProvided32(sized->font, character))
                face = i;
    coverage_.emplace(key, face);
    return face;
}

Font::LineMetrics Font::Metrics(int pixelSize, bool bold) const {
    Sized* sized = Open(0, ClampSize(static_cast<float>(pixelSize)), bold);
    if (!sized) return {};
    return {static_cast<float>(TTF_FontAscent(sized->font)), static_cast<float>(-TTF_FontDescent(sized->font)),
            static_cast<float>(TTF_FontLineSkip(sized->font))};
}

const Font::Glyph& Font::Find(char32_t character, int pixelSize, bool bold) const {
    pixelSize = ClampSize(static_cast<float>(pixelSize));
    const auto key = Key(character, pixelSize, bold);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    Glyph glyph;
    const int face = FaceOf(character, bold);
    if (face < 0) {
        if (character != kReplacement) glyph = Find(kReplacement, pixelSize, bold);
        glyph.rasterised = false;
        glyph.hasImage = false;
        return glyphs_.emplace(key, glyph).first->second;
    }
    glyph.face = face;
    if (Sized* sized = Open(face, pixelSize, bold)) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(sized->font, character, &minX, &maxX, &minY, &maxY, &advance) == 0) {
            // A letter whose ink starts at the pen and still runs well past its advance (the bold face's hard
            // sign does, by a sixth of its size) would print over the next one: it advances past its ink by as
            // much as it starts after the pen. The pixel or two by which the faces let a curve overhang, and marks
            // that hang out on both sides, as dots do, keep their advance.
            if (minX >= 0 && (maxX - advance) * 12 > pixelSize) advance = maxX + minX;
            glyph.advance = static_cast<float>(advance);
        }
    }
    return glyphs_.emplace(key, glyph).first->second;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize, bool bold) const {
    pixelSize = ClampSize(static_cast<float>(pixelSize));
    const int face = FaceOf(left, bold);
    if (face < 0 || face != FaceOf(right, bold)) return 0;
    Sized* sized = Open(face, pixelSize, bold);
    return sized ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(sized->font, left, right)) : 0.0f;
}

const Font::Glyph& Font::Rasterise(char32_t character, int pixelSize, bool bold) const {
    pixelSize = ClampSize(static_cast<float>(pixelSize));
    Find(character, pixelSize, bold);
    Glyph& glyph = glyphs_.find(Key(character, pixelSize, bold))->second;
    if (glyph.rasterised) return glyph;
    glyph.rasterised = true;
    // A character that no face has borrows the replacement glyph's image.
    const char32_t drawn = FaceOf(character, bold) < 0 ? kReplacement : character;
    if (glyph.face < 0) return glyph;
    Sized* sized = Open(glyph.face, pixelSize, bold);
    if (!sized) return glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(sized->font, drawn, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> rendered(
        TTF_RenderGlyph32_Blended(sized->font, drawn, SDL_Color{255, 255, 255, 255}));
    if (!rendered) return glyph;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface || SDL_LockSurface(surface.get()) != 0) return glyph;
    // The rendered cell starts left of the pen by any negative bearing, and its baseline is the ascent, lowered
    // for glyphs that rise above it.
    const int penX = std::max(0, -minX);
    const int baseline = std::max(TTF_FontAscent(sized->font), maxY);
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    auto alpha = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * surface->pitch + x * 4 + 3]; };
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        const int width = x1 - x0 + 1, height = y1 - y0 + 1;
        int atlasX = 0, atlasY = 0;
        if (Place(width, height, atlasX, atlasY)) {
            for (int y = 0; y < height; ++y) {
                std::uint8_t* row = atlas_.Row(atlasY + y) + static_cast<std::size_t>(atlasX) * 4;
                for (int x = 0; x < width; ++x) {
                    row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
                    row[x * 4 + 3] = alpha(x0 + x, y0 + y);
                }
            }
            glyph.hasImage = true;
            glyph.atlasX = atlasX;
            glyph.atlasY = atlasY;
            glyph.width = width;
            glyph.height = height;
            glyph.left = static_cast<float>(x0 - penX);
            glyph.top = static_cast<float>(baseline - y0);
            atlasTexture_.Changed(atlasY, atlasY + height);
            ++atlasVersion_;
        } else if (!warnedFull_) {
            warnedFull_ = true;
            Log::Warning("the glyph atlas is full; further glyphs are not drawn");
        }
    }
    SDL_UnlockSurface(surface.get());
    return glyph;
}

bool Font::Place(int width, int height, int& x, int& y) const {
    const int paddedWidth = width + kPadding, paddedHeight = height + kPadding;
    for (;;) {
        if (shelfX_ + paddedWidth <= atlas_.width && shelfY_ + paddedHeight <= atlas_.height) {
            x = shelfX_;
            y = shelfY_;
            shelfX_ += paddedWidth;
            shelfHeight_ = std::max(shelfHeight_, paddedHeight);
            return true;
        }
        if (shelfX_ + paddedWidth > atlas_.width && shelfX_ > 0 &&
            shelfY_ + shelfHeight_ + paddedHeight <= atlas_.height) {
            shelfY_ += shelfHeight_;  // a new shelf below the full one
            shelfX_ = 0;
            shelfHeight_ = 0;
            continue;
        }
        // Grows towards a square; a wider atlas also lengthens the shelf under way.
        const bool wider = atlas_.width * 2 <= kMaxAtlasSize;
        const bool taller = atlas_.height * 2 <= kMaxAtlasSize;
        if (wider && (atlas_.width <= atlas_.height || !taller))
            Grow(atlas_.width * 2, atlas_.height);
        else if (taller)
            Grow(atlas_.width, atlas_.height * 2);
        else
            return false;
    }
}

void Font::Grow(int width, int height) const {
    Image grown{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
    for (int y = 0; y < atlas_.height; ++y)
        std::memcpy(grown.Row(y), atlas_.Row(y), static_cast<std::size_t>(atlas_.width) * 4);
    atlas_ = std::move(grown);
    ++atlasVersion_;
}

void FieldCodec<std::shared_ptr<const Font>>::Read(const nlohmann::json& value, std::shared_ptr<const Font>& field,
                                                   FieldReader& reader) {
    if (!value.is_string()) reader.Fail("expected the path of a font");
    try {
        field = reader.Assets().Get<Font>(value.get<std::string>());
    } catch (const ContentError& error) {
        reader.Fail(error.what());
    }
}

}  // namespace engine
