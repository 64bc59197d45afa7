#include "render_fixture.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/assets/tile_map.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_assets.h"
#include "engine/render/tile_layer_renderer.h"

#include <fstream>
#include <iterator>

namespace {

using namespace testing_support;
using engine::Color;

class WorldShapes : public RenderTest {};

TEST_F(WorldShapes, LinesInWorldOrLocalPoints) {
    auto& object = scene_->CreateObject("Line");
    object.SetPosition({0, -3});
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.SetPoints({{-5, 0}, {0, 0}, {0, 5}});
    line.SetWidth(0.4f);
    line.SetColor(kGreen);
    auto image = Shot();  // world points: the object's position does not count
    EXPECT_EQ(PixelAt(image, 55, 60), ToRgba(kGreen));
    EXPECT_EQ(PixelAt(image, 80, 60), ToRgba(kGreen));  // the corner is closed
    EXPECT_EQ(PixelAt(image, 80, 15), ToRgba(kGreen));
    EXPECT_EQ(PixelAt(image, 55, 63), kBlack);

    line.SetWorldSpace(false);
    image = Shot();
    EXPECT_EQ(PixelAt(image, 55, 60), kBlack);
    EXPECT_EQ(PixelAt(image, 55, 90), ToRgba(kGreen));
}

TEST_F(WorldShapes, ParticlesBurstFlowFallAndDie) {
    auto& object = scene_->CreateObject("Sparks");
    auto& emitter = object.AddComponent<engine::ParticleEmitter>();
    emitter.SetBurst(5);
    emitter.SetRate(10);
    emitter.SetLifetime(1);
    emitter.SetSpeed(0);
    emitter.SetGravity({0, -4});
    emitter.SetSizes(1, 1);
    emitter.SetColors(kRed, kRed);
    Frame();  // starts: the burst
    EXPECT_EQ(emitter.ParticleCount(), 5u);
    EXPECT_EQ(PixelAt(render_.Capture(), 80, 60), ToRgba(kRed));
    Advance(0.5);
    EXPECT_NEAR(static_cast<double>(emitter.ParticleCount()), 10, 1);  // plus half a second at 10 a second
    ASSERT_TRUE(emitter.WorldBounds());
    EXPECT_LT(emitter.WorldBounds()->min.y, -0.4f);  // the first ones have fallen half a unit
    emitter.Stop();
    Advance(1.1);
    EXPECT_EQ(emitter.ParticleCount(), 0u);
}

TEST_F(WorldShapes, TileLayerPutsTilesInTheirCellsWithFlips) {
    // A tileset of two 10 x 10 tiles: red (id 1), then one half green, half blue (id 2).
    engine::Image tiles = Solid(20, 10, kRed);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) {
            const Rgba rgba = ToRgba(x < 15 ? kGreen : kBlue);
            std::copy(rgba.begin(), rgba.end(), tiles.Row(y) + x * 4);
        }
    auto data = std::make_shared<engine::TileLayerData>();
    data->width = 3;
    data->height = 2;
    data->tileWidth = data->tileHeight = 10;
    data->tilesets.push_back({std::make_shared<engine::Texture>(std::move(tiles), false), 1, 2, 10, 10});
    data->gids = {1, 0, 2, 2 | engine::TileLayerData::kFlipHorizontal, 0, 0};
    auto& object = scene_->CreateObject("Ground");
    object.SetPosition({-3, 2});  // top-left corner; cells of one unit
    auto& layer = object.AddComponent<engine::TileLayerRenderer>();
    layer.SetPixelsPerUnit(10);
    layer.SetData(data);
    const auto image = Shot();
    EXPECT_EQ(PixelAt(image, 55, 45), ToRgba(kRed));    // cell (0, 0)
    EXPECT_EQ(PixelAt(image, 65, 45), kBlack);          // cell (1, 0) is empty
    EXPECT_EQ(PixelAt(image, 72, 45), ToRgba(kGreen));  // cell (2, 0): green on the left
    EXPECT_EQ(PixelAt(image, 78, 45), ToRgba(kBlue));
    EXPECT_EQ(PixelAt(image, 52, 55), ToRgba(kBlue));  // cell (0, 1), mirrored: blue on the left
    EXPECT_EQ(PixelAt(image, 58, 55), ToRgba(kGreen));
    EXPECT_EQ(PixelAt(image, 65, 55), kBlack);

    // New data, with a second tileset (a blue tile, id 3): the next draw keeps nothing of the last one's cells.
    auto next = std::make_shared<engine::TileLayerData>(*data);
    next->tilesets.push_back({std::make_shared<engine::Texture>(Solid(10, 10, kBlue), false), 3, 1, 10, 10});
    next->gids = {0, 3, 2, 0, 0, 0};
    layer.SetData(next);
    const auto again = Shot();
    EXPECT_EQ(PixelAt(again, 55, 45), kBlack);
    EXPECT_EQ(PixelAt(again, 65, 45), ToRgba(kBlue));
    EXPECT_EQ(PixelAt(again, 72, 45), ToRgba(kGreen));
    EXPECT_EQ(PixelAt(again, 52, 55), kBlack);
}

}  // namespace

#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/assets/tile_map.h"
#include "engine/render/render_assets.h"

#include <fstream>
#include <iterator>

namespace {

TEST(TileLayerFromMap, TakesTheMapsGridAndTilesetPictures) {
    // The 8 x 4 test picture as a tileset of two 4 x 4 tiles.
    testing_support::ContentFolder content;
    std::ifstream picture(GREYFEN_TEST_DATA_DIR "/render/kit.png", std::ios::binary);
    content.Write("maps/tiles.png", std::string(std::istreambuf_iterator<char>(picture), {}));
    content.Write("maps/m.tmj", R"({"orientation": "orthogonal", "width": 2, "height": 1, "tilewidth": 4,
        "tileheight": 4, "tilesets": [{"firstgid": 1, "name": "ground", "image": "tiles.png", "columns": 2,
        "tilecount": 2, "tilewidth": 4, "tileheight": 4, "imagewidth": 8, "imageheight": 4}],
        "layers": [{"name": "Ground", "type": "tilelayer", "width": 2, "height": 1, "data": [2, 1]}]})");
    engine::AssetStore store(content.Root());
    engine::RegisterRenderAssets(store);
    const auto map = engine::TileMap::Load("maps/m.tmj", store);
    const auto data = engine::TileLayerData::FromMap(*map, map->tileLayers[0], store);
    EXPECT_EQ(data->width, 2);
    EXPECT_EQ(data->tileWidth, 4);
    EXPECT_EQ(data->At(0, 0), 2u);
    ASSERT_EQ(data->tilesets.size(), 1u);
    EXPECT_EQ(data->tilesets[0].texture, store.Get<engine::Texture>("maps/tiles.png"));
    EXPECT_EQ(data->tilesets[0].columns, 2);
    EXPECT_EQ(data->TilesetOf(2), &data->tilesets[0]);
    EXPECT_EQ(data->TilesetOf(3), nullptr);  // beyond its tile count
}

}  // namespace
