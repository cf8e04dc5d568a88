/*
 * Writes fields of the render components from JSON text, as data files do, and checks that each
 * value lands in the typed C++ member. One table drives the test: a row names a type, a field, the
 * JSON and a predicate. For each row the loop looks the type up in the registry, creates a
 * component, sets the field, runs the predicate and destroys the component again. The Renderer
 * base is checked last, outside the table.
 */
#include <gtest/gtest.h>

#include <string>

#include "RenderFixtures.h"
#include "platform/reflect/Registry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

using namespace dino;

namespace {
class RenderTypes : public test::RenderTest {};

// The reference form of dynamic_cast throws std::bad_cast on a mismatch, so a type name registered
// for the wrong class fails the test instead of reading through a bad reference. Rows may also ask
// for a base, as the sorting rows do with Renderer.
template <class T>
T& As(Component& c) {
    return dynamic_cast<T&>(c);
}
}  // namespace

// Data files and animation curves reach these fields by key; a wrong key or type breaks scenes.
TEST_F(RenderTypes, FieldsAreReachableByTheirKeys) {
    auto* o = SceneObject::Create("o");
    struct Case {
        const char* type;
        const char* field;
        const char* json;
        // A plain function pointer, so the lambdas in the table must stay without captures.
        bool (*holds)(Component&);
    } cases[] = {
        {"SpriteRenderer", "color", "[1, 0, 0, 0.5]",
         [](Component& c) { return As<SpriteRenderer>(c).color == Color(1, 0, 0, 0.5f); }},
        {"SpriteRenderer", "flipX", "true", [](Component& c) { return As<SpriteRenderer>(c).flipX; }},
        {"SpriteRenderer", "flipY", "true", [](Component& c) { return As<SpriteRenderer>(c).flipY; }},
        {"SpriteRenderer", "sortingOrder", "200",
         [](Component& c) { return As<Renderer>(c).sortingOrder == 200; }},
        {"MeshRenderer", "sortingLayerName", "\"Front\"",
         [](Component& c) { return As<Renderer>(c).sortingLayerName == "Front"; }},
        {"ParticleSystem", "startColor", "[0, 0, 1, 1]",
         [](Component& c) { return As<ParticleSystem>(c).startColor == Color(0, 0, 1, 1); }},
        {"ParticleSystem", "startSpeed", "7.5",
         [](Component& c) { return As<ParticleSystem>(c).startSpeed == 7.5f; }},
        {"ParticleSystem", "startLifetime", "2",
         [](Component& c) { return As<ParticleSystem>(c).startLifetime == 2; }},
        {"ParticleSystem", "burstCount", "4",
         [](Component& c) { return As<ParticleSystem>(c).burstCount == 4; }},
        {"ParticleSystem", "shape", "\"Circle\"",
         [](Component& c) { return As<ParticleSystem>(c).shape == ParticleShape::Circle; }},
        {"ParticleSystem", "stopAction", "\"Destroy\"",
         [](Component& c) { return As<ParticleSystem>(c).stopAction == ParticleStopAction::Destroy; }},
        {"Camera", "orthographicSize", "3.5",
         [](Component& c) { return As<Camera>(c).orthographicSize == 3.5f; }},
        {"Camera", "cullingMask", "32", [](Component& c) { return As<Camera>(c).cullingMask == 32; }},
        {"Camera", "clearColor", "false", [](Component& c) { return !As<Camera>(c).clearColor; }},
        {"Camera", "backgroundColor", "\"#336699\"",
         [](Component& c) { return As<Camera>(c).backgroundColor == Color::FromRGBA8(0x33, 0x66, 0x99); }},
    };
    for (const Case& c : cases) {
        const TypeInfo* t = Registry::Find(c.type);
        // Must be an ASSERT, since t is dereferenced on the next line.
        ASSERT_TRUE(t) << c.type;
        Component* comp = o->AddComponent(t->Create());
        std::string error;
        EXPECT_TRUE(SetFieldJson(*comp, c.field, c.json, &error))
            << c.type << "." << c.field << ": " << error;
        EXPECT_TRUE(c.holds(*comp)) << c.type << "." << c.field;
        // All rows share one object and several use the same type, so the component goes before
        // the next row adds its own.
        DestroyImmediate(comp);
    }
    ASSERT_TRUE(Registry::Find("Renderer")) << "the base, for references to any renderer";
    // The base can be looked up by name but not instantiated, so a field may refer to it while
    // only derived types are created.
    EXPECT_FALSE(Registry::Find("Renderer")->canCreate());
}
