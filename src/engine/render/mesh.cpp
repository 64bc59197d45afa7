/*
 * Checks meshes and turns them into pixel triangles for the renderer. Both the bounds and the
 * drawing of MeshRenderer ask DrawnMesh first, so they agree on whether the mesh or the fallback
 * quad is shown. Drawing then picks picture, tint and offset, transforms each corner to pixels and
 * computes its texture coordinates through TriangleUV. Projective triangles are cut into smaller
 * ones on the way.
 */
#include "engine/render/mesh.h"

#include "engine/render/renderer.h"
#include "engine/render/sprite_quad.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

#include <array>

namespace engine {

// Draw indexes the lists without further checks, so a mesh must pass here first. The normals and
// both coordinate lists may be empty, but a partly filled one fails, as does an index count such
// as 7 that leaves an incomplete triangle.
bool Mesh::IsWhole() const {
    const std::size_t count = vertices.size();
    if (triangles.size() % 3 != 0) return false;
    for (const int index : triangles)
        if (index < 0 || static_cast<std::size_t>(index) >= count) return false;
    const auto fits = [count](std::size_t size) { return size == 0 || size == count; };
    return fits(normals.size()) && fits(uv.size()) && fits(uv2.size());
}

glm::vec2 TriangleUV(const glm::vec2 uv[3], const glm::vec2 uv2[3], glm::vec3 weights, bool projective) {
    const glm::vec2 point = uv[0] * weights.x + uv[1] * weights.y + uv[2] * weights.z;
    if (!projective) return point;
    // The coordinates and the divisor are each interpolated first and divided afterwards, which
    // gives the perspective effect. Halfway between a corner with u 0 and divisor 1 and a corner
    // with u 2 and divisor 2, u is 1 / 1.5, about 0.67, while the second corner itself gives 2 / 2
    // = 1.
    const float q = uv2[0].x * weights.x + uv2[1].x * weights.y + uv2[2].x * weights.z;
    return q != 0 ? point / q : point;
}

// The filter is looked up here, but its mesh is asked for anew by DrawnMesh, so a mesh swapped on
// the filter shows at the next drawing.
void MeshRenderer::OnCreate() { filter_ = Owner().GetComponent<MeshFilter>(); }

const Mesh* MeshRenderer::DrawnMesh() const {
    const MeshFilter* filter = filter_.Get();
    const Mesh* mesh = filter ? filter->GetMesh().get() : nullptr;
    return mesh && !mesh->vertices.empty() && mesh->IsWhole() ? mesh : nullptr;
}

std::optional<WorldRect> MeshRenderer::WorldBounds() const {
    const SceneObject& object = Owner();
    if (const Mesh* mesh = DrawnMesh()) {
        WorldRect bounds = WorldRect::Around(object.TransformPoint({mesh->vertices[0].x, mesh->vertices[0].y}));
        for (const glm::vec3& vertex : mesh->vertices) bounds.Include(object.TransformPoint({vertex.x, vertex.y}));
        return bounds;
    }
    // All four corners are needed because the object may be turned. For a square turned by 45
    // degrees, two opposite corners can lie on one vertical line and would give bounds without
    // width.
    WorldRect bounds = WorldRect::Around(object.TransformPoint(-size_ / 2.0f));
    bounds.Include(object.TransformPoint(size_ / 2.0f));
    bounds.Include(object.TransformPoint({-size_.x / 2, size_.y / 2}));
    bounds.Include(object.TransformPoint({size_.x / 2, -size_.y / 2}));
    return bounds;
}

void MeshRenderer::Draw(const WorldView& view, const DrawStyle& style) const {
    if (!view.renderer) return;
    const Material* material = material_.get();
    const Texture* picture = material && material->MainTexture() ? material->MainTexture().get() : nullptr;
    if (style.silhouette) picture = picture ? picture->Silhouette() : nullptr;
    // A silhouette takes its colour from the style and keeps only the alpha of this renderer's own
    // colour: a style alpha of 0.5 and an own alpha of 0.5 give 0.25.
    const Color tint = style.silhouette ? style.color.WithAlpha(style.color.a * color_.a)
                                        : (material ? color_ * material->GetColor() : color_);
    const glm::vec2 offset = material ? material->GetTextureOffset("_MainTex") : glm::vec2{0, 0};
    const SceneObject& object = Owner();

    const Mesh* mesh = DrawnMesh();
    if (!mesh) {
        SpriteQuad quad;
        const glm::vec2 half = size_ / 2.0f;
        quad.corners = {object.TransformPoint({-half.x, -half.y}), object.TransformPoint({half.x, -half.y}),
                        object.TransformPoint({half.x, half.y}), object.TransformPoint({-half.x, half.y})};
        quad.texture = picture;
        quad.uv = {0, 0, 1, 1};
        quad.color = tint;
        quad.scroll = offset;
        DrawSpriteQuad(view, quad);
        return;
    }

    // A whole mesh may still have an empty second list, so the size is compared before that list
    // is indexed. Without it the mesh is drawn with its plain coordinates.
    const bool projective =
        material && material->GetShader() == Shader::projective && mesh->uv2.size() == mesh->vertices.size();
    const bool hasUV = mesh->uv.size() == mesh->vertices.size();
    const int steps = projective ? kProjectiveSteps : 1;
    std::vector<Vertex> vertices;
    // Cutting each side into n steps gives n * n small triangles of three vertices, so 8 steps
    // need 64 * 3 = 192 vertices for each mesh triangle.
    vertices.reserve(mesh->triangles.size() / 3 * steps * steps * 3);
    const auto texel = [&](glm::vec2 uv) {
        // Mesh coordinates run from the bottom-left, the renderer's from the top-left.
        return glm::vec2{uv.x + offset.x, 1 - (uv.y + offset.y)};
    };
    for (std::size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
        glm::vec2 pixels[3], uv[3], uv2[3];
        for (int i = 0; i < 3; ++i) {
            const int index = mesh->triangles[t + i];
            const glm::vec3& vertex = mesh->vertices[index];
            pixels[i] = view.ToPixels(object.TransformPoint({vertex.x, vertex.y}));
            uv[i] = hasUV ? mesh->uv[index] : glm::vec2{0, 0};
            uv2[i] = projective ? mesh->uv2[index] : glm::vec2{1, 0};
        }
        // The triangle cut into steps × steps smaller ones, each corner with its own texture coordinates.
        const auto corner = [&](int a, int b) {
            // Here a and b count steps from the first corner towards the second and the third. The
            // weights add up to 1, and a == steps lands on the second corner.
            const glm::vec3 weights{static_cast<float>(steps - a - b) / steps, static_cast<float>(a) / steps,
                                    static_cast<float>(b) / steps};
            const glm::vec2 at = pixels[0] * weights.x + pixels[1] * weights.y + pixels[2] * weights.z;
            return Vertex{at, tint, texel(TriangleUV(uv, uv2, weights, projective))};
        };
        for (int a = 0; a < steps; ++a)
            for (int b = 0; a + b < steps; ++b) {
                vertices.push_back(corner(a, b));
                vertices.push_back(corner(a + 1, b));
                vertices.push_back(corner(a, b + 1));
                // The second, inverted triangle fills the gap between neighbours in a row, and the
                // last place of a row has none. With 2 steps, (0, 0) gives two triangles and (0,
                // 1) and (1, 0) one each, four in all.
                if (a + b + 1 < steps) {
                    vertices.push_back(corner(a + 1, b));
                    vertices.push_back(corner(a + 1, b + 1));
                    vertices.push_back(corner(a, b + 1));
                }
            }
    }
    if (!vertices.empty()) view.renderer->DrawTriangles(picture, vertices);
}

}  // namespace engine
