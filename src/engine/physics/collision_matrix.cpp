/*
 * Keeps which of the 32 layers touch, as one mask a layer, and reads that table and the layer
 * names from JSON. Switching a pair writes both layers' masks, so asking in either order gives the
 * same answer. Plain queries and setters meet a layer out of range with a neutral answer or no
 * change, while reading content throws.
 */
#include "engine/physics/collision_matrix.h"

#include "engine/scene/schema.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

}  // namespace

bool CollisionMatrix::Touches(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    // Row a, bit b: if the row is 73, b = 3 gives 73 >> 3 = 9, whose low bit is 1, and b = 4 gives
    // 4, whose low bit is 0.
    return (touches_[a] >> b) & 1u;
}

void CollisionMatrix::SetTouches(int a, int b, bool touch) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    const LayerMask bitA = LayerMask{1} << a, bitB = LayerMask{1} << b;
    if (touch) {
        touches_[a] |= bitB;
        touches_[b] |= bitA;
    } else {
        touches_[a] &= ~bitB;
        touches_[b] &= ~bitA;
    }
}

LayerMask CollisionMatrix::TouchMask(int layer) const { return ValidLayer(layer) ? touches_[layer] : 0; }

int CollisionMatrix::LayerOf(std::string_view name) const {
    // Layers without a name hold an empty string, so an empty search would otherwise match the
    // first of them.
    if (name.empty()) return -1;
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (names_[layer] == name) return layer;
    return -1;
}

const std::string& CollisionMatrix::NameOf(int layer) const {
    // The result is a reference, so the fallback has to outlive the call.
    static const std::string none;
    return ValidLayer(layer) ? names_[layer] : none;
}

void CollisionMatrix::SetName(int layer, std::string name) {
    if (ValidLayer(layer)) names_[layer] = std::move(name);
}

int CollisionMatrix::Resolve(const nlohmann::json& value) const {
    // A number with a fraction part, even 3.0, is no integer to the JSON library and ends at the
    // last throw.
    if (value.is_number_integer()) {
        const int layer = value.get<int>();
        if (!ValidLayer(layer)) throw ContentError(fmt::format("layer {} is not between 0 and 31", layer));
        return layer;
    }
    if (value.is_string()) {
        const int layer = LayerOf(value.get<std::string>());
        if (layer < 0) throw ContentError(fmt::format("unknown layer \"{}\"", value.get<std::string>()));
        return layer;
    }
    throw ContentError("a layer is a name or a number");
}

CollisionMatrix CollisionMatrix::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw ContentError("the collision matrix is an object");
    CollisionMatrix matrix;
    for (const auto& [key, value] : json.items()) {
        if (key == "layers") {
            if (!value.is_array() || value.size() > kLayerCount)
                throw ContentError("\"layers\" is a list of at most 32 names");
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (!value[i].is_string()) throw ContentError(fmt::format("layers[{}]: expected a name", i));
                const auto name = value[i].get<std::string>();
                // Only names already placed can match, as later ones are still empty. Empty names
                // may repeat: ["Default", "", "Walls"] leaves layer 1 unnamed and puts Walls at 2.
                if (!name.empty() && matrix.LayerOf(name) >= 0)
                    throw ContentError(fmt::format("layers[{}]: \"{}\" is named twice", i, name));
                matrix.names_[i] = name;
            }
        } else if (key != "ignore") {
            throw ContentError(fmt::format("unknown key \"{}\"", key));
        }
    }
    // Pairs wait until every name is in place, because they may use names and the library walks
    // keys in sorted order, "ignore" before "layers".
    if (auto ignore = json.find("ignore"); ignore != json.end()) {
        if (!ignore->is_array()) throw ContentError("\"ignore\" is a list of layer pairs");
        for (std::size_t i = 0; i < ignore->size(); ++i) {
            const auto& pair = (*ignore)[i];
            if (!pair.is_array() || pair.size() != 2)
                throw ContentError(fmt::format("ignore[{}]: expected a pair of layers", i));
            try {
                matrix.SetTouches(matrix.Resolve(pair[0]), matrix.Resolve(pair[1]), false);
            } catch (const ContentError& error) {
                // Resolve cannot tell which pair failed, so the index is put in front: [3, 40] as
                // the second pair reports ignore[1].
                throw ContentError(fmt::format("ignore[{}]: {}", i, error.what()));
            }
        }
    }
    return matrix;
}

}  // namespace engine
