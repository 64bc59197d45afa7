/*
 * Turns the authored list of sorting layers into an ordered list of unique names, and checks a
 * drawable's layer name against it. Reading a field gets the parsed list through the asset store
 * and looks the name up there, so a name's index is its place from the back.
 */
#include "engine/render/sorting_layers.h"

#include "engine/assets/asset_store.h"

#include <algorithm>

namespace engine {

int SortingLayers::IndexOf(std::string_view name) const {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

SortingLayers SortingLayers::Parse(std::string_view json, std::string_view file) {
    const auto fail = [&](const std::string& message) { throw ContentError(std::string(file) + ": " + message); };
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) fail("not valid JSON");
    if (!document.is_object()) fail("expected an object with \"layers\"");
    for (const auto& [key, value] : document.items())
        if (key != "layers") fail("unknown key \"" + key + "\"");
    if (!document.contains("layers") || !document["layers"].is_array()) fail("layers: expected a list of names");
    SortingLayers layers;
    // A new list already holds "Default"; left in, an authored "Default" would count as listed
    // twice.
    layers.names.clear();
    for (const auto& entry : document["layers"]) {
        if (!entry.is_string() || entry.get<std::string>().empty()) fail("layers: expected a list of names");
        const auto name = entry.get<std::string>();
        if (layers.IndexOf(name) >= 0) fail("layers: \"" + name + "\" is listed twice");
        layers.names.push_back(name);
    }
    // Putting it first moves the others up by one: ["Background", "Ground"] becomes Default 0,
    // Background 1, Ground 2. An empty list ends as Default alone.
    if (layers.IndexOf(kDefault) < 0) layers.names.insert(layers.names.begin(), std::string(kDefault));
    return layers;
}

void FieldCodec<SortingLayerName>::Read(const nlohmann::json& value, SortingLayerName& field, FieldReader& reader) {
    if (!value.is_string()) reader.Fail("expected the name of a sorting layer");
    const auto name = value.get<std::string>();
    AssetStore& assets = reader.Assets();
    // Without the file this stays the built-in list, in which only "Default" is found.
    SortingLayers layers;
    if (assets.Exists(std::string(SortingLayers::kPath))) {
        try {
            layers = *assets.Get<SortingLayers>(SortingLayers::kPath);
        } catch (const ContentError& error) {
            reader.Fail(error.what());
        }
    }
    if (layers.IndexOf(name) < 0) reader.Fail("unknown sorting layer \"" + name + "\"");
    field.Set(name);
}

}  // namespace engine
