/*
 * Turns one layer of a loaded map into the data it is drawn from, and finds the tileset behind a
 * global tile id. FromMap copies the grid and gathers the tilesets, with their pictures, by rising
 * first id; TilesetOf depends on that order. A picture that fails to load or is too small ends the
 * whole conversion with a ContentError.
 */
#include "engine/render/tile_layer_data.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/tile_map.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

const Tileset* TileLayerData::TilesetOf(std::uint32_t gid) const {
    gid &= kIdMask;
    const Tileset* found = nullptr;
    // The last tileset starting at or below the id wins: with starts 1 and 101, id 120 falls to
    // the second.
    for (const Tileset& tileset : tilesets)
        if (gid >= tileset.firstGid) found = &tileset;
    // A tileCount of 0 sets no upper end. With firstGid 101 and 50 tiles, id 160 is 59 past the
    // start, so no tileset holds it.
    if (!found || (found->tileCount > 0 && gid - found->firstGid >= static_cast<std::uint32_t>(found->tileCount)))
        return nullptr;
    return found;
}

std::shared_ptr<const TileLayerData> TileLayerData::FromMap(const TileMap& map, const MapTileLayer& layer,
                                                            AssetStore& assets) {
    auto data = std::make_shared<TileLayerData>();
    data->width = layer.width;
    data->height = layer.height;
    data->tileWidth = map.tileWidth;
    data->tileHeight = map.tileHeight;
    data->gids = layer.gids;
    std::vector<const MapTileset*> sorted;  // TilesetOf looks them up in the order of their first tiles
    for (const MapTileset& tileset : map.tilesets) sorted.push_back(&tileset);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->firstGid < b->firstGid; });
    for (const MapTileset* each : sorted) {
        const MapTileset& source = *each;
        Tileset tileset;
        try {
            tileset.texture = assets.Get<Texture>(source.image);
        } catch (const ContentError& error) {
            throw ContentError(map.path + ": tileset " + source.name + ": " + error.what());
        }
        // A larger picture passes, since drawing divides by the texture's real size; in a smaller
        // one, tiles could lie outside the picture.
        if (tileset.texture->Width() < source.imageWidth || tileset.texture->Height() < source.imageHeight)
            throw ContentError(map.path + ": tileset " + source.name + ": the picture is smaller than the map says");
        tileset.firstGid = source.firstGid;
        tileset.columns = source.columns;
        tileset.tileWidth = source.tileWidth;
        tileset.tileHeight = source.tileHeight;
        tileset.margin = source.margin;
        tileset.spacing = source.spacing;
        tileset.tileCount = source.tileCount;
        data->tilesets.push_back(std::move(tileset));
    }
    return data;
}

}  // namespace engine
