#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec3.hpp>

#include <memory>
#include <stdexcept>

namespace engine {
struct Mesh;
class MeshFilter;
}  // namespace engine

namespace greyfen {

enum class Mapping { SKEW, AFFINE, CLIP };

/// A quad of four free corners whose picture is laid on without the bend along the diagonal that two flat
/// triangles would give it: each corner's texture coordinates carry a weight that a projective material
/// divides out again. The mesh is built from the authored corners when it starts.
class SkewQuad : public engine::Component {
public:
    static void Describe(engine::Schema<SkewQuad>& schema);

    static constexpr const char* kNotConvex = "SKEW: Shape must be convex and triangle vertices must be clockwise.";

    Mapping mapping = Mapping::SKEW;
    glm::vec3 TopLeft{-0.5f, 0.5f, 0};
    glm::vec3 TopRight{0.5f, 0.5f, 0};
    glm::vec3 BottomLeft{-0.5f, -0.5f, 0};
    glm::vec3 BottomRight{0.5f, -0.5f, 0};

    /// Builds the mesh from the corners and hands it to the mesh filter; throws std::runtime_error with the
    /// message above when the skewed corners do not make a convex quad (the mesh then has its vertices,
    /// triangles and normals but not yet its texture coordinates).
    void UpdateMeshAndTexture();
    const std::shared_ptr<engine::Mesh>& GetMesh() const { return mesh_; }

protected:
    void Start() override;

private:
    std::shared_ptr<engine::Mesh> mesh_;
    engine::Ref<engine::MeshFilter> filter_;
};

}  // namespace greyfen

namespace engine {
template <>
struct EnumNames<greyfen::Mapping> {
    static constexpr std::pair<greyfen::Mapping, const char*> values[] = {
        {greyfen::Mapping::SKEW, "SKEW"}, {greyfen::Mapping::AFFINE, "AFFINE"}, {greyfen::Mapping::CLIP, "CLIP"}};
};
}  // namespace engine
