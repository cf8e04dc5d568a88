/*
 * Registers the test component's fields and the probe's methods by name, which is how clip JSON
 * refers to them in curve properties and events.
 */
#include "AnimTestTypes.h"

#include <cstdio>

namespace dino {

std::string EventProbe::Text(float f) {
    // %g drops trailing zeros, so 2 is recorded as "Scale(2)".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

DINO_REGISTER(TestRenderer, Component) {
    t.Field("sprite", &TestRenderer::sprite);
    t.Field("color", &TestRenderer::color);
    t.Field("sortingOrder", &TestRenderer::sortingOrder);
    t.Field("flipX", &TestRenderer::flipX);
    t.Field("weight", &TestRenderer::weight);
    t.Field("offset", &TestRenderer::offset);
}

DINO_REGISTER(EventProbe, Script) {
    t.Method("Land", &EventProbe::Land);
    t.Method("Count", &EventProbe::Count);
    t.Method("Scale", &EventProbe::Scale);
    t.Method("Say", &EventProbe::Say);
}

}  // namespace dino
