/*
 * Loads Tiled maps through an AssetStore and checks both outcomes. A good map from the test data
 * must come out in world units and then feed TileLayerData, while a faulty one must throw a
 * ContentError that names the place of the fault. The fault tests build a map for each case by
 * joining fixed JSON with the fragment of that case, in a ContentFolder made anew each time.
 */
#include "engine/assets/tile_map.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/render/tile_layer_data.h"

#include <gtest/gtest.h>

namespace {

TEST(TileMap, ReadsTilesetsLayersAndObjectsInWorldUnits) {
    engine::AssetStore store(GREYFEN_TEST_DATA_DIR "/content_good");
    const auto map = engine::TileMap::Load("maps/yard.tmj", store);
    EXPECT_EQ(map->width, 3);
    EXPECT_EQ(map->properties["music"], "music/title");
    ASSERT_EQ(map->tilesets.size(), 1u);
    EXPECT_EQ(map->tilesets[0].image, "art/world/ground.png") << "the built picture of the SVG, from the content root";
    EXPECT_EQ(map->tilesets[0].columns, 2);

    ASSERT_EQ(map->tileLayers.size(), 1u);
    const auto& ground = map->tileLayers[0];
    EXPECT_EQ(ground.At(2, 0), 0u);
    // The top bit is Tiled's flag for a horizontal flip, so this cell is tile 3 mirrored. At
    // returns the value with its flag, and TileGid::Id strips it.
    EXPECT_EQ(ground.At(1, 1), 0x80000003u);
    EXPECT_EQ(engine::TileGid::Id(ground.At(1, 1)), 3u);
    // The lookup must ignore the flip flag, or this value would lie far beyond the ids of any
    // tileset. The result points into the map's own list.
    EXPECT_EQ(map->TilesetOf(ground.At(1, 1)), &map->tilesets[0]);

    ASSERT_EQ(map->objectLayers.size(), 1u);
    const auto& birch = map->objectLayers[0].objects[0];
    // Tiled's y axis points down and the world's points up, so heights change sign, and with them
    // the sense of rotation.
    EXPECT_EQ(birch.position, glm::vec2(2, -1));
    EXPECT_FLOAT_EQ(birch.rotation, -90);
    EXPECT_EQ(birch.templatePath, "templates/yard/birch.json");
    const auto& pond = map->objectLayers[0].objects[1];
    EXPECT_EQ(pond.type, "water");
    EXPECT_EQ(pond.size, glm::vec2(1, 1));
    EXPECT_EQ(pond.polygon, (std::vector<glm::vec2>{{0, 0}, {1, 0}, {0, -1}}));
    EXPECT_TRUE(pond.templatePath.empty());

    // Every texture request now gets an empty 256 by 128 target, so no picture is read from disk.
    // This has to be set before FromMap asks the store for the tileset's texture.
    store.SetLoader<engine::Texture>([](std::string_view, engine::AssetStore&) {
        return std::shared_ptr<const engine::Texture>(engine::Texture::CreateTarget(256, 128));
    });
    const auto drawn = engine::TileLayerData::FromMap(*map, ground, store);
    EXPECT_EQ(drawn->At(1, 1), 0x80000003u);
    ASSERT_EQ(drawn->tilesets.size(), 1u);
    EXPECT_EQ(drawn->tilesets[0].tileWidth, 128);
    EXPECT_NE(drawn->tilesets[0].texture, nullptr);
}

TEST(TileMap, AMalformedMapGivesOneErrorWithItsPlace) {
    // The text stops inside the open "layers" array, so each case supplies its layers and the
    // closing brackets. The tileset covers ids 1 and 2 only (firstgid 1, tilecount 2), which is
    // why tile 7 below belongs to none.
    const std::string head =
        R"({"orientation": "orthogonal", "width": 2, "height": 1, "tilewidth": 64, "tileheight": 64,
        "tilesets": [{"firstgid": 1, "name": "ground", "image": "ground.png", "columns": 1, "tilecount": 2,
                      "tilewidth": 64, "tileheight": 64}], "layers": [)";
    // The last case depends on the exact spacing of these strings. The third line of the map has
    // 70 characters from the head and 77 from the fragment, so the text ends after column 147 and
    // the fault is placed at 148. Indenting the raw string differently changes that number.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"name": "Ground", "type": "tilelayer", "width": 2, "height": 1, "data": [1]}]})",
         "maps/m.tmj: layer Ground: data: expected 2 tiles, found 1"},
        {R"({"name": "Ground", "type": "tilelayer", "width": 2, "height": 1, "data": [1, 7]}]})",
         "maps/m.tmj: layer Ground: tile 1, 0: tile 7 is in no tileset"},
        {R"({"name": "Ground", "type": "tilelayer", "width": 2, "height": 1, "encoding": "base64", "data": "AAAA"}]})",
         "maps/m.tmj: layer Ground: data: expected a plain list of tiles (Tiled: tile layer format CSV)"},
        {R"({"name": "Props", "type": "objectgroup", "objects": [{"id": 3, "name": "Tree", "x": "left"}]}]})",
         "maps/m.tmj: layer Props: object 3 (Tree): x: expected a number"},
        {R"({"name": "Props", "type": "objectgroup", "objects": [{"id": 3, "properties": [{"name": "template",
            "value": 5}]}]}]})",
         "maps/m.tmj: layer Props: object 3: template: expected the path of a template"},
        {R"({"name": "Ground", "type": "tilelayer", "width": 2, "height": 1, "data": [1, )",
         "maps/m.tmj: line 3, column 148: the file ends too early"},
    };
    for (const auto& [layers, fault] : cases) {
        testing_support::ContentFolder content;
        // The image only has to exist, as its bytes are no real PNG. Without the file each map
        // would have a second fault, the missing image.
        content.Write("maps/ground.png", "png");
        content.Write("maps/m.tmj", head + layers);
        engine::AssetStore store(content.Root());
        try {
            engine::TileMap::Load("maps/m.tmj", store);
            ADD_FAILURE() << "no fault for " << layers;
        } catch (const engine::ContentError& error) {
            // Only the beginning is compared, so a message may go on after the expected text.
            EXPECT_EQ(std::string(error.what()).substr(0, fault.size()), fault);
        }
    }
}

TEST(TileMap, TilesetImagesMustExistInsideTheContent) {
    // Image paths are taken relative to the map's folder: "missing.png" is looked up as
    // "maps/missing.png", and two steps up from "maps" end outside the content root.
    const std::pair<std::string, std::string> cases[] = {
        {R"("source": "ground.tsx")",
         "the tileset is kept in another file; embed it in the map (Tiled: Embed Tileset)"},
        {R"("image": "../../outside.png")", "image: \"../../outside.png\" leaves the content folder"},
        {R"("image": "/usr/share/outside.png")", "image: \"/usr/share/outside.png\" leaves the content folder"},
        {R"("image": "missing.png")", "image: no asset \"maps/missing.png\""},
    };
    for (const auto& [tileset, fault] : cases) {
        testing_support::ContentFolder content;
        content.Write("maps/m.tmj", R"({"orientation": "orthogonal", "width": 1, "height": 1, "tilewidth": 64,
            "tileheight": 64, "layers": [], "tilesets": [{"firstgid": 1, "name": "ground", "columns": 1,
            "tilecount": 1, "tilewidth": 64, "tileheight": 64, )" +
                                        tileset + "}]}");
        engine::AssetStore store(content.Root());
        try {
            engine::TileMap::Load("maps/m.tmj", store);
            ADD_FAILURE() << "no fault for " << tileset;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(std::string(error.what()), "maps/m.tmj: tileset ground: " + fault);
        }
    }
}

}  // namespace
