/*
 * Recomputes a rectangle's height every late update from its authored height and the other
 * rectangle's top.
 */
#include "engine/ui/ui_keep_above.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>

namespace engine {

void UiKeepAbove::LateUpdate() {
    auto* own = Owner().GetComponent<UiRect>();
    if (!own) return;
    // Negative means not captured yet; it must be taken before the first cut.
    if (authoredHeight_ < 0) authoredHeight_ = own->Size().y;
    float height = authoredHeight_;
    if (below && below->Owner().ActiveInHierarchy()) {
        const CanvasRect& mine = own->Rect();
        const CanvasRect& other = below->Rect();
        if (mine.Size().x <= 0 || other.Size().x <= 0) return;  // not laid out yet
        const float scale = own->Scale() > 0 ? own->Scale() : 1;
        // Measured from the authored height, not the current one, so a cut does not hide the
        // overlap that caused it.
        const float authoredFoot = mine.max.y - authoredHeight_ * scale;
        const bool side = mine.min.x < other.max.x && other.min.x < mine.max.x;
        const float floor = other.max.y + gap * scale;
        // With top 500, authored height 300, scale 1, other's top 250 and gap 10, the foot is 200,
        // the floor 260 and the height 240.
        if (side && floor > authoredFoot) height = std::max(0.0f, (mine.max.y - floor) / scale);
    }
    if (own->Size().y != height) own->SetSize({own->Size().x, height});
}

}  // namespace engine
