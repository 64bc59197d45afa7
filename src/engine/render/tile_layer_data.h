#pragma once

#include "engine/render/texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AssetStore;
struct MapTileLayer;
struct TileMap;

/// A picture of tiles in a grid: tile n of a tileset (from 0) is at column n % columns, row n / columns.
struct Tileset {
    std::shared_ptr<const Texture> texture;
    std::uint32_t firstGid = 1;  ///< the global id of its tile 0
    int columns = 1;
    int tileWidth = 64;  ///< pixels
    int tileHeight = 64;
    int margin = 0;   ///< pixels around the grid
    int spacing = 0;  ///< pixels between tiles
    int tileCount = 0;
};

/// One layer of a tile map as the map loader hands it to the drawing: a grid of global tile ids, row by row
/// from the top, 0 for an empty cell, with the three flip flags of the map format in the highest bits.
struct TileLayerData {
    static constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
    static constexpr std::uint32_t kFlipVertical = 0x40000000u;
    static constexpr std::uint32_t kFlipDiagonal = 0x20000000u;
    static constexpr std::uint32_t kIdMask = 0x0fffffffu;  ///< without the flags (the next bit is for hexagons)

    int width = 0;  ///< cells
    int height = 0;
    int tileWidth = 64;  ///< pixels of a cell
    int tileHeight = 64;
    std::vector<Tileset> tilesets;  ///< by rising firstGid
    std::vector<std::uint32_t> gids;

    std::uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        const std::size_t index = static_cast<std::size_t>(y) * width + x;
        return index < gids.size() ? gids[index] : 0;
    }
    /// The tileset of a global id (flags removed), or nullptr when none holds it.
    const Tileset* TilesetOf(std::uint32_t gid) const;

    /// One tile layer of a loaded map, its tilesets' pictures taken from the store; throws ContentError naming
    /// the map when a picture is missing or does not match its tileset.
    static std::shared_ptr<const TileLayerData> FromMap(const TileMap& map, const MapTileLayer& layer,
                                                        AssetStore& assets);
};

}  // namespace engine
