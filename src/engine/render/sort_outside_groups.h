#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace engine {

/// Takes its object's drawables out of the sorting groups above them: they sort by their own layers and orders
/// among the scene's top-level drawables, while the object stays where it is in the tree (a flat shadow that
/// follows its unit but lies under every unit standing in it). The drawables of its children are not taken.
class SortOutsideGroups final : public Component {
public:
    SortOutsideGroups() { MarkDrawn(); }
    static void Describe(Schema<SortOutsideGroups>&) {}
};

}  // namespace engine
