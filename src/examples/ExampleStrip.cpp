/*
 * Computes a ribbon's vertices, colours and triangle indices once in Start and hands the finished
 * mesh to the object's renderer. Later changes to the fields do not rebuild it.
 */
#include "examples/ExampleStrip.h"

#include <cmath>
#include <memory>

#include "platform/math/Mathf.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace dino {

void ExampleStrip::Start() {
    auto* r = gameObject().GetComponent<MeshRenderer>();
    if (!r || segments < 1) return;
    std::vector<Vector3> v;
    std::vector<Color> c;
    std::vector<int> tris;
    // The inclusive bound gives one more column than segments: 32 segments make 33 columns, 66
    // vertices and 64 triangles.
    for (int i = 0; i <= segments; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(segments);
        float x = (k - 0.5f) * length;
        // The angle runs to 4 pi, so the ribbon holds two full waves whatever its length.
        float y = std::sin(k * 2 * Mathf::PI * 2) * wave;
        v.push_back({x, y + thickness / 2, 0});
        v.push_back({x, y - thickness / 2, 0});
        c.push_back(Color::Lerp(colorA, colorB, k));
        c.push_back(Color::Lerp(colorB, colorA, k));
        if (i == 0) continue;
        // First vertex of the previous column; for i = 1 it is 0, giving triangles 0,1,2 and
        // 1,3,2.
        int a = 2 * (i - 1);
        // Two triangles per segment: the strip expanded to indices (no strip primitive).
        tris.insert(tris.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(v));
    mesh->SetColors(std::move(c));
    mesh->SetTriangles(std::move(tris));
    r->mesh = std::move(mesh);
}

DINO_REGISTER(ExampleStrip, Script) {
    t.Field("length", &ExampleStrip::length);
    t.Field("thickness", &ExampleStrip::thickness);
    t.Field("wave", &ExampleStrip::wave);
    t.Field("segments", &ExampleStrip::segments);
    t.Field("colorA", &ExampleStrip::colorA);
    t.Field("colorB", &ExampleStrip::colorB);
}

}  // namespace dino
