#include "engine/render/text/text_drawing.h"

#include "engine/render/renderer.h"
#include "engine/render/text/font.h"
#include "engine/render/texture.h"

#include <vector>

namespace engine {

const Texture& AtlasTexture(const Font& font) {
    auto& cache = font.atlasTexture_;
    if (!cache.texture || cache.version != font.AtlasVersion()) {
        // New glyphs change a few rows of the atlas: those alone are copied, unless the atlas has grown.
        if (cache.texture)
            cache.texture->UpdateRows(font.Atlas(), cache.changedFirst, cache.changedEnd);
        else
            cache.texture = std::make_shared<Texture>(font.Atlas());
        cache.version = font.AtlasVersion();
        cache.changedFirst = cache.changedEnd = 0;
    }
    return *cache.texture;
}

namespace {

/// The glyphs' quads, each corner placed by place: a template, since it runs for every corner of every glyph.
template <class Place>
void DrawGlyphs(Renderer& renderer, const Font& font, const TextLayout& layout, const Place& place, Color tint) {
    if (layout.quads.empty()) return;
    const Texture& atlas = AtlasTexture(font);
    const float width = static_cast<float>(atlas.Width()), height = static_cast<float>(atlas.Height());
    // Kept from text to text: every label of every frame comes through here.
    thread_local std::vector<Vertex> vertices;
    thread_local std::vector<int> indices;
    vertices.resize(layout.quads.size() * 4);
    indices.resize(layout.quads.size() * 6);
    Vertex* vertex = vertices.data();
    int* index = indices.data();
    int first = 0;
    for (const GlyphQuad& quad : layout.quads) {
        const Color color = quad.color * tint;
        const float u0 = quad.atlasX / width, v0 = quad.atlasY / height;
        const float u1 = (quad.atlasX + quad.atlasWidth) / width, v1 = (quad.atlasY + quad.atlasHeight) / height;
        *vertex++ = {place({quad.x, quad.y}), color, {u0, v0}};
        *vertex++ = {place({quad.x + quad.width, quad.y}), color, {u1, v0}};
        *vertex++ = {place({quad.x + quad.width, quad.y + quad.height}), color, {u1, v1}};
        *vertex++ = {place({quad.x, quad.y + quad.height}), color, {u0, v1}};
        for (int corner : {0, 1, 2, 0, 2, 3}) *index++ = first + corner;
        first += 4;
    }
    renderer.DrawTriangles(&atlas, vertices, indices);
}

}  // namespace

void DrawText(Renderer& renderer, const Font& font, const TextLayout& layout,
              const std::function<glm::vec2(glm::vec2)>& place, Color tint) {
    DrawGlyphs(renderer, font, layout, place, tint);
}

void DrawText(Renderer& renderer, const Font& font, const TextLayout& layout, glm::vec2 topLeft, float scale,
              Color tint) {
    DrawGlyphs(
        renderer, font, layout, [&](glm::vec2 point) { return topLeft + point * scale; }, tint);
}

}  // namespace engine
