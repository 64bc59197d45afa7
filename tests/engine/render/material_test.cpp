#include "render_fixture.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <cmath>

namespace {

using namespace testing_support;
using engine::Color;
using engine::Material;
using engine::Shader;

TEST(MaterialFile, ReadsItsShaderColourFloatsAndOffsetsAndRefusesWhatItDoesNotKnow) {
    const auto material = Material::Parse(
        R"({"shader": "lean", "color": [0, 0, 0, 0.5], "floats": {"_Direction": -1, "_Height": 0.25},
            "offsets": {"_MainTex": [0.5, 0]}})",
        "materials/shadow.json", nullptr);
    EXPECT_EQ(material->GetShader(), Shader::lean);
    EXPECT_FLOAT_EQ(material->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Direction"), -1);
    EXPECT_FLOAT_EQ(material->GetFloat("_Missing", 7), 7);
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), glm::vec2(0.5f, 0));

    const std::pair<const char*, const char*> faults[] = {
        {R"({"shade": "lean"})", "unknown key \"shade\""},
        {R"({"shader": "glow"})", "shader: unknown value \"glow\""},
        {R"({"floats": {"_Direction": "left"}})", "floats/_Direction: expected a number"},
        {"[1]", "not a JSON object"},
    };
    for (const auto& [text, message] : faults) {
        try {
            Material::Parse(text, "materials/bad.json", nullptr);
            ADD_FAILURE() << text;
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("materials/bad.json"), std::string::npos);
        }
    }
}

TEST(MaterialShape, LeanShearsByHeightAboveTheFootAndFlattensTowardsIt) {
    Material lean;
    lean.SetShader(Shader::lean);
    lean.SetFloat("_Direction", 0.5f);
    lean.SetFloat("_Height", 0.5f);
    // The foot stays, a point 2 up moves 1 across and comes down to 1 up.
    EXPECT_EQ(lean.Shape({-1, -1}, -1, 2, 0), glm::vec2(-1, -1));
    EXPECT_EQ(lean.Shape({1, 1}, -1, 2, 0), glm::vec2(2, 0));
    lean.SetFloat("_Lift", 0.25f);  // a quarter of the height of 2: the foot comes up by a half
    EXPECT_EQ(lean.Shape({-1, -1}, -1, 2, 0), glm::vec2(-1, -0.5f));
    EXPECT_EQ(lean.Shape({1, 1}, -1, 2, 0), glm::vec2(2, 0.5f));
    Material plain;
    EXPECT_EQ(plain.Shape({1, 1}, -1, 2, 0), glm::vec2(1, 1));
}

TEST(MaterialShape, BendSwaysTheTopOnlyWhileItIsUp) {
    Material bend;
    bend.SetShader(Shader::bend);
    bend.SetFloat("_BendSpeed", 1);
    const double quarter = 0.25;  // sin at its peak
    EXPECT_EQ(bend.Shape({0, 2}, 0, 2, quarter), glm::vec2(0, 2));
    bend.SetFloat("_ShakeBending", 1);
    EXPECT_EQ(bend.Shape({0, 0}, 0, 2, quarter), glm::vec2(0, 0));
    EXPECT_NEAR(bend.Shape({0, 2}, 0, 2, quarter).x, 0.24f, 1e-5f);
}

class MaterialDrawing : public RenderTest {};

TEST_F(MaterialDrawing, ASharedMaterialTintsAndLeansEverySpriteThatNamesItAndAnOwnCopyOnlyOne) {
    auto shared = std::make_shared<Material>();
    shared->SetShader(Shader::lean);
    shared->SetColor(kGreen);
    // Two white squares 2 x 2 units, pivot at the foot, at x -4 and 4.
    auto& first = AddSprite("First", {-4, -1}, Solid(20, 20, Color::White()));
    first.SetSprite(MakeSprite(Solid(20, 20, Color::White()), 10, {0.5f, 0}));
    auto& second = AddSprite("Second", {4, -1}, Solid(20, 20, Color::White()));
    second.SetSprite(MakeSprite(Solid(20, 20, Color::White()), 10, {0.5f, 0}));
    first.SetSharedMaterial(shared);
    second.SetSharedMaterial(shared);
    auto image = Shot();
    EXPECT_EQ(PixelAt(image, 40, 65), ToRgba(kGreen));
    EXPECT_EQ(PixelAt(image, 120, 65), ToRgba(kGreen));

    // Leaning right by 1: at 1.8 above the foot (world y 0.8) each square starts 1.8 further right.
    shared->SetColor(Color::White());
    shared->SetFloat("_Direction", 1);
    image = Shot();
    const int topRow = 52;
    EXPECT_EQ(PixelAt(image, 49, topRow), ToRgba(Color::White()));
    EXPECT_EQ(PixelAt(image, 45, topRow), kBlack);
    EXPECT_EQ(PixelAt(image, 55, topRow), ToRgba(Color::White()));
    EXPECT_EQ(PixelAt(image, 135, topRow), ToRgba(Color::White()));
    ASSERT_TRUE(first.WorldBounds());
    EXPECT_NEAR(first.WorldBounds()->max.x, -1, 1e-4f);  // culled by its leaning shape

    // A copy of its own leaves the other as it was.
    second.OwnMaterial().SetFloat("_Direction", 0);
    image = Shot();
    EXPECT_EQ(PixelAt(image, 135, topRow), kBlack);
    EXPECT_EQ(PixelAt(image, 55, topRow), ToRgba(Color::White()));
    EXPECT_FLOAT_EQ(shared->GetFloat("_Direction"), 1);
}

class MeshDrawing : public RenderTest {
protected:
    /// A picture red on its left half, blue on its right.
    std::shared_ptr<Material> Halves(Shader shader) {
        auto material = std::make_shared<Material>();
        material->SetShader(shader);
        material->SetMainTexture(std::make_shared<engine::Texture>(Solid(20, 20, kRed, kBlue), false));
        return material;
    }
};

TEST_F(MeshDrawing, WithoutAMeshAQuadOfItsSizeWrapsItsPictureByTheOffset) {
    auto& object = scene_->CreateObject("Background");
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetSize({4, 4});
    renderer.SetSharedMaterial(Halves(Shader::plain));
    auto image = Shot();
    EXPECT_EQ(PixelAt(image, 65, 60), ToRgba(kRed));
    EXPECT_EQ(PixelAt(image, 95, 60), ToRgba(kBlue));
    renderer.SharedMaterial()->SetTextureOffset("_MainTex", {0.5f, 0});
    image = Shot();
    EXPECT_EQ(PixelAt(image, 65, 60), ToRgba(kBlue));
    EXPECT_EQ(PixelAt(image, 95, 60), ToRgba(kRed));
}

TEST_F(MeshDrawing, AProjectiveMaterialDividesOutTheWeightsOfTheSecondCoordinates) {
    // A square whose coordinates are all doubled and weighted 2: divided out, the picture is as it was.
    auto& object = scene_->CreateObject("Quad");
    auto& filter = object.AddComponent<engine::MeshFilter>();
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    mesh->uv = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    mesh->uv2.assign(4, glm::vec2{2, 0});
    filter.SetMesh(mesh);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(Halves(Shader::projective));
    auto image = Shot();
    EXPECT_EQ(PixelAt(image, 65, 60), ToRgba(kRed));
    EXPECT_EQ(PixelAt(image, 95, 60), ToRgba(kBlue));
    ASSERT_TRUE(renderer.WorldBounds());
    EXPECT_EQ(renderer.WorldBounds()->max, glm::vec2(2, 2));

    // A mesh whose triangle names a vertex it lacks is not read: the renderer draws the quad of its size,
    // 1 x 1.
    mesh->triangles.push_back(9);
    image = Shot();
    EXPECT_EQ(PixelAt(image, 65, 60), kBlack);
    EXPECT_EQ(PixelAt(image, 77, 60), ToRgba(kRed));
}

TEST(MeshUV, PerspectiveDivisionAtATriangleCorner) {
    const glm::vec2 uv[3] = {{0, 0}, {4, 0}, {0, 1}};
    const glm::vec2 weights2[3] = {{1, 0}, {4, 0}, {1, 0}};
    // Half-way between a corner weighted 1 and one weighted 4: (0 + 4) / 2 over (1 + 4) / 2.
    EXPECT_NEAR(engine::TriangleUV(uv, weights2, {0.5f, 0.5f, 0}, true).x, 0.8f, 1e-6f);
    EXPECT_NEAR(engine::TriangleUV(uv, weights2, {0.5f, 0.5f, 0}, false).x, 2, 1e-6f);
}

}  // namespace
