/*
 * Offers building and outlining templates as free functions, so that callers need not carry a
 * store or a registry. Each call makes a short-lived TemplateBuilder from the current engine's
 * project context and forwards its arguments to it.
 */
#include "engine/assets/instantiate.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/template_builder.h"
#include "engine/scene/engine.h"

namespace engine {
namespace {

TemplateBuilder Builder() {
    Container& context = Engine::Current().ProjectContext();
    // The registry binding is optional and falls back to the shared one, while the store is always
    // taken from the context.
    const ComponentRegistry* registry = context.TryResolve<ComponentRegistry>();
    return TemplateBuilder(context.Resolve<AssetStore>(), registry ? *registry : ComponentRegistry::Shared());
}

}  // namespace

SceneObject& Instantiate(std::string_view path, SceneObject& parent, std::optional<glm::vec2> position) {
    return Builder().Instantiate(path, parent, position);
}

SceneObject& Instantiate(std::string_view path, Scene& scene, std::optional<glm::vec2> position) {
    return Builder().Instantiate(path, scene, position);
}

// A parsed template still goes through a builder, which brings the store and registry to build it
// with.
SceneObject& Instantiate(const Template& source, SceneObject& parent, std::optional<glm::vec2> position) {
    return Builder().Instantiate(source, parent, position);
}

SceneObject& Instantiate(const Template& source, Scene& scene, std::optional<glm::vec2> position) {
    return Builder().Instantiate(source, scene, position);
}

TemplateOutline Outline(std::string_view path) { return Builder().Outline(path); }

}  // namespace engine
