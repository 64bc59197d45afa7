/*
 * Searches the objects below a given one by name, without testing the starting object's own name.
 */
#include "core/helpers/get_child.h"

#include "engine/scene/scene_object.h"

namespace greyfen {

engine::SceneObject* GetChild::FindChild(const engine::SceneObject& inside, std::string_view wanted, bool recursive) {
    for (std::size_t i = 0; i < inside.ChildCount(); ++i) {
        engine::SceneObject& child = inside.Child(i);
        if (child.Name() == wanted) return &child;
        // A match deep under the first child therefore wins over a second child that bears the
        // name itself.
        if (recursive)
            if (engine::SceneObject* found = FindChild(child, wanted, true)) return found;
    }
    return nullptr;
}

}  // namespace greyfen
