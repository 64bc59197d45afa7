/*
 * Builds a four-cornered mesh and picks its texture coordinates by mapping mode. Start creates the
 * mesh and finds the filter, then runs the build, which can also be called on its own because it
 * fetches whatever is absent. SKEW weights the corners by where the diagonals cross, AFFINE keeps
 * plain unit coordinates, and CLIP uses the corner positions themselves.
 */
#include "world/visuals/skew_quad.h"

#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"

#include <glm/vec2.hpp>

#include <cmath>

namespace greyfen {

void SkewQuad::Describe(engine::Schema<SkewQuad>& schema) {
    schema.Optional("mapping", &SkewQuad::mapping);
    schema.Optional("TopLeft", &SkewQuad::TopLeft);
    schema.Optional("TopRight", &SkewQuad::TopRight);
    schema.Optional("BottomLeft", &SkewQuad::BottomLeft);
    schema.Optional("BottomRight", &SkewQuad::BottomRight);
}

void SkewQuad::Start() {
    mesh_ = std::make_shared<engine::Mesh>();
    filter_ = Owner().GetComponent<engine::MeshFilter>();
    // Nothing builds it later in play: the authored corners make the mesh that is drawn.
    UpdateMeshAndTexture();
}

void SkewQuad::UpdateMeshAndTexture() {
    if (!mesh_) mesh_ = std::make_shared<engine::Mesh>();
    engine::Mesh& mesh = *mesh_;
    mesh.Clear();
    mesh.vertices = {BottomLeft, BottomRight, TopRight, TopLeft};
    // Both triangles share the diagonal from bottom left to top right; the weights below rely on
    // this vertex order.
    mesh.triangles = {0, 2, 1, 0, 3, 2};
    mesh.normals.assign(4, glm::vec3{0, 0, 1});
    std::vector<glm::vec2> uv{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<glm::vec2> uv2(4, glm::vec2{1, 0});

    if (mapping == Mapping::SKEW) {
        // The diagonals 0-2 and 1-3 cross at s along the first and r along the second.
        const glm::vec2 p0{mesh.vertices[0]}, p1{mesh.vertices[1]}, p2{mesh.vertices[2]}, p3{mesh.vertices[3]};
        const glm::vec2 a = p2 - p0;
        const glm::vec2 b = p3 - p1;
        const float cross = a.x * b.y - a.y * b.x;
        const glm::vec2 c = p1 - p0;
        const float s = cross != 0 ? (c.x * b.y - c.y * b.x) / cross : 0;
        const float r = cross != 0 ? (c.x * a.y - c.y * a.x) / cross : 0;
        // Parallel diagonals or a crossing outside either one are refused, which also keeps the
        // divisions below away from zero.
        if (cross == 0 || !(s > 0 && s < 1) || !(r > 0 && r < 1)) throw std::runtime_error(kNotConvex);
        // Each weight is a whole diagonal over the part beyond the crossing. Corners (0,0), (4,0),
        // (3,2), (1,2) give s = r = 2/3, so the bottom weighs 3 and the top 1.5; a square weighs 2
        // throughout.
        const float q[4] = {1 / (1 - s), 1 / (1 - r), 1 / s, 1 / r};
        for (int i = 0; i < 4; ++i) {
            uv[i] *= q[i];
            // The weight goes along in x, so dividing by it restores the corner: (1.5, 1.5) over
            // 1.5 is (1, 1).
            uv2[i] = {q[i], 0};
        }
    } else if (mapping == Mapping::CLIP) {
        for (int i = 0; i < 4; ++i) uv[i] = {mesh.vertices[i].x, mesh.vertices[i].y};
    }
    mesh.uv = std::move(uv);
    mesh.uv2 = std::move(uv2);
    if (engine::MeshFilter* filter = filter_ ? filter_.Get() : Owner().GetComponent<engine::MeshFilter>())
        filter->SetMesh(mesh_);
}

}  // namespace greyfen
