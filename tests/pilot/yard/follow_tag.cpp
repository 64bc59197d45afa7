/*
 * At start, gives the camera on its own object the first tagged object of the scene to follow,
 * taking the roots in order. Without a camera or a match it does nothing, and the search is not
 * repeated, so an object tagged later is missed.
 */
#include "pilot/yard/follow_tag.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace yard {

namespace {

// Depth first, the object before its children: a tagged parent wins over a tagged descendant, and
// nullptr means that the whole subtree has no match.
engine::SceneObject* FindTagged(engine::SceneObject& object, const std::string& tag) {
    if (object.Tag() == tag) return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (auto* found = FindTagged(object.Child(i), tag)) return found;
    return nullptr;
}

}  // namespace

void YardFollowTag::Start() {
    auto* camera = Owner().GetComponent<engine::Camera>();
    if (!camera) return;
    engine::Scene& scene = Owner().GetScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        if (auto* target = FindTagged(scene.Root(i), tag_)) {
            camera->Follow(target, smoothing_, offset_);
            return;
        }
}

}  // namespace yard
