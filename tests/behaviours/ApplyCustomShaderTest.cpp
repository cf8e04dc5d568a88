/*
 * Checks that a script turns the shader name stored on a mesh's material into a program from the
 * shader library, and that drawing follows that program's tint and blend mode. The fixture tests
 * let the renderer fill a batch and inspect its vertices and blend. A separate test draws on the
 * offscreen back end and reads the centre pixel back, and the last one pins down the library's
 * default entry. In each scene the script must be followed by a frame step before its result is
 * read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "BehaviourKit.h"
#include "behaviours/ApplyCustomShader.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderModule.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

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
        // Gives the script a frame to do its work, so callers get a renderer whose material has
        // already been handled.
        game.StepFrames(1);
        return *r;
    }
    // What the renderer hands the batch (no SDL renderer: it only collects).
    static GeometryBatch Drawn(const MeshRenderer& r) {
        // The batch is local and returned by value, so each call reports one renderer's draw by
        // itself.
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
    // Stops here on a wrong size, since the next lines index element 0.
    ASSERT_EQ(script->m_Shaders.size(), 1u);
    EXPECT_EQ(script->m_Shaders[0], "Particles/Additive");
    EXPECT_EQ(script->m_Materials[0], r.material);
}

TEST_F(ApplyCustomShaderTest, ARegisteredShaderTintsTheMaterialColour) {
    // Registered before the mesh is placed, because PlaceMesh steps the frame in which the name is
    // looked up.
    ShaderLibrary::Register({"Test/HalfRed", Color{1, 0.5f, 0.5f, 1}, BlendMode::Multiply});
    MeshRenderer& r = PlaceMesh("Test/HalfRed", Color{1, 1, 1, 0.5f});
    const GeometryBatch batch = Drawn(r);
    ASSERT_EQ(batch.vertices().size(), 3u);
    EXPECT_EQ(batch.vertices()[0].r, 255);
    // Tint times material colour: green is 0.5 * 1, which as a byte is 127.5 and rounds to 128.
    // Alpha gets the same 128 from the other side, 1 from the tint and 0.5 from the material.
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
    // With no program bound the mesh still draws, with ordinary alpha blending.
    EXPECT_EQ(Drawn(r).blend(), BlendMode::Alpha);
}

// On the offscreen back end: an additive green quad over a red square adds up to yellow, where the
// default shader would cover it with green.
TEST(ApplyCustomShaderDrawTest, AdditiveShaderAddsOnScreen) {
    // Must come before the game is built on the next line, since SDL reads the variable when its
    // video side starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    HeadlessGame game{HarnessOptions{.backend = RenderBackend::Offscreen}};
    RenderModule* render = RenderModule::Find();
    // The back end obtained can differ from the one asked for; without pixels to read, the test is
    // skipped rather than failed.
    if (render->backend() != RenderBackend::Offscreen) GTEST_SKIP() << "no offscreen renderer here";
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::FromRGBA8(0, 0, 0);
    SceneObject* square = SceneObject::Create("Square");
    square->AddComponent<SpriteRenderer>()->sprite =
        std::make_shared<Sprite>(Texture::Solid(Color(0.8f, 0, 0), 200, 200));

    auto addQuad = [](const char* name, const char* shader) {
        SceneObject* go = SceneObject::Create(name);
        auto* r = go->AddComponent<MeshRenderer>();
        // Puts the quad in front of the square, so that it blends over red that is already drawn.
        r->sortingOrder = 1;
        auto mesh = std::make_shared<Mesh>();
        // One unit wide and centred on the origin, where the camera looks, so the quad covers the
        // centre pixel that is sampled.
        mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        r->mesh = mesh;
        r->material = std::make_shared<Material>(nullptr, Color(0, 0.6f, 0));
        r->material->shader = shader;
        go->AddComponent<ApplyCustomShader>();
        return go;
    };
    SceneObject* glow = addQuad("Glow", "Particles/Additive");
    game.StepFrames(1);
    auto pixel = [&] {
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        std::string error;
        EXPECT_TRUE(render->device()->ReadPixels(px, w, h, error)) << error;
        // Byte offset of the centre pixel in rows of four bytes a pixel. For a 4 x 2 image it is
        // (1 * 4 + 2) * 4 = 24.
        const size_t i =
            (static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 4;
        // A failed EXPECT does not stop the test, so a short or empty buffer must not be indexed;
        // it yields the clear colour instead.
        return i + 3 < px.size() ? Color::FromRGBA8(px[i], px[i + 1], px[i + 2]) : Color::Clear();
    };
    Color c = pixel();
    // Red 0.8 from the square and green 0.6 from the quad both survive, as they are added. The
    // tolerance of 0.02 is about five steps of a byte, which leaves room for rounding.
    EXPECT_NEAR(c.r, 0.8f, 0.02f);
    EXPECT_NEAR(c.g, 0.6f, 0.02f);
    // Takes the additive quad out of the picture, so its green cannot mix into the second reading.
    glow->SetActive(false);
    addQuad("Plain", "Unlit/Transparent");
    game.StepFrames(1);
    c = pixel();
    EXPECT_NEAR(c.r, 0.f, 0.02f) << "the default shader covers what is behind";
    EXPECT_NEAR(c.g, 0.6f, 0.02f);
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
