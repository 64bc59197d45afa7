/*
 * Turns an object's height into its sorting group's order at each fixed update.
 */
#include "core/drawing/sorting_tracker.h"

#include "core/helpers/rounding.h"
#include "engine/render/sorting_group.h"
#include "engine/scene/scene_object.h"

namespace greyfen {

// For example, a height of 0.125 scales to 12.5, rounds to 12 and gives order -12.
std::int32_t SortingTracker::SortingOrderFor(float y) {
    const float scaled = y * 100.0f;
    return ClampToInt32(-RoundHalfToEven(scaled));
}

void SortingTracker::Start() { group_ = Owner().GetComponent<engine::SortingGroup>(); }

void SortingTracker::FixedUpdate() {
    if (group_) group_->SetSortingOrder(SortingOrderFor(Owner().Position().y));
}

}  // namespace greyfen
