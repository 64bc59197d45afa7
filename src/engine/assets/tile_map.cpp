/*
 * Turns a Tiled JSON map from the asset store into a TileMap, checking it as it reads.
 * TileMap::Load makes a temporary MapReader, whose Read parses the document and takes the header,
 * the tilesets and then the layers. Tilesets come first because the tiles of a layer are checked
 * against those already in the map. Pixels are divided by TileMap::pixelsPerUnit and y is negated
 * on the way in, so the stored positions, sizes and offsets are in world units. The first fault
 * throws and the partly filled map is dropped, so a caller gets a whole map or an exception.
 */
#include "engine/assets/tile_map.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_json.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace engine {
namespace {

using nlohmann::json;

/// Reads the parts of a Tiled file that the game uses, naming the place of each fault.
class MapReader {
public:
    // The path is copied, but the store is held by reference and must outlive the reader.
    MapReader(std::string_view path, AssetStore& store) : path_(path), store_(store) {}

    // Marked noreturn because callers go straight on to use the value they have just checked, with
    // no branch for the failed case.
    [[noreturn]] void Fail(const std::string& place, const std::string& message) const {
        throw ContentFault(path_, place, message);
    }

    // The reference points into the node, so it is valid only while the parsed document lives;
    // Read keeps that document until the layers are done.
    const json& Member(const json& node, const char* key, const std::string& place) const {
        const auto found = node.find(key);
        if (found == node.end()) Fail(place, std::string(key) + ": missing");
        return *found;
    }
    // A missing key gives the fallback unless it is required; a key that is present must be valid
    // even when it is optional.
    int Int(const json& node, const char* key, const std::string& place, int fallback, bool required = false) const {
        if (!node.contains(key)) {
            if (required) Fail(place, std::string(key) + ": missing");
            return fallback;
        }
        const json& value = node[key];
        // The range is tested on the JSON value, before the conversion to int could cut it. A
        // number written as 3.0 is a float to the parser and is refused.
        if (!value.is_number_integer() || value < 0 || value > std::numeric_limits<int>::max())
            Fail(place, std::string(key) + ": expected a whole number that is not negative");
        return value.get<int>();
    }
    // Unlike Int, this takes negative and fractional values, which offsets, positions and
    // rotations need.
    float Number(const json& node, const char* key, const std::string& place, float fallback) const {
        if (!node.contains(key)) return fallback;
        if (!node[key].is_number()) Fail(place, std::string(key) + ": expected a number");
        return node[key].get<float>();
    }
    // A missing key and an empty text both come back as "", so a caller that must tell them apart
    // checks for the key itself.
    std::string Text(const json& node, const char* key, const std::string& place) const {
        if (!node.contains(key)) return {};
        if (!node[key].is_string()) Fail(place, std::string(key) + ": expected a text");
        return node[key].get<std::string>();
    }
    // Absent means true: a layer that says nothing of its visibility is visible.
    bool Flag(const json& node, const char* key, const std::string& place) const {
        if (!node.contains(key)) return true;
        if (!node[key].is_boolean()) Fail(place, std::string(key) + ": expected true or false");
        return node[key].get<bool>();
    }

    /// Tiled's list of {name, type, value} as one object.
    json Properties(const json& node, const std::string& place) const {
        // Starts as an empty object, not null, so that a node without properties still yields an
        // object.
        json properties = json::object();
        if (!node.contains("properties")) return properties;
        const json& list = node["properties"];
        if (!list.is_array()) Fail(place, "properties: expected a list");
        for (const auto& property : list) {
            if (!property.is_object() || !property.contains("name") || !property["name"].is_string() ||
                !property.contains("value"))
                Fail(place, "properties: expected {\"name\", \"value\"}");
            // The declared type is dropped, as the value keeps its JSON type. When a name occurs
            // twice, the later value wins.
            properties[property["name"].get<std::string>()] = property["value"];
        }
        return properties;
    }

    /// An image path written relative to the map, as an asset path; art drawn as SVG is built into PNG.
    std::string ImagePath(const std::string& image, const std::string& place) const {
        namespace fs = std::filesystem;
        const fs::path relative(image);
        // An absolute path must be refused before the join, because joining one would discard the
        // map's folder.
        if (image.empty() || relative.is_absolute()) Fail(place, "image: \"" + image + "\" leaves the content folder");
        // Normalizing folds the inner ".." steps, so one left at the front means the path climbs
        // out of the root. From maps/town.tmj, "../tiles/grass.png" becomes "tiles/grass.png" and
        // passes, while "../../grass.png" becomes "../grass.png" and fails.
        const fs::path joined = (fs::path(path_).parent_path() / relative).lexically_normal();
        if (joined.empty() || *joined.begin() == "..")
            Fail(place, "image: \"" + image + "\" leaves the content folder");
        std::string asset = joined.generic_string();
        if (joined.extension() == ".svg") asset = fs::path(joined).replace_extension(".png").generic_string();
        try {
            // Called for its check alone, after the switch from .svg to .png, so it is the built
            // image that must resolve. A failure is thrown again with the place in the map added.
            store_.Resolve(asset);
        } catch (const ContentError& error) {
            Fail(place, std::string("image: ") + error.what());
        }
        return asset;
    }

    MapTileset Tileset(const json& node, const std::string& place) const {
        if (!node.is_object()) Fail(place, "expected an object");
        if (node.contains("source"))
            Fail(place, "the tileset is kept in another file; embed it in the map (Tiled: Embed Tileset)");
        MapTileset tileset;
        tileset.name = Text(node, "name", place);
        tileset.firstGid = static_cast<std::uint32_t>(Int(node, "firstgid", place, 0, true));
        // Id 0 stands for no tile, so a tileset can't start there.
        if (tileset.firstGid == 0) Fail(place, "firstgid: must be at least 1");
        if (!node.contains("image")) Fail(place, "image: missing (tilesets of single images are not used)");
        tileset.image = ImagePath(Text(node, "image", place), place);
        tileset.imageWidth = Int(node, "imagewidth", place, 0);
        tileset.imageHeight = Int(node, "imageheight", place, 0);
        tileset.columns = Int(node, "columns", place, 0, true);
        tileset.tileCount = Int(node, "tilecount", place, 0, true);
        tileset.tileWidth = Int(node, "tilewidth", place, 0, true);
        tileset.tileHeight = Int(node, "tileheight", place, 0, true);
        tileset.margin = Int(node, "margin", place, 0);
        tileset.spacing = Int(node, "spacing", place, 0);
        // Int lets 0 through, but a grid with no columns or with tiles of no size can't be cut
        // from an image.
        if (tileset.columns == 0 || tileset.tileWidth == 0 || tileset.tileHeight == 0)
            Fail(place, "columns and the tile size must be above 0");
        return tileset;
    }

    MapTileLayer TileLayer(const json& node, const std::string& place, const TileMap& map) const {
        MapTileLayer layer;
        layer.name = Text(node, "name", place);
        layer.width = Int(node, "width", place, 0, true);
        layer.height = Int(node, "height", place, 0, true);
        layer.visible = Flag(node, "visible", place);
        layer.opacity = Number(node, "opacity", place, 1);
        // An offset of 32, 128 pixels becomes 0.5, -2 units: Tiled's y grows downward and the
        // world's grows upward.
        layer.offset = {Number(node, "offsetx", place, 0) / TileMap::pixelsPerUnit,
                        -Number(node, "offsety", place, 0) / TileMap::pixelsPerUnit};
        layer.properties = Properties(node, place);
        if (node.contains("chunks")) Fail(place, "infinite maps are not supported");
        if (node.contains("encoding") && node["encoding"] != "csv")
            Fail(place, "data: expected a plain list of tiles (Tiled: tile layer format CSV)");
        if (node.contains("compression") && node["compression"] != "")
            Fail(place, "data: expected a plain list of tiles (Tiled: tile layer format CSV)");
        const json& data = Member(node, "data", place);
        if (!data.is_array()) Fail(place, "data: expected a list of tiles");
        // Widened before multiplying, so that two large int sizes don't overflow int.
        const std::size_t expected = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
        if (data.size() != expected)
            Fail(place, "data: expected " + std::to_string(expected) + " tiles, found " + std::to_string(data.size()));
        layer.gids.reserve(expected);
        for (std::size_t i = 0; i < data.size(); ++i) {
            const json& gid = data[i];
            // Turns the index into column and row: in a layer 10 wide, tile 23 is "tile 3, 2". A
            // width of 0 never reaches the division, since the data must then be empty.
            const std::string where = place + ": tile " + std::to_string(i % static_cast<std::size_t>(layer.width)) +
                                      ", " + std::to_string(i / static_cast<std::size_t>(layer.width));
            // Int can't be used here: a flip bit such as 0x80000000 makes a valid gid larger than
            // an int holds.
            if (!gid.is_number_unsigned() || gid > std::numeric_limits<std::uint32_t>::max())
                Fail(where, "expected a tile number");
            const auto value = gid.get<std::uint32_t>();
            if (TileGid::Id(value) != 0) {
                // TilesetOf looks only at where tilesets start, so the end is checked here. With
                // firstGid 101 and 40 tiles, ids 101 to 140 pass and 141 fails. Both terms come
                // from non-negative ints, so the unsigned sum can't wrap.
                const MapTileset* tileset = map.TilesetOf(value);
                if (!tileset ||
                    TileGid::Id(value) >= tileset->firstGid + static_cast<std::uint32_t>(tileset->tileCount))
                    Fail(where, "tile " + std::to_string(TileGid::Id(value)) + " is in no tileset");
            }
            // Stored with its flip bits; readers take the bare id through TileGid::Id.
            layer.gids.push_back(value);
        }
        return layer;
    }

    MapObject Object(const json& node, const std::string& layerPlace, std::size_t index) const {
        std::string place = layerPlace + ": object " + std::to_string(index);
        if (!node.is_object()) Fail(place, "expected an object");
        MapObject object;
        object.id = Int(node, "id", place, 0);
        object.name = Text(node, "name", place);
        // Faults up to here name the object by its index in the list; from here on by its id and
        // name, which can be found in the editor.
        place = layerPlace + ": object " + std::to_string(object.id) +
                (object.name.empty() ? "" : " (" + object.name + ")");  // as TileMap::PlaceOf
        // "class" wins over "type" whenever the key is present, even if its text is empty.
        object.type = node.contains("class") ? Text(node, "class", place) : Text(node, "type", place);
        if (node.contains("template"))
            Fail(place, "Tiled's object templates are not used; name a template with a \"template\" property");
        const float unit = TileMap::pixelsPerUnit;
        object.position = {Number(node, "x", place, 0) / unit, -Number(node, "y", place, 0) / unit};
        object.size = {Number(node, "width", place, 0) / unit, Number(node, "height", place, 0) / unit};
        // Mirroring y reverses the sense of a turn: Tiled's 90 clockwise is stored as -90
        // counter-clockwise.
        object.rotation = -Number(node, "rotation", place, 0);
        if (node.contains("polygon")) {
            const json& points = node["polygon"];
            if (!points.is_array()) Fail(place, "polygon: expected a list of points");
            for (const auto& point : points) {
                if (!point.is_object() || !point.contains("x") || !point.contains("y") || !point["x"].is_number() ||
                    !point["y"].is_number())
                    Fail(place, "polygon: expected points {\"x\", \"y\"}");
                // Scaled and mirrored like the position, but not added to it: the points stay
                // relative to the object.
                object.polygon.emplace_back(point["x"].get<float>() / unit, -point["y"].get<float>() / unit);
            }
        }
        object.properties = Properties(node, place);
        // The property also stays in properties; templatePath is a checked copy, left empty when
        // there is none.
        if (object.properties.contains("template")) {
            const json& path = object.properties["template"];
            if (!path.is_string() || path.get<std::string>().empty())
                Fail(place, "template: expected the path of a template");
            object.templatePath = path.get<std::string>();
        }
        return object;
    }

    // Tile and object layers go to separate lists, each in file order, so their order relative to
    // one another is not kept. Hidden layers are read and checked too.
    void Layers(const json& list, const std::string& prefix, TileMap& map) const {
        if (!list.is_array()) Fail(prefix, "layers: expected a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& node = list[i];
            std::string place = "layer " + std::to_string(i);
            if (!node.is_object()) Fail(place, "expected an object");
            const std::string name = Text(node, "name", place);
            // The index names the layer until its name is known, and stays in use for a layer
            // without one.
            if (!name.empty()) place = "layer " + name;
            const std::string type = Text(node, "type", place);
            if (type == "tilelayer") {
                map.tileLayers.push_back(TileLayer(node, place, map));
            } else if (type == "objectgroup") {
                MapObjectLayer layer;
                layer.name = name;
                layer.visible = Flag(node, "visible", place);
                layer.properties = Properties(node, place);
                const json& objects = Member(node, "objects", place);
                if (!objects.is_array()) Fail(place, "objects: expected a list");
                for (std::size_t j = 0; j < objects.size(); ++j) layer.objects.push_back(Object(objects[j], place, j));
                map.objectLayers.push_back(std::move(layer));
            } else if (type == "imagelayer" || type == "group") {
                Fail(place, "layers of type \"" + type + "\" are not used");
            } else {
                Fail(place, "type: unknown layer type \"" + type + "\"");
            }
        }
    }

    std::shared_ptr<const TileMap> Read() const {
        const json document = ReadContentJson(store_, path_);
        if (!document.is_object()) Fail("", "expected a Tiled map");
        auto map = std::make_shared<TileMap>();
        map->path = path_;
        const std::string orientation = Text(document, "orientation", "map");
        if (orientation != "orthogonal") Fail("map", "orientation: only orthogonal maps are used");
        if (document.contains("infinite") && document["infinite"] == true)
            Fail("map", "infinite maps are not supported");
        map->width = Int(document, "width", "map", 0, true);
        map->height = Int(document, "height", "map", 0, true);
        map->tileWidth = Int(document, "tilewidth", "map", 0, true);
        map->tileHeight = Int(document, "tileheight", "map", 0, true);
        map->properties = Properties(document, "map");
        if (document.contains("tilesets")) {
            const json& tilesets = document["tilesets"];
            if (!tilesets.is_array()) Fail("map", "tilesets: expected a list");
            for (std::size_t i = 0; i < tilesets.size(); ++i) {
                std::string place = "tileset " + std::to_string(i);
                // Looks at the name with care because the entry is not yet checked; a malformed
                // one keeps its index and is then refused by Tileset.
                if (tilesets[i].is_object() && tilesets[i].contains("name") && tilesets[i]["name"].is_string())
                    place = "tileset " + tilesets[i]["name"].get<std::string>();
                map->tilesets.push_back(Tileset(tilesets[i], place));
            }
        }
        // Must follow the tilesets: with none loaded, any tile other than 0 would be refused.
        Layers(Member(document, "layers", "map"), "map", *map);
        return map;
    }

private:
    std::string path_;
    AssetStore& store_;
};

}  // namespace

// Picks the tileset with the highest firstGid not above the id, whatever the order of the list.
// With tilesets starting at 1 and 101, id 150 gives the second and id 100 the first. The pointer
// is into tilesets and lasts until that list changes.
const MapTileset* TileMap::TilesetOf(std::uint32_t gid) const {
    const std::uint32_t id = TileGid::Id(gid);
    if (id == 0) return nullptr;
    const MapTileset* found = nullptr;
    for (const auto& tileset : tilesets)
        if (tileset.firstGid <= id && (!found || tileset.firstGid > found->firstGid)) found = &tileset;
    return found;
}

std::string TileMap::PlaceOf(const MapObjectLayer& layer, const MapObject& object) {
    return "layer " + layer.name + ": object " + std::to_string(object.id) +
           (object.name.empty() ? "" : " (" + object.name + ")");
}

std::shared_ptr<const TileMap> TileMap::Load(std::string_view path, AssetStore& store) {
    return MapReader(path, store).Read();
}

}  // namespace engine
