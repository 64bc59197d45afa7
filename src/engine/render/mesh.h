#pragma once

#include "engine/render/color.h"
#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {

/// Triangles in an object's own space: vertices, three vertex indices a triangle, a normal, texture
/// coordinates (0 to 1 from the picture's bottom-left) and a second set of coordinates for shaders that want
/// more than one, each list one entry a vertex.
struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec2> uv2;

    void Clear() { *this = Mesh{}; }
    /// Whether every triangle names vertices that exist and every filled list has one entry a vertex.
    bool IsWhole() const;
};

/// Holds the mesh that a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    static void Describe(Schema<MeshFilter>&) {}

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

/// Draws the mesh of its object's MeshFilter with its material's picture, tint and "_MainTex" offset. Without
/// a mesh (or with one whose lists do not fit together) it draws a quad of its size centred on its object, whose
/// picture wraps around as the offset moves it. A projective material divides each point's texture coordinates by the
/// first of the second coordinates, worked out across every triangle, so that a quad of any four corners shows its
/// picture undistorted.
class MeshRenderer : public Drawable {
public:
    static void Describe(Schema<MeshRenderer>& schema) {
        schema.Inherit<Drawable>();
        schema.Optional("material", &MeshRenderer::material_);
        schema.Optional("size", &MeshRenderer::size_);
        schema.Optional("color", &MeshRenderer::color_);
    }

    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 size) { size_ = size; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    std::optional<WorldRect> WorldBounds() const override;
    void Draw(const WorldView& view, const DrawStyle& style) const override;

    /// How finely a projective triangle is cut along each side when drawn.
    static constexpr int kProjectiveSteps = 8;

protected:
    void OnCreate() override;

private:
    const Mesh* DrawnMesh() const;

    std::shared_ptr<Material> material_;
    glm::vec2 size_{1, 1};
    Color color_ = Color::White();
    Ref<MeshFilter> filter_;
};

/// Authored as [x, y, z] (or [x, y], z then 0).
template <>
struct FieldCodec<glm::vec3> {
    static void Read(const nlohmann::json& value, glm::vec3& field, FieldReader& reader) {
        const bool fits = value.is_array() && (value.size() == 2 || value.size() == 3);
        if (!fits) reader.Fail("expected [x, y, z]");
        for (const auto& number : value)
            if (!number.is_number()) reader.Fail("expected [x, y, z]");
        field = {value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : 0.0f};
    }
};

/// The texture coordinates of a point of a triangle given by its barycentric weights, divided by the
/// interpolated first second coordinate when projective (the weights are those of the drawn triangle).
glm::vec2 TriangleUV(const glm::vec2 uv[3], const glm::vec2 uv2[3], glm::vec3 weights, bool projective);

}  // namespace engine
