/*
 * Checks how pictures, sheets, sprites and sorting layers are read from a content folder on disk,
 * and when a picture's pixels are decoded. Tests that need files of their own write them first,
 * then ask a store made on first use for a texture or sprite by a path such as "art/kit", or
 * "art/kit:button" for a part of a sheet. The decoding tests overwrite a picture between two
 * steps, so the colour that comes back tells whether kept data or the new file was used. At the
 * end a stub field reader runs the codecs for authored sprites and layer names against the same
 * folder.
 */
#include "engine/render/render_assets.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/render/image.h"
#include "engine/render/sheet_pixels.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

/// A content folder with the 8 x 4 picture art/kit.png (red left half, blue right half) and, per test, the
/// text files it writes.
class RenderAssets : public ::testing::Test {
protected:
    // The picture is copied as raw bytes, so both streams of the copy must stay binary. A source
    // that cannot be opened gives an empty art/kit.png here, and the failure shows up later, when
    // a test loads it.
    RenderAssets() : root_(content_.Root()) {
        std::ifstream picture(fs::path(GREYFEN_TEST_DATA_DIR) / "render" / "kit.png", std::ios::binary);
        content_.Write("art/kit.png", std::string(std::istreambuf_iterator<char>(picture), {}));
    }

    void Write(const std::string& path, const std::string& text) { content_.Write(path, text); }

    // Makes the store on the first call and registers the render asset types before anyone can ask
    // for one. After store_.reset() the next call builds a fresh store over the same folder, with
    // nothing loaded yet.
    engine::AssetStore& Store() {
        if (!store_) {
            store_ = std::make_unique<engine::AssetStore>(root_);
            engine::RegisterRenderAssets(*store_);
        }
        return *store_;
    }

    // The order of these members matters: root_ is initialised from content_, and destruction runs
    // backwards, so the store goes before the folder it reads.
    testing_support::ContentFolder content_;
    fs::path root_;
    std::unique_ptr<engine::AssetStore> store_;
};

TEST_F(RenderAssets, SheetSpritesAndWholePictures) {
    Write("art/kit.sheet.json", R"({"pixelsPerUnit": 4, "sprites": {
        "button": {"rect": [4, 0, 4, 4], "pivot": [0.5, 0], "border": [1, 1, 1, 1]},
        "plain": {"rect": [0, 0, 2, 2]}}})");
    const auto button = Store().Get<engine::Sprite>("art/kit:button");
    EXPECT_EQ(button->rect, (engine::RectI{4, 0, 4, 4}));
    EXPECT_EQ(button->pivot, glm::vec2(0.5f, 0));
    EXPECT_EQ(button->border, glm::vec4(1, 1, 1, 1));
    // 4 pixels at 4 pixels per unit make 1 unit each way.
    EXPECT_EQ(button->Size(), glm::vec2(1, 1));
    // A sheet entry without a pivot gets the centre.
    EXPECT_EQ(Store().Get<engine::Sprite>("art/kit:plain")->pivot, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(Store().Get<engine::Sprite>("art/kit:plain")->texture, button->texture);  // one picture

    const auto whole = Store().Get<engine::Sprite>("art/kit");
    EXPECT_EQ(whole->rect, (engine::RectI{0, 0, 8, 4}));
    // The whole picture does not take the sheet's 4 pixels per unit, but has 64.
    EXPECT_EQ(whole->pixelsPerUnit, 64);
    const auto& pixels = whole->texture->Pixels();
    EXPECT_EQ(pixels.pixels[0], 255);          // red at the top-left
    // Four bytes a pixel: byte 7 * 4 + 2 = 30 of the last row is the third channel of the last
    // pixel.
    EXPECT_EQ(pixels.Row(3)[7 * 4 + 2], 255);  // blue at the bottom-right
    EXPECT_EQ(pixels.Row(3)[7 * 4 + 3], 255);  // opaque
}

TEST_F(RenderAssets, FaultsNameTheFileAndThePlace) {
    // A sheet's text, the sprite asked for, and a piece of the message that must come back.
    struct Case {
        std::string sheet;
        std::string path;
        std::string message;
    };
    // The numbers are just past the limits: a rect 9 wide in a picture of 8, and side borders of 3
    // + 3 = 6 in a sprite 4 wide. The entry for "b" has a sound sheet and fails on the name asked
    // for.
    const Case cases[] = {
        {R"({"sprites": {"a": {"rect": [0, 0, 9, 4]}}})", "art/kit:a", "sprites/a: rect lies outside"},
        {R"({"sprites": {"a": {"rect": [0, 0, 4, 4], "pivto": [0, 0]}}})", "art/kit:a", "unknown key \"pivto\""},
        {R"({"sprites": {"a": {"pivot": [0, 0]}}})", "art/kit:a", "rect is required"},
        {R"({"sprites": {"a": {"rect": [0, 0, 4, 4], "border": [3, 0, 3, 0]}}})", "art/kit:a", "border does not fit"},
        {R"({"sprites": {"a": {"rect": [0, 0, 4, 4]}}})", "art/kit:b", "no sprite \"b\""},
        {R"({"sprites": {}, "ppu": 3})", "art/kit:a", "unknown key \"ppu\""},
        {R"({"sprites": )", "art/kit:a", "kit.sheet.json: not a JSON object"},
    };
    for (const Case& c : cases) {
        Write("art/kit.sheet.json", c.sheet);
        // A store that has already read the sheet could answer from the previous case's text, so
        // each case starts with a new one.
        store_.reset();
        try {
            Store().Get<engine::Sprite>(c.path);
            ADD_FAILURE() << "no fault for " << c.sheet;
        } catch (const engine::ContentError& error) {
            // Only a part of the message is compared, so its wording around that part may change.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(RenderAssets, DamagedOrOversizedPicturesAreRefused) {
    std::ifstream in(root_ / "art" / "kit.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The header survives and the pixel data breaks off.
    Write("art/cut.png", bytes.substr(0, bytes.size() / 2));
    std::string huge = bytes;
    // In a PNG the width is a big-endian number at bytes 16 to 19, after the 8-byte signature and
    // the length and type of the first chunk. Setting its highest byte to 0x7f gives 0x7f000008
    // for a width of 8.
    huge[16] = 0x7f;  // a width of about two thousand million pixels in the header
    Write("art/huge.png", huge);
    Write("art/text.png", "not a picture at all, but long enough to have a header");
    std::string flipped = bytes;
    // The closing chunk takes the last 12 bytes and the checksum of the chunk before it 4 more, so
    // 20 from the end falls in that chunk's data. The exclusive or is sure to change the byte,
    // whatever it was.
    flipped[flipped.size() - 20] ^= 0x21;  // inside the pixel data: refused at load, although not decoded there
    Write("art/flipped.png", flipped);
    for (const char* path : {"art/cut", "art/huge", "art/text", "art/flipped"})
        EXPECT_THROW(Store().Get<engine::Texture>(path), engine::ContentError) << path;
}

TEST_F(RenderAssets, PicturesKnowTheirSizeAtLoadAndDecodeWhenRead) {
    const auto kit = Store().Get<engine::Texture>("art/kit");
    EXPECT_EQ(kit->Width(), 8);
    EXPECT_EQ(kit->Height(), 4);
    // The size is known without decoding; the call to Pixels() below is what fills the texture.
    EXPECT_FALSE(kit->HoldsPixels());
    EXPECT_EQ(kit->Pixels().pixels[0], 255);  // red at the top-left
    EXPECT_TRUE(kit->HoldsPixels());
}

TEST_F(RenderAssets, ABackdropDecodesTheBytesCheckedAtLoadAndOnceLetGoItsFile) {
    // Encodes a full-screen picture of one colour. The fill of 255 leaves alpha opaque, since the
    // loop sets the other three channels only.
    auto solid = [](std::uint8_t red, std::uint8_t blue) {
        engine::Image image{1920, 1080, std::vector<std::uint8_t>(1920u * 1080 * 4, 255)};
        for (std::size_t at = 0; at < image.pixels.size(); at += 4) {
            image.pixels[at] = red;
            image.pixels[at + 1] = 0;
            image.pixels[at + 2] = blue;
        }
        const auto png = engine::EncodePng(image);
        return std::string(png.begin(), png.end());
    };
    const std::string red = solid(255, 0), blue = solid(0, 255);
    Write("art/backdrop.png", red);
    const auto backdrop = Store().Get<engine::Texture>("art/backdrop");  // made ahead on a worker
    // The file turns blue before the pixels are first asked for, so red below can only come from
    // what was read at load.
    Write("art/backdrop.png", blue);
    EXPECT_EQ(backdrop->Pixels().pixels[0], 255) << "the first decode reads no file";
    // Without letting go, the next Pixels() would return the red pixels still held and never reach
    // the file.
    backdrop->ReleasePixels();
    EXPECT_EQ(backdrop->Pixels().pixels[2], 255) << "a later decode reads the file as it is now";
}

TEST_F(RenderAssets, ALargeSheetsSpritesArePicturesOfTheirPartsMadeFromOneDecodeKeptForAWhile) {
    // 512 x 512: red on the left of x = 256, green from there; all blue once it is written again.
    auto sheet = [](bool blue) {
        // Every byte starts at 255 and the loop sets three channels of each pixel, so alpha stays
        // opaque.
        engine::Image image{512, 512, std::vector<std::uint8_t>(512u * 512 * 4, 255)};
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) {
                std::uint8_t* pixel = image.Row(y) + x * 4;
                pixel[0] = !blue && x < 256 ? 255 : 0;
                pixel[1] = !blue && x >= 256 ? 255 : 0;
                pixel[2] = blue ? 255 : 0;
            }
        const auto png = engine::EncodePng(image);
        return std::string(png.begin(), png.end());
    };
    Write("art/big.png", sheet(false));
    Write("art/big.sheet.json", R"({"sprites": {
        "red": {"rect": [0, 0, 256, 256], "pivot": [0.5, 0], "border": [1, 2, 3, 4]},
        "seam": {"rect": [250, 10, 12, 4]}}})");
    const auto red = Store().Get<engine::Sprite>("art/big:red");
    const auto seam = Store().Get<engine::Sprite>("art/big:seam");
    // Unlike the two sprites of the small sheet above, these do not share a texture.
    ASSERT_NE(red->texture, seam->texture);
    EXPECT_EQ(red->rect, (engine::RectI{0, 0, 256, 256}));
    EXPECT_EQ(red->pivot, glm::vec2(0.5f, 0));
    EXPECT_EQ(red->border, glm::vec4(1, 2, 3, 4));
    // The rect is relative to the sprite's own 12 x 4 picture, so its origin moves from (250, 10)
    // to (0, 0), while the pivot and border of the other sprite stay as authored.
    EXPECT_EQ(seam->rect, (engine::RectI{0, 0, 12, 4}));
    EXPECT_EQ(seam->texture->Width(), 12);
    EXPECT_EQ(seam->texture->Height(), 4);
    const auto channels = [](const engine::Texture& texture, int x, int y) {
        const std::uint8_t* pixel = texture.Pixels().Row(y) + x * 4;
        return std::vector<int>{pixel[0], pixel[1], pixel[2], pixel[3]};
    };
    // Column 5 of the part is sheet column 250 + 5 = 255, the last red one, and column 6 is 256,
    // the first green one. A part cut one pixel off would fail one of the two.
    EXPECT_EQ(channels(*seam->texture, 5, 3), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(channels(*seam->texture, 6, 0), (std::vector<int>{0, 255, 0, 255}));

    // The sheet's pixels stay for a while: the other sprite, and this one made again, come from them.
    Write("art/big.png", sheet(true));
    // (255, 255) is the last pixel of the 256 x 256 part; a column further right the sheet is
    // green.
    EXPECT_EQ(channels(*red->texture, 255, 255), (std::vector<int>{255, 0, 0, 255}));
    // Letting go makes the next Pixels() build the part again. One idle call in between is not
    // enough to drop the sheet, so the answer is still red although the file is blue by now.
    seam->texture->ReleasePixels();
    engine::ForgetIdleSheetPixels();
    EXPECT_EQ(channels(*seam->texture, 0, 0), (std::vector<int>{255, 0, 0, 255}));

    // Unused for long enough, they go: the sheet is read again for the next sprite made.
    for (int frame = 0; frame <= 120; ++frame) engine::ForgetIdleSheetPixels();
    // The part holds pixels of its own, so they must go too before the sheet is needed again.
    seam->texture->ReleasePixels();
    EXPECT_EQ(channels(*seam->texture, 0, 0), (std::vector<int>{0, 0, 255, 255}));
}

TEST_F(RenderAssets, SortingLayersAreReadStrictly) {
    const auto layers = engine::SortingLayers::Parse(R"({"layers": ["Ground", "Top"]})", "layers.json");
    // "Default" is put in front of the names in the file, which moves "Top" from place 1 to 2.
    EXPECT_EQ(layers.names, (std::vector<std::string>{"Default", "Ground", "Top"}));
    EXPECT_EQ(layers.IndexOf("Top"), 2);
    EXPECT_EQ(layers.IndexOf("Nope"), -1);
    // A repeated name, a misspelt key and a name that is not a string are each refused.
    EXPECT_THROW(engine::SortingLayers::Parse(R"({"layers": ["A", "A"]})", "x"), engine::ContentError);
    EXPECT_THROW(engine::SortingLayers::Parse(R"({"layer": ["A"]})", "x"), engine::ContentError);
    EXPECT_THROW(engine::SortingLayers::Parse(R"({"layers": [1]})", "x"), engine::ContentError);
}

}  // namespace

namespace {

/// Reads one authored field against the test's content folder.
class StubReader final : public engine::FieldReader {
public:
    // The store is kept by reference and must outlive the reader.
    explicit StubReader(engine::AssetStore& assets) : assets_(assets) {}
    std::string Place() const override { return "thing.json: Box"; }
    // Puts the place in front of the message, which the last test looks for. It must not return,
    // as its declaration promises.
    [[noreturn]] void Fail(const std::string& message) const override {
        throw engine::ContentError(Place() + ": " + message);
    }
    // Does nothing: the fields read here name assets and layers, not objects of a scene.
    void Reference(const nlohmann::json&, const std::type_info&, bool, std::function<void(engine::Object*)>) override {}
    engine::AssetStore& Assets() override { return assets_; }

private:
    engine::AssetStore& assets_;
};

TEST_F(RenderAssets, AuthoredSpritesAndSortingLayersAreChecked) {
    // The codec checks a layer name against this list, so the file must be there before the first
    // read.
    Write("config/sorting_layers.json", R"({"layers": ["Ground", "Top"]})");
    StubReader reader(Store());
    engine::SortingLayerName layer;
    engine::FieldCodec<engine::SortingLayerName>::Read("Top", layer, reader);
    EXPECT_EQ(layer.value, "Top");
    EXPECT_THROW(engine::FieldCodec<engine::SortingLayerName>::Read("Tpo", layer, reader), engine::ContentError);

    std::shared_ptr<const engine::Sprite> sprite;
    engine::FieldCodec<std::shared_ptr<const engine::Sprite>>::Read("art/kit", sprite, reader);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect.w, 8);
    try {
        engine::FieldCodec<std::shared_ptr<const engine::Sprite>>::Read("art/missing", sprite, reader);
        ADD_FAILURE() << "a missing sprite was accepted";
    } catch (const engine::ContentError& error) {
        // The fault must name both the authored field's place and the asset that was not found.
        EXPECT_NE(std::string(error.what()).find("thing.json: Box: "), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("art/missing"), std::string::npos) << error.what();
    }
}

}  // namespace
