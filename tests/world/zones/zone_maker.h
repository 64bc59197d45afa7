#pragma once

#include "engine/physics/box_collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <glm/vec2.hpp>

#include <string>

namespace testing_support {

/// A zone of that type on an object of its own, a trigger box of 4 by 4 around the point. The object is shown
/// only once the zone is on it, so that the zone starts as a scene's zone does.
template <class Zone>
Zone& MakeZone(engine::Scene& scene, const std::string& name, glm::vec2 at) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.SetActive(false);
    object.SetPosition(at);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize({4, 4});
    box.SetTrigger(true);
    Zone& zone = object.AddComponent<Zone>();
    object.SetActive(true);
    return zone;
}

}  // namespace testing_support
