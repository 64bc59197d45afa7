#pragma once

#include "engine/render/sorting_layers.h"
#include "engine/render/world_view.h"
#include "engine/scene/component.h"
#include "engine/scene/drawing_changes.h"
#include "engine/scene/schema.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// How a sprite relates to the sprite masks that act on it.
enum class MaskInteraction { none, inside, outside };

template <>
struct EnumNames<MaskInteraction> {
    static constexpr std::pair<MaskInteraction, const char*> values[] = {
        {MaskInteraction::none, "none"}, {MaskInteraction::inside, "inside"}, {MaskInteraction::outside, "outside"}};
};

/// Something that the cameras draw in the world. Drawables sort by their sorting layer (in the authored order),
/// then by their order in the layer, then by their place in the tree; a SortingGroup above them sorts its
/// whole subtree as one unit.
class Drawable : public Component {
public:
    Drawable() { MarkDrawn(); }
    static void Describe(Schema<Drawable>& schema) {
        schema.Optional("sortingLayer", &Drawable::sortingLayer_);
        schema.Optional("orderInLayer", &Drawable::orderInLayer_);
    }

    const std::string& SortingLayer() const { return sortingLayer_.value; }
    void SetSortingLayer(std::string name) {
        sortingLayer_.Set(std::move(name));
        drawing_changes::Tell(*this);
    }
    const SortingLayerName& SortingLayerKept() const { return sortingLayer_; }
    int OrderInLayer() const { return orderInLayer_; }
    void SetOrderInLayer(int order) {
        if (orderInLayer_ == order) return;
        orderInLayer_ = order;
        drawing_changes::Tell(*this);
    }

    /// The world area that it covers; nothing when it should never be culled.
    virtual std::optional<WorldRect> WorldBounds() const = 0;
    /// Draws into the view's renderer; style asks for a flat silhouette during a mask pass.
    virtual void Draw(const WorldView& view, const DrawStyle& style) const = 0;
    virtual MaskInteraction Masking() const { return MaskInteraction::none; }

private:
    friend class RenderSystem;
    // Drawing reads the order and the layer's place of every drawable as it collects them: first, beside the
    // component's own fields.
    int orderInLayer_ = 0;
    /// Drawing's: its place in the lists of the last collection (keptIn_), whose work-out it keeps.
    std::int32_t keptPlace_ = 0;
    SortingLayerName sortingLayer_;
    std::uint64_t keptIn_ = 0;
    std::int32_t keptList_ = 0;
};

}  // namespace engine
