#include <gtest/gtest.h>

#include <memory>

#include "BehaviourKit.h"
#include "behaviours/ApplyCustomShader.h"
#include "platform/object/SceneObject.h"
#include "platform/render/DrawContext.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderLibrary.h"

namespace dino::test {
namespace {

class ApplyCustomShaderTest : public BehaviourTest {
  protected:
    // A one-triangle mesh whose material asks for `shader`; the script is added last, as authored.
    MeshRenderer& PlaceMesh(const std::string& shader, Color color = Color::White()) {
        SceneObject* go = SceneObject::Create("Glow");
        auto* r = go->AddComponent<MeshRenderer>();
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh->SetTriangles({0, 1, 2});
        r->mesh = mesh;
        r->material = std::make_shared<Material>(nullptr, color);
        r->material->shader = shader;
        go->AddComponent<ApplyCustomShader>();
        game.StepFrames(1);
        return *r;
    }
    // What the renderer hands the batch (no SDL renderer: it only collects).
    static GeometryBatch Drawn(const MeshRenderer& r) {
        GeometryBatch batch;
        DrawContext ctx{batch, Matrix3x4{}, 100};
        r.Draw(ctx);
        return batch;
    }
};

TEST_F(ApplyCustomShaderTest, BindsTheNamedShaderAndTheBatchDrawsWithIt) {
    MeshRenderer& r = PlaceMesh("Particles/Additive");
    ASSERT_TRUE(r.material->program);
    EXPECT_EQ(r.material->program, ShaderLibrary::Find("Particles/Additive"));
    EXPECT_EQ(Drawn(r).blend(), BlendMode::Additive);
    const auto* script = r.gameObject().GetComponent<ApplyCustomShader>();
    ASSERT_EQ(script->m_Shaders.size(), 1u);
    EXPECT_EQ(script->m_Shaders[0], "Particles/Additive");
    EXPECT_EQ(script->m_Materials[0], r.material);
}

TEST_F(ApplyCustomShaderTest, ARegisteredShaderTintsTheMaterialColour) {
    ShaderLibrary::Register({"Test/HalfRed", Color{1, 0.5f, 0.5f, 1}, BlendMode::Multiply});
    MeshRenderer& r = PlaceMesh("Test/HalfRed", Color{1, 1, 1, 0.5f});
    const GeometryBatch batch = Drawn(r);
    ASSERT_EQ(batch.vertices().size(), 3u);
    EXPECT_EQ(batch.vertices()[0].r, 255);
    EXPECT_EQ(batch.vertices()[0].g, 128);
    EXPECT_EQ(batch.vertices()[0].a, 128);
    EXPECT_EQ(batch.blend(), BlendMode::Multiply);
}

TEST_F(ApplyCustomShaderTest, AnUnknownNameWarnsAndLeavesTheMaterialAlone) {
    MeshRenderer& r = PlaceMesh("Custom/NoSuchGlow");
    EXPECT_FALSE(r.material->program);
    EXPECT_EQ(r.material->shader, "Custom/NoSuchGlow");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Custom/NoSuchGlow"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Glow'"), 1) << "the warning names the object";
    EXPECT_EQ(Drawn(r).blend(), BlendMode::Alpha);
}

TEST(ShaderLibraryTest, TheDefaultShaderIsAlphaBlendedWhite) {
    auto s = ShaderLibrary::Find(Material::kDefaultShader);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->blend, BlendMode::Alpha);
    EXPECT_EQ(s->tint, Color::White());
    EXPECT_FALSE(ShaderLibrary::Find("unlit/transparent")) << "names are exact";
}

}  // namespace
}  // namespace dino::test
