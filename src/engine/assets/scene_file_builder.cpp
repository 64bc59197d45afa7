/*
 * Turns a scene file into a list of entries, the file's own objects first and then the map's
 * objects that name a template, and either builds them into a scene or checks them one by one.
 * Build and Check share Entries and differ in what a fault does: it ends a build, while a check
 * reports it and goes on where it can. Map entries point into the TileMap, so whoever reads the
 * list must hold the map as long. Build is a coroutine that spreads the work over frames.
 */
#include "engine/assets/scene_file_builder.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_json.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cctype>

namespace engine {

/// One object to build: an entry of the file, or a map object that names a template.
struct SceneFileBuilder::Entry {
    nlohmann::json entry;  ///< null for a map object
    const MapObject* mapObject = nullptr;
    std::string file;
    std::string place;
};

SceneFileBuilder::SceneFileBuilder(AssetStore& assets, const ComponentRegistry& registry)
    : templates_(assets, registry) {
    assets.SetLoader<TileMap>(&TileMap::Load);
}

SceneBuilder SceneFileBuilder::AsSceneBuilder() {
    // Captures only the pointer, so onMap and objectsPerFrame are read when a load runs, not when
    // this is called.
    return [this](Scene& scene, SceneLoad& load) { return Build(scene, load); };
}

std::string SceneFileBuilder::FileOf(std::string_view sceneName) const {
    auto lower = [](std::string_view text) {
        std::string result(text);
        std::transform(result.begin(), result.end(), result.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return result;
    };
    const std::string wanted = "scenes/" + lower(sceneName) + ".json";
    // Both sides are lowered, but the listed spelling is returned: "menu" gives
    // "scenes/Menu.json", which also opens where file names are case sensitive.
    for (const auto& file : templates_.Assets().List("scenes", ".json"))
        if (lower(file) == wanted) return file;
    throw ContentError("no scene file for \"" + std::string(sceneName) + "\" in scenes/");
}

std::vector<SceneFileBuilder::Entry> SceneFileBuilder::Entries(std::string_view file,
                                                               std::shared_ptr<const TileMap>& map,
                                                               const std::function<void(const ContentError&)>* report) {
    const nlohmann::json document = ReadContentJson(templates_.Assets(), file);
    if (!document.is_object()) throw ContentFault(file, "", "expected an object");
    std::vector<Entry> entries;
    for (const auto& [key, value] : document.items()) {
        if (key == "objects") {
            if (!value.is_array()) throw ContentFault(file, "", "objects: expected a list");
            for (std::size_t i = 0; i < value.size(); ++i) {
                const nlohmann::json& entry = value[i];
                std::string place = "objects[" + std::to_string(i) + "]";
                if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
                    place = entry["name"].get<std::string>();
                entries.push_back({entry, nullptr, std::string(file), place});
            }
        } else if (key == "map") {
            if (!value.is_string()) throw ContentFault(file, "", "map: expected the path of a map");
            try {
                // The inner handler adds the scene file's name when the map itself cannot be read,
                // and passes on a message that already starts with the map's path. Both throws
                // land in the outer handler, so with a report the map stays null and the file's
                // own objects are still listed.
                try {
                    map = templates_.Assets().Get<TileMap>(value.get<std::string>());
                } catch (const ContentError& error) {
                    const std::string message = error.what();
                    if (message.rfind(value.get<std::string>() + ": ", 0) == 0) throw;  // a fault inside the map
                    throw ContentFault(file, "", "map: " + message);
                }
            } catch (const ContentError& error) {
                if (!report) throw;
                (*report)(error);
            }
        } else {
            throw ContentFault(file, "", key + ": unknown key");
        }
    }
    // Done after the loop, so the file's own objects come first whatever the order of its keys.
    if (map)
        for (const auto& layer : map->objectLayers)
            for (const auto& object : layer.objects)
                if (!object.templatePath.empty())
                    entries.push_back({nullptr, &object, map->path, TileMap::PlaceOf(layer, object)});
    return entries;
}

namespace {

// A map object's template that cannot be read is the map's fault; a fault inside the template is its own.
void LoadMapTemplate(TemplateBuilder& templates, const MapObject& object, const std::string& file,
                     const std::string& place) {
    try {
        templates.Load(object.templatePath);
    } catch (const ContentError& error) {
        const std::string message = error.what();
        if (message.rfind(object.templatePath + ": ", 0) == 0) throw;
        throw ContentFault(file, place, "template: " + message);
    }
}

}  // namespace

Task<> SceneFileBuilder::Build(Scene& scene, SceneLoad& load) {
    // The scene may go away during a wait, so this is tested after each one, before scene is used
    // again.
    const Ref<Scene> alive = scene;
    std::shared_ptr<const TileMap> map;
    const std::vector<Entry> entries = Entries(FileOf(scene.Name()), map);
    if (map && onMap) onMap(*map, scene);
    std::size_t built = 0;
    for (const auto& entry : entries) {
        if (entry.mapObject) {
            const MapObject& object = *entry.mapObject;
            LoadMapTemplate(templates_, object, entry.file, entry.place);
            templates_.InstantiateNamed(object.templatePath, object.name, scene, object.position, object.rotation);
        } else {
            templates_.InstantiateEntry(entry.entry, entry.file, entry.place, scene);
        }
        // The added one keeps the progress below 1 here: four objects give 1/5 to 4/5.
        load.SetProgress(static_cast<float>(++built) / static_cast<float>(entries.size() + 1));
        // With 16 per frame, 40 objects wait after 16 and 32, and 32 objects wait only after 16,
        // as nothing is left to build after the last. Zero turns the waits off.
        if (objectsPerFrame > 0 && built % objectsPerFrame == 0 && built < entries.size()) {
            co_await NextFrame();
            if (!alive || alive->Unloading()) co_return;  // unloaded meanwhile: nothing more to build
        }
    }
}

void SceneFileBuilder::Check(std::string_view file, const std::function<void(const ContentError&)>& report) {
    std::vector<Entry> entries;
    std::shared_ptr<const TileMap> map;  // its objects are the entries' own
    try {
        // A fault of the file itself leaves no list and ends the check; a map that cannot be read
        // is reported inside Entries and does not.
        entries = Entries(file, map, &report);
    } catch (const ContentError& error) {
        report(error);
        return;
    }
    for (const auto& entry : entries) {
        try {
            if (entry.mapObject) {
                LoadMapTemplate(templates_, *entry.mapObject, entry.file, entry.place);
                templates_.Check(entry.mapObject->templatePath);
            } else {
                templates_.CheckEntry(entry.entry, entry.file, entry.place);
            }
        } catch (const ContentError& error) {
            report(error);
        }
    }
}

}  // namespace engine
