#pragma once

#include "engine/scene/schema.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The sorting layers in their authored order, from the back to the front. They are authored in
/// content/config/sorting_layers.json as {"layers": ["Background", "Ground", "Default", ...]}; "Default", the
/// layer of everything that names none, is put first when the list leaves it out.
struct SortingLayers {
    static constexpr std::string_view kPath = "config/sorting_layers.json";
    static constexpr std::string_view kDefault = "Default";

    std::vector<std::string> names{std::string(kDefault)};

    /// Its place from the back, or -1 for a name that is not in the list.
    int IndexOf(std::string_view name) const;

    /// Reads the authored list; throws ContentError naming the file on a fault.
    static SortingLayers Parse(std::string_view json, std::string_view file);
};

/// The name of a sorting layer as a drawable keeps it. Authored as a text that must name a layer of the list.
/// Drawing keeps the name's place in its list of layers beside it, with the number of that list, so that
/// the name is looked up once and not each frame; a new name or a new list looks it up again.
struct SortingLayerName {
    // Drawing reads the place each frame, and the name only when the list of layers changed: the place first.
    mutable int place = -1;
    mutable std::uint64_t placedIn = 0;  ///< the number of the list of layers that gave the place; 0 for none
    std::string value{SortingLayers::kDefault};

    void Set(std::string name) {
        value = std::move(name);
        placedIn = 0;
    }
};

template <>
struct FieldCodec<SortingLayerName> {
    static void Read(const nlohmann::json& value, SortingLayerName& field, FieldReader& reader);
};

}  // namespace engine
