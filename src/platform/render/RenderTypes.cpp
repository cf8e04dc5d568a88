// Reflection of the render components: field keys as data files and animation curves write them.
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

// A new shape has to be added to this list as well as to the enum itself; the `shape` field below
// takes its values from it.
DINO_ENUM(ParticleShape, Cone, Circle);
DINO_ENUM(ParticleStopAction, None, Destroy);

// The string is the key data uses and the pointer is the member behind it. Renaming a member
// leaves data readable; changing a string breaks files and curves that name it.
DINO_REGISTER(Renderer, Component) {
    // Written through reflection, this bypasses setSortingLayerID; SortingRank notices the new
    // name by comparing it with its cached copy.
    t.Field("sortingLayerName", &Renderer::sortingLayerName);
    // Compared after the layer rank: order 5 in layer 0 is still drawn under order 0 in layer 1.
    t.Field("sortingOrder", &Renderer::sortingOrder);
}

// The sorting keys belong to the Renderer base and are not repeated here.
DINO_REGISTER(SpriteRenderer, Renderer) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
}

DINO_REGISTER(MeshRenderer, Renderer) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("material", &MeshRenderer::material);
}

DINO_REGISTER(ParticleSystem, Renderer) {
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("burstCount", &ParticleSystem::burstCount);
    t.Field("rateOverTime", &ParticleSystem::rateOverTime);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("shape", &ParticleSystem::shape);
    t.Field("angle", &ParticleSystem::angle);
    t.Field("radius", &ParticleSystem::radius);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("stopAction", &ParticleSystem::stopAction);
    t.Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed);
    t.Field("randomSeed", &ParticleSystem::randomSeed);
    t.Field("texture", &ParticleSystem::texture);
    // Registered as methods, so they are invoked by name rather than assigned like the fields
    // above.
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Clear", &ParticleSystem::Clear);
}

// Based on Component, not Renderer, so a camera has no sorting keys; `depth` orders cameras among
// themselves.
DINO_REGISTER(Camera, Component) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("depth", &Camera::depth);
    // The visibility pass tests this against object layers, so changing it can also raise the
    // visible/invisible hooks.
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("clearColor", &Camera::clearColor);
    t.Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace dino
