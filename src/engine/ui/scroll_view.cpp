/*
 * Moves a content rectangle by drag and wheel and brings it back when it stands past its bounds.
 * Input ends in MoveTo, which asks Correction how far a position is out and then either applies
 * that in full or lets part of the pull show. LateUpdate uses the same Correction to ease elastic
 * content back once no drag holds it. Positions are in the units of the content's parent while
 * rectangles and pointers are in canvas units, so Scale converts between them.
 */
#include "engine/ui/scroll_view.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// The pull past the bounds shown for a raw pull: it grows ever slower and never reaches the view's size.
float Resist(float pull, float view) {
    // A pull of 100 in a view of 400 shows as about 48: 100 * 0.55 / 400 = 0.1375, and 1 - 1 /
    // 1.1375 is about 0.121 of the view.
    if (view <= 0) return 0;
    return (1 - 1 / (std::abs(pull) * 0.55f / view + 1)) * view * (pull < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollView::OnCreate() {
    if (!viewport_) viewport_ = Owner().GetComponent<UiRect>();
    if (UiRect* viewport = viewport_.Get()) viewport->SetClipsChildren(true);
}

void ScrollView::SetParts(UiRect* content, UiRect* viewport) {
    content_ = content;
    viewport_ = viewport ? viewport : Owner().GetComponent<UiRect>();
    if (UiRect* view = viewport_.Get()) view->SetClipsChildren(true);
}

const UiRect* ScrollView::Viewport() const { return viewport_.Get(); }

float ScrollView::Scale() const {
    const UiRect* content = content_.Get();
    // Divides out the content's own scale, which does not affect how far a change of its position
    // moves it. Callers divide by the result, so it is never 0 or negative.
    const float scale = content ? content->Scale() / std::max(1e-6f, content->Owner().LocalScale().x) : 1.0f;
    return scale > 0 ? scale : 1.0f;
}

glm::vec2 ScrollView::Correction(glm::vec2 position) const {
    const UiRect* content = content_.Get();
    const UiRect* viewport = Viewport();
    if (!content || !viewport) return {0, 0};
    const CanvasRect view = viewport->Rect();
    // The content's rectangle were it at the given position; the last layout knows where it is now.
    const glm::vec2 shift = (position - content->ComputedPosition()) * Scale();
    const CanvasRect moved{content->Rect().min + shift, content->Rect().max + shift};
    glm::vec2 fix{0, 0};
    // With a view from 0 to 100, content from 20 to 320 gets -20, and content from -250 to 50 gets
    // 50. Content no larger than the view is pinned to the left edge, so it cannot be scrolled.
    if (horizontal_) {
        if (moved.Size().x <= view.Size().x || moved.min.x > view.min.x)
            fix.x = view.min.x - moved.min.x;
        else if (moved.max.x < view.max.x)
            fix.x = view.max.x - moved.max.x;
    }
    // The mirror of the horizontal case: y grows upwards, so the edge that small content is pinned
    // to is the maximum.
    if (vertical_) {
        if (moved.Size().y <= view.Size().y || moved.max.y < view.max.y)
            fix.y = view.max.y - moved.max.y;
        else if (moved.min.y > view.min.y)
            fix.y = view.min.y - moved.min.y;
    }
    return fix / Scale();
}

glm::vec2 ScrollView::Overshoot() const {
    const UiRect* content = content_.Get();
    return content ? -Correction(content->Position()) * Scale() : glm::vec2(0, 0);
}

void ScrollView::MoveTo(glm::vec2 position) {
    UiRect* content = content_.Get();
    if (!content) return;
    const glm::vec2 start = content->Position();
    if (!horizontal_) position.x = start.x;
    if (!vertical_) position.y = start.y;
    const glm::vec2 fix = Correction(position);
    // The wheel comes here with no drag under way, so even elastic content stops at its bounds
    // then.
    if (movement_ == ScrollMovement::clamped || !dragging_) {
        position += fix;
    } else {
        const glm::vec2 view = Viewport() ? Viewport()->Rect().Size() / Scale() : glm::vec2(0, 0);
        // Adding `fix` puts the content on its bound; `-fix` is the raw pull past it, which is
        // added back weakened.
        position += fix + glm::vec2(Resist(-fix.x, view.x), Resist(-fix.y, view.y));
    }
    content->SetPosition(position);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    const UiRect* content = content_.Get();
    if (!content) return;
    dragging_ = true;
    dragStartContent_ = content->Position();
    dragStartPointer_ = event.pressPosition;  // the content follows the finger from where it went down
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!dragging_) return;
    // Measured from the start of the drag, not from the last event; otherwise the resistance would
    // be applied again to a pull already weakened.
    MoveTo(dragStartContent_ + (event.position - dragStartPointer_) / Scale());
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::OnScroll(const PointerEvent&, float steps) {
    const UiRect* content = content_.Get();
    if (!content || dragging_) return;
    // The vertical axis wins when both are allowed. Positive steps move the content down, which
    // shows what lies above.
    const glm::vec2 along = vertical_ ? glm::vec2(0, -1) : glm::vec2(1, 0);
    MoveTo(content->Position() + along * steps * wheelStep_);
}

void ScrollView::LateUpdate() {
    UiRect* content = content_.Get();
    if (!content || dragging_ || movement_ != ScrollMovement::elastic) return;
    const glm::vec2 fix = Correction(content->Position());
    if (fix == glm::vec2(0, 0)) return;
    const float delta = Engine::Current().GetTime().unscaledDeltaTime;
    // The exponent makes the pace independent of the frame rate: at an elasticity of 0.1, a frame
    // of 1/60 s covers about 39% of the way, and 0.1 s covers about 95%. An elasticity of 0 jumps
    // back at once.
    const float share = elasticity_ > 0 ? 1 - std::exp(-3 * delta / elasticity_) : 1;
    // The last fraction of a unit snaps, so the content comes to rest exactly.
    const glm::vec2 step = glm::length(fix * Scale()) < 0.5f ? fix : fix * share;
    content->SetPosition(content->Position() + step);
}

}  // namespace engine
