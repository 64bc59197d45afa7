#include "engine/assets/content_check.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_json.h"
#include "engine/assets/scene_file_builder.h"
#include "engine/assets/template_builder.h"
#include "engine/assets/tile_map.h"
#include "engine/services/localization.h"

#include <set>

namespace engine {

void CheckTextsFile(std::string_view path, AssetStore& assets) {
    const nlohmann::json texts = ReadContentJson(assets, path);
    if (!texts.is_object()) throw ContentFault(path, "", "expected one object of texts by key");
    for (const auto& [key, value] : texts.items())
        if (!value.is_string()) throw ContentFault(path, key, "expected a text");
}

ContentCheck::ContentCheck(AssetStore& assets, const ComponentRegistry& registry)
    : assets_(assets), registry_(registry) {}

void ContentCheck::AddKind(std::string folder, std::string extension, Check check) {
    kinds_.push_back({std::move(folder), std::move(extension), std::move(check)});
}

std::vector<std::string> ContentCheck::Run() {
    std::vector<std::string> faults;
    std::set<std::string> told;  // a fault of a base or a template is met again by everything that uses it
    auto report = [&](const ContentError& error) {
        if (told.insert(error.what()).second) faults.emplace_back(error.what());
    };
    auto each = [&](std::string_view folder, std::string_view extension, const Check& check) {
        std::vector<std::string> files;
        try {
            files = assets_.ListRecursive(folder, extension);
        } catch (const ContentError& error) {
            report(error);
        }
        for (const auto& file : files) {
            try {
                check(file, assets_);
            } catch (const ContentError& error) {
                report(error);
            }
        }
    };

    TemplateBuilder templates(assets_, registry_);
    SceneFileBuilder scenes(assets_, registry_);
    const Check checkTemplate = [&](std::string_view file, AssetStore&) { templates.Check(file); };
    each("templates", ".json", checkTemplate);
    each("screens", ".json", checkTemplate);
    each("scenes", ".json", [&](std::string_view file, AssetStore&) { scenes.Check(file, report); });
    each("maps", ".tmj", [&](std::string_view file, AssetStore& assets) {
        // Maps that no scene names yet: their own faults, and whether the templates they name exist.
        const auto map = assets.Get<TileMap>(file);
        for (const auto& layer : map->objectLayers)
            for (const auto& object : layer.objects) {
                if (object.templatePath.empty()) continue;
                try {
                    templates.Load(object.templatePath);
                } catch (const ContentError& error) {
                    const std::string message = error.what();
                    if (message.rfind(object.templatePath + ": ", 0) == 0)
                        report(error);  // a fault inside the template, told as its own
                    else
                        report(ContentFault(map->path, TileMap::PlaceOf(layer, object), "template: " + message));
                }
            }
    });
    const auto faultsBeforeTexts = faults.size();
    each("texts", ".json", &CheckTextsFile);
    // The languages are compared only when every texts file reads; a key that two files of one language give
    // shows only when the tables are put together.
    if (faults.size() == faultsBeforeTexts) try {
            for (auto& fault : Localization(assets_).TranslationFaults()) report(ContentError(fault));
        } catch (const ContentError& error) {
            report(error);
        }
    for (const auto& kind : kinds_) each(kind.folder, kind.extension, kind.check);
    return faults;
}

}  // namespace engine
