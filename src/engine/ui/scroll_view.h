#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_rect.h"

#include <glm/vec2.hpp>

namespace engine {

enum class ScrollMovement { elastic, clamped };

template <>
struct EnumNames<ScrollMovement> {
    static constexpr std::pair<ScrollMovement, const char*> values[] = {{ScrollMovement::elastic, "elastic"},
                                                                        {ScrollMovement::clamped, "clamped"}};
};

/// Moves its `content` inside its `viewport` (its own rectangle unless authored), which clips what lies
/// outside. A drag moves the content along the allowed axes; the wheel moves it by `wheelStep` canvas units a
/// step. Clamped content never leaves its bounds; elastic content may be pulled past them, against a growing
/// resistance, and springs back over about `elasticity` seconds once let go. Content smaller than the
/// viewport rests at its upper left.
class ScrollView final : public Component,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler,
                         public ScrollHandler {
public:
    static void Describe(Schema<ScrollView>& schema) {
        schema.Required("content", &ScrollView::content_);
        schema.Optional("viewport", &ScrollView::viewport_);
        schema.Optional("horizontal", &ScrollView::horizontal_);
        schema.Optional("vertical", &ScrollView::vertical_);
        schema.Optional("movement", &ScrollView::movement_);
        schema.Optional("elasticity", &ScrollView::elasticity_);
        schema.Optional("wheelStep", &ScrollView::wheelStep_);
    }

    void SetParts(UiRect* content, UiRect* viewport);
    void SetAxes(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    void SetMovement(ScrollMovement movement) { movement_ = movement; }
    bool Dragging() const { return dragging_; }
    /// How far the content stands past its bounds, in canvas units (zero when it rests within them).
    glm::vec2 Overshoot() const;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event, float steps) override;

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    const UiRect* Viewport() const;
    /// The move that brings content at a given position back within bounds.
    glm::vec2 Correction(glm::vec2 position) const;
    float Scale() const;
    void MoveTo(glm::vec2 position);

    Ref<UiRect> content_;
    Ref<UiRect> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    ScrollMovement movement_ = ScrollMovement::elastic;
    float elasticity_ = 0.1f;
    float wheelStep_ = 60;
    bool dragging_ = false;
    glm::vec2 dragStartContent_{};
    glm::vec2 dragStartPointer_{};
};

}  // namespace engine
