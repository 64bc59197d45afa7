#pragma once

#include "engine/render/sorting_layers.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {

/// Sorts its object's whole subtree as one unit, at its own layer and order: the drawables below it sort among
/// themselves inside the group, and the group sorts among the others. The three-quarter view sets the order
/// from the height of the foot, so it takes the whole range of a 32-bit int.
class SortingGroup : public Component {
public:
    SortingGroup() { MarkDrawn(); }
    static void Describe(Schema<SortingGroup>& schema) {
        schema.Optional("sortingLayer", &SortingGroup::sortingLayer_);
        schema.Optional("sortingOrder", &SortingGroup::sortingOrder_);
    }

    const std::string& SortingLayer() const { return sortingLayer_.value; }
    void SetSortingLayer(std::string name) { sortingLayer_.Set(std::move(name)); }
    const SortingLayerName& SortingLayerKept() const { return sortingLayer_; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

private:
    SortingLayerName sortingLayer_;
    int sortingOrder_ = 0;
};

}  // namespace engine
