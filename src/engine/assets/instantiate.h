#pragma once

#include "engine/assets/template.h"
#include "engine/assets/template_outline.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string_view>

namespace engine {

class Scene;
class SceneObject;

/// Builds a template (a path such as "templates/yard/doll.json", or one already parsed) under a parent or
/// at the root of a scene, with the AssetStore bound in the engine's project context and the component
/// registry bound there (the shared one otherwise). Its components are created and enabled inside this
/// call when the parent is shown. A given position is in the world. Throws ContentError, leaving nothing.
SceneObject& Instantiate(std::string_view path, SceneObject& parent, std::optional<glm::vec2> position = {});
SceneObject& Instantiate(std::string_view path, Scene& scene, std::optional<glm::vec2> position = {});
SceneObject& Instantiate(const Template& source, SceneObject& parent, std::optional<glm::vec2> position = {});
SceneObject& Instantiate(const Template& source, Scene& scene, std::optional<glm::vec2> position = {});

/// What the template of a path makes at its root, read with the same store and registry without building
/// anything (TemplateBuilder::Outline).
TemplateOutline Outline(std::string_view path);

}  // namespace engine
