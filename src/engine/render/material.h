#pragma once

#include "engine/render/color.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AssetStore;
class Texture;

/// How a material changes what is drawn with it.
enum class Shader {
    plain,       ///< the picture as it is, tinted by the material's colour
    lean,        ///< "_Direction" shears it sideways by its height, "_Height" flattens it towards its foot, "_Lift"
                 ///< raises its foot by that share of its height
    bend,        ///< "_ShakeBending" sways its top from side to side
    projective,  ///< a mesh's texture coordinates are divided by the first of its second coordinates
};

template <>
struct EnumNames<Shader> {
    static constexpr std::pair<Shader, const char*> values[] = {
        {Shader::plain, "plain"}, {Shader::lean, "lean"}, {Shader::bend, "bend"}, {Shader::projective, "projective"}};
};

/// Settings of drawing shared by every renderer that names the material: a shader, a tint, named float
/// properties and named texture offsets. A change of one of them shows in every such renderer from the next
/// frame. Materials are assets ("materials/shadow" reads materials/shadow.json):
///
///     {"shader": "lean", "color": [0, 0, 0, 0.4], "floats": {"_Direction": 0, "_Height": 0.3},
///      "texture": "art/world/clouds", "offsets": {"_MainTex": [0, 0]}}
///
/// Every key is optional. The asset store hands out one material a path, so all who name it share it; a
/// renderer that wants its own takes a copy.
class Material {
public:
    Material() = default;
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    /// Reads a material from its JSON text; throws ContentError naming the file.
    static std::shared_ptr<Material> Parse(std::string_view text, std::string_view file, AssetStore* assets);

    Shader GetShader() const { return shader_; }
    void SetShader(Shader shader) { shader_ = shader; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
    /// A float property, or fallback when the material has none of that name.
    float GetFloat(std::string_view name, float fallback = 0) const;
    void SetFloat(std::string_view name, float value);

    /// A texture's offset, in fractions of the picture (right and up); (0, 0) when none was set.
    glm::vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, glm::vec2 offset);

    /// The picture of the material, drawn by mesh renderers; none for sprites, which bring their own.
    const std::shared_ptr<const Texture>& MainTexture() const { return texture_; }
    void SetMainTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }

    /// Where a point of a picture, local to its pivot and in world units, is drawn by this material's shader
    /// at a time in seconds; height is the picture's full height above its lowest edge.
    glm::vec2 Shape(glm::vec2 local, float bottom, float height, double time) const;

private:
    Shader shader_ = Shader::plain;
    Color color_ = Color::White();
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec2, std::less<>> offsets_;
    std::shared_ptr<const Texture> texture_;
};

/// Teaches an asset store materials.
void RegisterMaterialAssets(AssetStore& store);

/// Authored as the asset path of a material, shared with all who name it; null for none.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void Read(const nlohmann::json& value, std::shared_ptr<Material>& field, FieldReader& reader);
};

}  // namespace engine
