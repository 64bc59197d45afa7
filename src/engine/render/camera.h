#pragma once

#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "engine/render/world_view.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// An orthographic view of the world from its object's position, y up. It draws into the screen or into a
/// texture; it can follow an object smoothly, stay inside a confiner, shake, and see only some layers.
/// Cameras draw from the lowest priority up; cameras that draw into textures come before the screen's.
class Camera : public Component {
public:
    Camera() { MarkDrawn(); }
    static void Describe(Schema<Camera>& schema) {
        schema.Optional("orthographicSize", &Camera::orthographicSize_);
        schema.Optional("backgroundColor", &Camera::backgroundColor_);
        schema.Optional("clear", &Camera::clear_);
        schema.Optional("follow", &Camera::follow_);
        schema.Optional("followSmoothing", &Camera::followSmoothing_);
        schema.Optional("followOffset", &Camera::followOffset_);
        schema.Optional("confiner", &Camera::confiner_);
        schema.Optional("shakeDecay", &Camera::shakeDecay_);
        schema.Optional("cullingLayers", &Camera::cullingLayers_);
        schema.Optional("cullingMargin", &Camera::cullingMargin_);
        schema.Optional("priority", &Camera::priority_);
    }

    /// Half the height of the view in world units: 10 shows 20 units from top to bottom.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    /// Whether it fills its view with the background colour before drawing.
    bool Clears() const { return clear_; }
    void SetClears(bool clear) { clear_ = clear; }
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    /// Follows an object: smoothing is the time in seconds to close most of the gap (0 snaps to it).
    void Follow(Ref<SceneObject> target, float smoothing = 0, glm::vec2 offset = {0, 0});
    Ref<SceneObject> FollowTarget() const { return follow_; }

    /// Keeps the view inside a polygon (world points, either winding) or, for two points, the rectangle between
    /// them. An empty list frees it.
    void SetConfiner(std::vector<glm::vec2> points) { confiner_ = std::move(points); }
    const std::vector<glm::vec2>& Confiner() const { return confiner_; }

    /// Adds to the shake; it dies away by shakeDecay a second (the share left after a second is e^-decay).
    void Shake(float strength) { shakeStrength_ += strength; }
    float ShakeStrength() const { return shakeStrength_; }
    glm::vec2 ShakeOffset() const { return shakeOffset_; }

    /// The layers of the objects that it draws; empty sees every layer.
    void SetCullingLayers(std::vector<int> layers) { cullingLayers_ = std::move(layers); }
    bool SeesLayer(int layer) const;
    /// How far beyond the view things are still drawn, in world units (shadows that reach into it).
    float CullingMargin() const { return cullingMargin_; }
    void SetCullingMargin(float margin) { cullingMargin_ = margin; }

    /// Draws into a render target instead of the screen; nullptr draws to the screen again.
    void SetTargetTexture(std::shared_ptr<Texture> target) { target_ = std::move(target); }
    const std::shared_ptr<Texture>& TargetTexture() const { return target_; }

    /// The size in pixels of what it draws into: its texture, or the screen as last seen.
    glm::vec2 ViewSize() const;
    void SetScreenSize(glm::vec2 size) { screenSize_ = size; }
    float PixelsPerUnit() const { return ViewSize().y / (2 * orthographicSize_); }
    /// The world point at the middle of the view, shake included.
    glm::vec2 ViewCenter() const;
    /// The world area that it shows.
    WorldRect ViewRect() const;
    /// Between world points (y up) and pixels of its view (from the top-left, y down).
    glm::vec2 WorldToScreen(glm::vec2 world) const;
    glm::vec2 ScreenToWorld(glm::vec2 screen) const;
    /// A world point as a share of the view: (0, 0) its lower left corner, (1, 1) its upper right one.
    glm::vec2 WorldToViewport(glm::vec2 world) const;

    /// The camera that draws the world onto the screen: the enabled screen camera of the loaded scenes (not
    /// one that is going with its scene) that is drawn last, the one of highest priority; nullptr when none.
    static Camera* Main();

    /// One step of following, confining and shaking; the drawing system calls it after the late updates.
    void Step(float deltaTime);

protected:
    // A shown camera is in its engine's register of cameras.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Confine();

    float orthographicSize_ = 10;
    Color backgroundColor_ = Color::Black();
    bool clear_ = true;
    Ref<SceneObject> follow_;
    float followSmoothing_ = 0;
    glm::vec2 followOffset_{0, 0};
    std::vector<glm::vec2> confiner_;
    float shakeDecay_ = 6;
    std::vector<int> cullingLayers_;
    float cullingMargin_ = 0;
    int priority_ = 0;
    std::shared_ptr<Texture> target_;
    glm::vec2 screenSize_{1920, 1080};
    float shakeStrength_ = 0;
    glm::vec2 shakeOffset_{0, 0};
};

}  // namespace engine
