/*
 * Reads materials from JSON, looks up their named properties and moves points as their shader
 * asks. A path requested from the asset store reaches the loader registered here, which completes
 * the file name, reads the text and hands it to Parse. Parse walks the keys with a reader that
 * knows the current key, so a fault in a value can name its place. The field codec at the end goes
 * through the same store, which is why fields naming one path end up with one shared, changeable
 * material.
 */
#include "engine/render/material.h"

#include "engine/assets/asset_store.h"
#include "engine/render/texture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

/// A field reader for a material's own keys: no references, faults name the file and the key.
class MaterialReader : public FieldReader {
public:
    // The store may be null. It is checked when Assets() is called, so its absence is a fault only
    // for a material that asks for an asset, as one with "texture" does.
    MaterialReader(std::string file, AssetStore* assets) : file_(std::move(file)), assets_(assets) {}
    std::string Place() const override { return file_ + ": " + key; }
    [[noreturn]] void Fail(const std::string& message) const override { throw ContentError(Place() + ": " + message); }
    void Reference(const nlohmann::json&, const std::type_info&, bool, std::function<void(Object*)>) override {
        Fail("a material holds no references");
    }
    AssetStore& Assets() override {
        if (!assets_) Fail("no assets to read from");
        return *assets_;
    }
    // Set by Parse before a value is read, since Place() builds the fault's position from it. For
    // a bad "_Height" in materials/shadow.json the place reads "materials/shadow.json:
    // floats/_Height".
    std::string key;

private:
    std::string file_;
    AssetStore* assets_;
};

}  // namespace

std::shared_ptr<Material> Material::Parse(std::string_view text, std::string_view file, AssetStore* assets) {
    // The last argument turns off the parser's exceptions. Malformed text then gives a discarded
    // value, which the check below reports as a ContentError with the file's name.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    const std::string name(file);
    if (document.is_discarded() || !document.is_object()) throw ContentError(name + ": not a JSON object");
    auto material = std::make_shared<Material>();
    MaterialReader reader(name, assets);
    // Keys that are absent leave the defaults of Material in place. A fault at any key throws out
    // of the loop, so no half-read material is returned.
    for (const auto& [key, value] : document.items()) {
        reader.key = key;
        if (key == "shader") {
            FieldCodec<Shader>::Read(value, material->shader_, reader);
        } else if (key == "color") {
            FieldCodec<Color>::Read(value, material->color_, reader);
        } else if (key == "floats") {
            if (!value.is_object()) reader.Fail("expected an object of named numbers");
            for (const auto& [property, number] : value.items()) {
                reader.key = key + "/" + property;
                // The map's operator[] first creates the entry as 0, and the codec then writes
                // into it in place.
                FieldCodec<float>::Read(number, material->floats_[property], reader);
            }
        } else if (key == "offsets") {
            if (!value.is_object()) reader.Fail("expected an object of named offsets");
            for (const auto& [property, offset] : value.items()) {
                reader.key = key + "/" + property;
                FieldCodec<glm::vec2>::Read(offset, material->offsets_[property], reader);
            }
        } else if (key == "texture") {
            if (!value.is_string()) reader.Fail("expected the asset path of a picture");
            try {
                material->texture_ = reader.Assets().Get<Texture>(value.get<std::string>());
            } catch (const ContentError& error) {
                // Throws the fault again with the material's file and key in front, so the message
                // tells which material named the picture as well as what went wrong with it.
                reader.Fail(error.what());
            }
        } else {
            throw ContentError(name + ": unknown key \"" + key + "\"");
        }
    }
    return material;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const auto found = floats_.find(name);
    return found == floats_.end() ? fallback : found->second;
}

void Material::SetFloat(std::string_view name, float value) {
    // The maps compare with std::less<>, so a string_view is looked up without building a string.
    // One is built only when a new name is inserted.
    const auto found = floats_.find(name);
    if (found != floats_.end())
        found->second = value;
    else
        floats_.emplace(std::string(name), value);
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    const auto found = offsets_.find(name);
    return found == offsets_.end() ? glm::vec2{0, 0} : found->second;
}

void Material::SetTextureOffset(std::string_view name, glm::vec2 offset) {
    const auto found = offsets_.find(name);
    if (found != offsets_.end())
        found->second = offset;
    else
        offsets_.emplace(std::string(name), offset);
}

glm::vec2 Material::Shape(glm::vec2 local, float bottom, float height, double time) const {
    // Height above the picture's lowest edge. It is 0 at the foot, so whatever is scaled by it
    // leaves the foot in place.
    const float rise = local.y - bottom;
    switch (shader_) {
        case Shader::lean: {
            // A shadow on the ground: each point slides sideways by the direction times its height above the
            // foot, the whole is flattened towards the foot by "_Height" (0 keeps it upright, 1 lays it flat),
            // and the foot is raised by "_Lift" times the picture's height.
            const float direction = GetFloat("_Direction");
            // Clamped because a value above 1 would make the factor 1 - flatten negative and turn
            // the picture over below its foot. With bottom -1, height 2, "_Direction" 0.5,
            // "_Height" 0.3 and "_Lift" 0.1, the point (0, 1) has rise 2 and goes to x = 0.5 * 2 =
            // 1 and y = -1 + 0.2 + 2 * 0.7 = 0.6.
            const float flatten = std::clamp(GetFloat("_Height"), 0.0f, 1.0f);
            const float lift = GetFloat("_Lift") * height;
            return {local.x + direction * rise, bottom + lift + rise * (1 - flatten)};
        }
        case Shader::bend: {
            // The top sways while "_ShakeBending" is up; the foot stays where it grows.
            const float bending = GetFloat("_ShakeBending");
            if (bending == 0 || height <= 0) return local;
            const float reach = GetFloat("_BendAmount", 0.12f);
            const float speed = GetFloat("_BendSpeed", 3);
            // The speed counts full sways a second, so the default 3 repeats every third of a
            // second. With bending 1 and the default reach 0.12, a point 2 units above the foot
            // swings at most 0.24 units to either side.
            const float sway = std::sin(static_cast<float>(time) * speed * 2 * std::numbers::pi_v<float>);
            return {local.x + bending * reach * rise * sway, local.y};
        }
        // These shaders leave points where they are; the projective one acts on texture
        // coordinates while a mesh is drawn. With no default case, a compiler that warns about
        // switches can point out a newly added shader.
        case Shader::plain:
        case Shader::projective:
            break;
    }
    return local;
}

void RegisterMaterialAssets(AssetStore& store) {
    store.SetLoader<Material>([](std::string_view path, AssetStore& assets) -> std::shared_ptr<const Material> {
        const auto slash = path.rfind('/');
        const auto dot = path.rfind('.');
        // A dot counts as an extension only after the last slash. "materials/shadow.json" is kept
        // as it is, while "art.v2/shadow" has its dot in a folder name and becomes
        // "art.v2/shadow.json".
        const bool hasExtension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
        const std::string file = hasExtension ? std::string(path) : std::string(path) + ".json";
        return Material::Parse(assets.ReadText(file), file, &assets);
    });
}

void FieldCodec<std::shared_ptr<Material>>::Read(const nlohmann::json& value, std::shared_ptr<Material>& field,
                                                 FieldReader& reader) {
    // An authored null is a valid value: it clears a material the field already held.
    if (value.is_null()) {
        field.reset();
        return;
    }
    if (!value.is_string()) reader.Fail("expected the asset path of a material");
    try {
        // The store keeps every asset const; a material is made changeable on purpose, and the one the store
        // holds is the one that all who name it share.
        field = std::const_pointer_cast<Material>(reader.Assets().Get<Material>(value.get<std::string>()));
    } catch (const ContentError& error) {
        reader.Fail(error.what());
    }
}

}  // namespace engine
