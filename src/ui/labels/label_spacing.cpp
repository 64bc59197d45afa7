#include "ui/labels/label_spacing.h"

#include "engine/render/text/font.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/world_canvas_renderer.h"
#include "world/units/entity.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace greyfen {
namespace {

constexpr std::string_view kLabelLayer = "Overhead";

bool Overlap(const LabelSpacing::Box& a, float raiseA, const LabelSpacing::Box& b, float raiseB) {
    if ((a.fixed || b.fixed) && a.unit && a.unit == b.unit) return false;
    return std::abs(a.x - b.x) < a.halfWidth + b.halfWidth && a.bottom + raiseA < b.bottom + raiseB + b.height &&
           b.bottom + raiseB < a.bottom + raiseA + a.height;
}

bool IsOverhead(const engine::Canvas& canvas) {
    return canvas.Space() == engine::CanvasSpace::world && canvas.SortingLayer() == kLabelLayer &&
           canvas.Owner().GetComponent<engine::WorldCanvasRenderer>();
}

bool IsLabel(const engine::Canvas& canvas) {
    return IsOverhead(canvas) && !canvas.Owner().GetComponent<engine::UiRect>();
}

/// A bar draws its images within its rectangle; one without a shown image (a progress bar at rest) takes no room.
bool IsShownBar(const engine::Canvas& canvas) {
    if (!IsOverhead(canvas) || !canvas.Owner().GetComponent<engine::UiRect>()) return false;
    for (const engine::UiImage* image : canvas.Owner().GetComponentsInChildren<engine::UiImage>())
        if (image->Owner().ActiveInHierarchy() && image->Enabled() && image->GetColor().a > 0) return true;
    return false;
}

bool Centred(engine::UiAlign align) {
    return align == engine::UiAlign::upperCenter || align == engine::UiAlign::middleCenter ||
           align == engine::UiAlign::lowerCenter;
}

}  // namespace

void LabelSpacing::Describe(engine::Schema<LabelSpacing>& schema) { schema.Optional("gap", &LabelSpacing::gap); }

std::vector<float> LabelSpacing::Raises(const std::vector<Box>& boxes) {
    std::vector<std::size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return boxes[a].bottom != boxes[b].bottom ? boxes[a].bottom < boxes[b].bottom : boxes[a].x < boxes[b].x;
    });
    std::vector<float> raises(boxes.size(), 0);
    // What is placed, by its middle from left to right: a label can only meet those whose middles lie within its
    // own half width and the widest half width of all (raises are upward only), which in a crowd of units with
    // their bars is a few among hundreds.
    const auto byX = [&](std::size_t a, std::size_t b) { return boxes[a].x < boxes[b].x; };
    float widest = 0;
    for (const Box& box : boxes) widest = std::max(widest, box.halfWidth);
    std::vector<std::size_t> placed;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].fixed) placed.push_back(i);
    std::sort(placed.begin(), placed.end(), byX);
    std::vector<std::size_t> near;
    for (const std::size_t i : order) {
        if (boxes[i].fixed) continue;
        const float reach = boxes[i].halfWidth + widest;
        const auto from = std::lower_bound(placed.begin(), placed.end(), boxes[i].x - reach,
                                           [&](std::size_t j, float x) { return boxes[j].x < x; });
        near.clear();
        for (auto at = from; at != placed.end() && boxes[*at].x <= boxes[i].x + reach; ++at) near.push_back(*at);
        // Each pass lifts the label over the lowest one it still meets; raises only grow, so this ends.
        for (std::size_t pass = 0; pass <= near.size(); ++pass) {
            float lift = raises[i];
            for (const std::size_t j : near)
                if (Overlap(boxes[i], raises[i], boxes[j], raises[j]))
                    lift = std::max(lift, boxes[j].bottom + raises[j] + boxes[j].height - boxes[i].bottom);
            if (lift == raises[i]) break;
            raises[i] = lift;
        }
        placed.insert(std::upper_bound(placed.begin(), placed.end(), i, byX), i);
    }
    return raises;
}

float LabelSpacing::LineWidth(const engine::UiText& text, const std::shared_ptr<const engine::Font>& font) {
    auto kept = measured_.extract(&text);
    if (kept) {
        const Measured& last = kept.mapped();
        if (last.font.lock() == font && last.text == text.Text() && last.size == text.Size() &&
            last.literal == text.Literal()) {
            const float width = last.width;
            measuring_.insert(std::move(kept));
            return width;
        }
    }
    const float width = text.LineWidth(*font);
    measuring_.insert_or_assign(&text, Measured{font, text.Text(), text.Size(), text.Literal(), width});
    return width;
}

void LabelSpacing::LateUpdate() {
    const engine::UiSystem* ui = engine::Engine::Current().GetSystem<engine::UiSystem>();
    if (!ui) return;
    std::vector<engine::Canvas*> labels;
    std::vector<Box> boxes;
    for (engine::Canvas* canvas : ui->Canvases()) {
        const bool bar = IsShownBar(*canvas);
        if (!bar && !IsLabel(*canvas)) continue;
        const engine::CanvasRect bounds = canvas->Bounds();
        const glm::vec2 shift = canvas->WorldShift();
        const glm::vec2 low = canvas->CanvasToWorld(bounds.min) - shift;
        const glm::vec2 high = canvas->CanvasToWorld(bounds.max) - shift;
        const Entity* unit = canvas->Owner().GetComponentInParent<Entity>();
        if (bar) {
            boxes.push_back({(low.x + high.x) / 2, std::min(low.y, high.y), std::abs(high.y - low.y) + gap,
                             std::abs(high.x - low.x) / 2, true, unit});
            labels.push_back(nullptr);
            continue;
        }
        const float unitsPerCanvasUnit =
            bounds.max.x > bounds.min.x ? std::abs(high.x - low.x) / (bounds.max.x - bounds.min.x) : 0;
        const auto* drawer = canvas->Owner().GetComponent<engine::WorldCanvasRenderer>();
        float halfWidth = 0;
        for (const engine::UiText* text : canvas->Owner().GetComponentsInChildren<engine::UiText>()) {
            if (text->Text().empty()) continue;
            const std::shared_ptr<const engine::Font> font = drawer->FontOf(*text);
            if (!font) continue;  // not drawn either
            const float width = std::min(LineWidth(*text, font), bounds.max.x - bounds.min.x);
            // A centred line reaches half its width each way; one that starts or ends at the middle its whole.
            halfWidth = std::max(halfWidth, (Centred(text->Align()) ? width / 2 : width) * unitsPerCanvasUnit);
        }
        if (halfWidth <= 0) {
            canvas->SetWorldShift({0, 0});
            continue;
        }
        labels.push_back(canvas);
        boxes.push_back(
            {(low.x + high.x) / 2, std::min(low.y, high.y), std::abs(high.y - low.y) + gap, halfWidth, false, unit});
    }
    // What was not met this frame (a text gone, or no longer on a label) is let go.
    measured_.swap(measuring_);
    measuring_.clear();
    const std::vector<float> raises = Raises(boxes);
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i]) labels[i]->SetWorldShift({0, raises[i]});
}

}  // namespace greyfen
