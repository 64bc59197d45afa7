/*
 * Hides or destroys scene objects when an authored action asks for it.
 */
#include "ui/developer/scene_helpers.h"

#include "engine/scene/scene_object.h"

namespace greyfen {

void DisableObject::DisableObjectAction() { Owner().SetActive(false); }

void Destroyer::Destroy_(const std::string& obj) {
    engine::SceneObject* target = obj == "." ? &Owner() : Owner().Find(obj);
    // A path that finds nothing is ignored.
    if (target) target->Destroy();
}

}  // namespace greyfen
