#pragma once

#include "engine/assets/record_schema.h"
#include "engine/render/color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace greyfen {

/// Switches far objects off while they lie wholly outside the camera's wide area, and on again when they come
/// near it. Offline only: online every client must keep the room's objects alive.
class Occlusion2D : public engine::Component {
public:
    /// One switched object: its rectangle, a half-size about its centre.
    struct ObjectSettings {
        std::string title;
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::SpriteRenderer> renderer;
        glm::vec2 sized{0, 0};
        glm::vec2 center{0, 0};
        glm::vec2 topLeft{0, 0}, topRight{0, 0}, bottomLeft{0, 0}, bottomRight{0, 0};
        float right = 0, left = 0, top = 0, bottom = 0;
        glm::vec2 additiveSize{0, 0};
        bool showBorders = true;
        engine::Color drawColor = engine::Color::White();
        bool isStatic = false;

        static void Describe(engine::RecordSchema<ObjectSettings>& schema);
    };

    static void Describe(engine::Schema<Occlusion2D>& schema);

    std::vector<engine::Ref<engine::SceneObject>> objects;
    std::vector<ObjectSettings> objectsSettings{ObjectSettings{}};
    float updateRateInSeconds = 0.1f;
    glm::vec2 additiveSizeAll{0, 0};
    bool overrideAllObjectsSettings = true;
    bool overridingShowBordersAll = true;
    engine::Color overridingDrawColorAll = engine::Color::White();
    bool overridingIsStaticAll = true;
    bool isInitialized = false;
    bool hasSavedOverridingSettings = true;

    /// Whether an entry's rectangle overlaps the area of a camera at a point with an orthographic size, on a
    /// screen of an aspect (width over height).
    static bool Overlaps(const ObjectSettings& setting, glm::vec2 camera, float orthographicSize, float aspect);
    /// Moves an entry's rectangle to the centre of its object's drawn bounds, unless it is static.
    void Refresh(ObjectSettings& setting) const;
    /// Shows or hides the entry's object; offline only.
    void UpdateObject(ObjectSettings& setting, bool visible);
    /// One pass over every entry.
    void UpdateAll();

protected:
    void OnCreate() override;
    void FixedUpdate() override;

private:
    float timer_ = 0;
    engine::Ref<engine::Camera> camera_;
};

}  // namespace greyfen
