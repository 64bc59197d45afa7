/*
 * Parses template files and serves them as shared const trees from the asset store.
 */
#include "engine/assets/template.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_json.h"

namespace engine {

std::shared_ptr<const Template> Template::Load(std::string_view path, AssetStore& store) {
    auto loaded = std::make_shared<Template>();
    loaded->path = std::string(path);
    loaded->tree = ReadContentJson(store, path);
    return loaded;
}

std::shared_ptr<const Template> Template::Shared(std::string_view path, AssetStore& store) {
    // Registers only when no loader is there, so one already set stays in place.
    if (!store.HasLoader<Template>()) store.SetLoader<Template>(&Template::Load);
    return store.Get<Template>(path);
}

}  // namespace engine
