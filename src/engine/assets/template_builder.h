#pragma once

#include "engine/assets/template.h"
#include "engine/assets/template_outline.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetStore;
class Scene;
class SceneObject;

/// Builds scene objects from templates, screens and the object entries of scene files and maps.
///
/// A file's tree is its base's tree (when it names one) with its own keys over it: object keys replace,
/// components are matched by type (in order) and their fields merge, children are matched by name and a
/// child with "remove": true goes. A child {"template": path, ...} is that template with the entry's keys
/// over it. Fields are read through the components' schemas; references are resolved once the whole
/// instance exists, from the root of the nearest template instance. Every fault is a ContentError that
/// names the file and the place in it, and nothing is left built.
class TemplateBuilder {
public:
    explicit TemplateBuilder(AssetStore& assets, const ComponentRegistry& registry = ComponentRegistry::Shared());
    ~TemplateBuilder() = default;

    AssetStore& Assets() const { return assets_; }
    const ComponentRegistry& Registry() const { return registry_; }

    /// The parsed file, shared through the store's cache.
    std::shared_ptr<const Template> Load(std::string_view path);

    /// Builds the instance under a hidden holder, resolves its references, then moves it under the parent
    /// and shows it with the parent, so that its components are created and enabled in this call. A given
    /// position is in the world; otherwise the authored one is kept, relative to the parent.
    SceneObject& Instantiate(const Template& source, SceneObject& parent, std::optional<glm::vec2> position = {});
    SceneObject& Instantiate(const Template& source, Scene& scene, std::optional<glm::vec2> position = {});
    SceneObject& Instantiate(std::string_view path, SceneObject& parent, std::optional<glm::vec2> position = {});
    SceneObject& Instantiate(std::string_view path, Scene& scene, std::optional<glm::vec2> position = {});

    /// Runs on a built instance while it is still hidden, before any of its components comes alive, so that
    /// what they must find when they are created (a network identity) is set first. A throw leaves nothing.
    using Prepare = std::function<void(SceneObject& instance)>;
    /// A template at the root of a scene, prepared before it is shown.
    SceneObject& Instantiate(const Template& source, Scene& scene, std::optional<glm::vec2> position,
                             const Prepare& prepare);

    /// An object entry of a content file other than a template (a scene's object list): an inline object or
    /// {"template": path, ...overrides}. The file and place name it in messages.
    SceneObject& InstantiateEntry(const nlohmann::json& entry, std::string_view file, std::string_view place,
                                  Scene& scene, std::optional<glm::vec2> position = {});
    /// A template whose root takes a given name (an object of a map), at a world position and rotation.
    SceneObject& InstantiateNamed(std::string_view path, std::string_view name, Scene& scene, glm::vec2 position,
                                  float rotation);

    /// Builds a template or an entry without showing it and throws it away: every fault of its files, fields,
    /// references and assets is found, and no component callback runs.
    void Check(std::string_view path);
    void CheckEntry(const nlohmann::json& entry, std::string_view file, std::string_view place);

    /// What a template makes at its root, merged from its file and its bases by the rules above, with nothing
    /// built. A fault of its files or of their merging throws as building does; field values and references
    /// are not read.
    TemplateOutline Outline(std::string_view path);
    /// The same over the whole tree of a template, or of an object entry of another content file (a scene's
    /// object list): every object below the root with its components.
    TemplateOutline OutlineTree(std::string_view path);
    TemplateOutline OutlineEntry(const nlohmann::json& entry, std::string_view file, std::string_view place);

    struct Blueprint;

private:
    SceneObject& Place(const Blueprint& blueprint, Scene& scene, SceneObject* parent, std::optional<glm::vec2> position,
                       const Prepare& prepare = {});
    void BuildDetached(const Blueprint& blueprint);

    AssetStore& assets_;
    const ComponentRegistry& registry_;
};

}  // namespace engine
