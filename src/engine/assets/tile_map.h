#pragma once

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetStore;

/// A tile reference of a tile layer: the tile's global id with Tiled's flip bits on top.
struct TileGid {
    static constexpr std::uint32_t flipX = 0x80000000u;
    static constexpr std::uint32_t flipY = 0x40000000u;
    static constexpr std::uint32_t flipDiagonal = 0x20000000u;
    static constexpr std::uint32_t idMask = 0x0FFFFFFFu;  ///< also drops the hexagonal rotation bit

    static std::uint32_t Id(std::uint32_t gid) { return gid & idMask; }
};

/// An embedded tileset: one image cut into a grid of tiles.
struct MapTileset {
    std::string name;
    std::uint32_t firstGid = 1;
    std::string image;  ///< asset path of the built image
    int imageWidth = 0, imageHeight = 0;
    int columns = 0;
    int tileCount = 0;
    int tileWidth = 0, tileHeight = 0;  ///< pixels
    int margin = 0, spacing = 0;
};

/// A grid of tiles, rows from the top of the map, as Tiled stores them; 0 is no tile.
struct MapTileLayer {
    std::string name;
    int width = 0, height = 0;
    bool visible = true;
    float opacity = 1;
    glm::vec2 offset{0, 0};  ///< world units
    std::vector<std::uint32_t> gids;
    nlohmann::json properties = nlohmann::json::object();

    std::uint32_t At(int column, int row) const { return gids[static_cast<std::size_t>(row) * width + column]; }
};

/// An object of an object layer, in world units with y up.
struct MapObject {
    int id = 0;
    std::string name;
    std::string type;
    glm::vec2 position{0, 0};  ///< Tiled's position of the object: a point, or a rectangle's top-left corner
    glm::vec2 size{0, 0};
    float rotation = 0;              ///< degrees, counter-clockwise
    std::vector<glm::vec2> polygon;  ///< relative to the position
    nlohmann::json properties = nlohmann::json::object();
    std::string templatePath;  ///< its "template" property: the template built at its position, if any
};

struct MapObjectLayer {
    std::string name;
    bool visible = true;
    std::vector<MapObject> objects;
    nlohmann::json properties = nlohmann::json::object();
};

/// A map drawn in Tiled and saved as JSON (.tmj): orthogonal, embedded tilesets, tile data as plain arrays.
/// Tiled's pixels become world units at 64 pixels to the unit; its y down becomes y up, with the map's
/// top-left corner at the world's origin.
struct TileMap {
    static constexpr float pixelsPerUnit = 64;

    std::string path;
    int width = 0, height = 0;          ///< tiles
    int tileWidth = 0, tileHeight = 0;  ///< pixels
    std::vector<MapTileset> tilesets;
    std::vector<MapTileLayer> tileLayers;      ///< in drawing order
    std::vector<MapObjectLayer> objectLayers;  ///< in authored order
    nlohmann::json properties = nlohmann::json::object();

    /// The tileset that holds a tile, or nullptr for no tile.
    const MapTileset* TilesetOf(std::uint32_t gid) const;

    /// How messages name an object of the map: "layer Props: object 12 (Birch)".
    static std::string PlaceOf(const MapObjectLayer& layer, const MapObject& object);

    /// Reads and checks a map of the store; a fault is a ContentError that names the file and the place.
    static std::shared_ptr<const TileMap> Load(std::string_view path, AssetStore& store);
};

}  // namespace engine
