#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of layers, one bit a layer: mask 73 is layers 0, 3 and 6.
using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask MaskOfLayers(std::initializer_list<int> layers) {
    LayerMask mask = 0;
    for (int layer : layers)
        if (layer >= 0 && layer < kLayerCount) mask |= LayerMask{1} << layer;
    return mask;
}

/// Which layers touch which: every pair touches unless switched off. It also keeps the names of the layers,
/// so that authored content may name them.
class CollisionMatrix {
public:
    bool Touches(int a, int b) const;
    void SetTouches(int a, int b, bool touch);
    /// The layers that a layer touches.
    LayerMask TouchMask(int layer) const;

    /// The layer of a name, or -1.
    int LayerOf(std::string_view name) const;
    const std::string& NameOf(int layer) const;
    void SetName(int layer, std::string name);

    /// Reads {"layers": ["Default", ...], "ignore": [["Default", "Walls"], [3, 6], ...]}: the names by number
    /// (both keys optional) and the pairs that do not touch, by name or number. A fault throws a ContentError.
    static CollisionMatrix FromJson(const nlohmann::json& json);

private:
    int Resolve(const nlohmann::json& value) const;

    std::array<LayerMask, kLayerCount> touches_ = [] {
        std::array<LayerMask, kLayerCount> all{};
        all.fill(kAllLayers);
        return all;
    }();
    std::array<std::string, kLayerCount> names_{};
};

}  // namespace engine
