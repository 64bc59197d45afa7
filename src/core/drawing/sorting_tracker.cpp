#include "core/drawing/sorting_tracker.h"

#include "core/helpers/rounding.h"
#include "engine/scene/scene_object.h"

#if __has_include("engine/render/sorting_group.h")
#include "engine/render/sorting_group.h"
#define GREYFEN_HAS_SORTING_GROUP 1
#endif

namespace greyfen {

std::int32_t SortingTracker::SortingOrderFor(float y) {
    const float scaled = y * 100.0f;
    return ClampToInt32(-RoundHalfToEven(scaled));
}

void SortingTracker::Start() {
#ifdef GREYFEN_HAS_SORTING_GROUP
    group_ = Owner().GetComponent<engine::SortingGroup>();
#endif
}

void SortingTracker::FixedUpdate() {
#ifdef GREYFEN_HAS_SORTING_GROUP
    if (group_) group_->SetSortingOrder(SortingOrderFor(Owner().Position().y));
#endif
}

}  // namespace greyfen
