#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Font;
class UiText;
}  // namespace engine

namespace greyfen {

/// Keeps the labels over units from printing over each other: each frame the labels that would overlap are
/// stacked, the one that stands lower on the screen keeping its place and the others drawn just above it. A
/// label is a world canvas of the overhead layer that carries its own texts (not a bubble or a bar with a
/// rectangle of its own), as wide as its widest line measured in the font it is drawn in; the objects themselves do
/// not move. A shown bar of the overhead layer (health, progress) never moves: another unit's label that would
/// meet it goes above it, while the labels of its own unit keep the place authored around it.
class LabelSpacing : public engine::Component {
public:
    static void Describe(engine::Schema<LabelSpacing>& schema);

    /// A label's place in the world, before any raise.
    struct Box {
        float x = 0;       ///< the middle
        float bottom = 0;  ///< the lower edge
        float height = 0;
        float halfWidth = 0;
        bool fixed = false;          ///< a bar, which keeps its place
        const void* unit = nullptr;  ///< what it stands over; a bar and a label of one unit never push
    };
    /// How far each label is drawn above its place so that none overlaps another, in the order given.
    static std::vector<float> Raises(const std::vector<Box>& boxes);

    /// Room left between two stacked labels, in world units.
    float gap = 0.05f;

protected:
    void LateUpdate() override;

private:
    /// A text's line width as last measured, with what it was measured from: it is measured again only once
    /// one of these has changed, as a label's text seldom does while it is laid out every frame.
    struct Measured {
        std::weak_ptr<const engine::Font> font;
        std::string text;
        float size = 0;
        bool literal = false;
        float width = 0;
    };
    float LineWidth(const engine::UiText& text, const std::shared_ptr<const engine::Font>& font);

    /// The widths of the texts measured in the last frame; those of this frame, while it is laid out.
    std::unordered_map<const engine::UiText*, Measured> measured_, measuring_;
};

}  // namespace greyfen
