/*
 * Emits, moves and draws short-lived particles held by value in one vector. Play seeds the
 * generator and arms a burst; each Simulate then ages the living, emits the burst and whatever the
 * rate owes, and rolls the cycle over or ends it. The particles store world positions, so
 * WorldBounds and Draw need the transform only when there are none. Finish runs from Simulate once
 * emission has ended and the last particle is gone.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RenderModule.h"

namespace dino {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kMinDuration = 0.01f;  // a zero-length looping cycle would never end a frame
// Frame deltas are floats: fifty frames of 0.02 s must make one second, not 0.9999999.
constexpr float kSlack = 1e-5f;

// A soft round dot, 32 pixels across, for systems without a texture of their own.
const Texture& DefaultDot() {
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int n = 32;
        std::vector<uint8_t> px(n * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Alpha is full out to two thirds of the radius and then falls linearly to 0 at
                // the rim: d = 0.5 gives 1.5, clamped to 1, while d = 0.9 gives 0.3. The colour
                // bytes stay 255, so the particle's own colour shows.
                px[(y * n + x) * 4 + 3] = static_cast<uint8_t>(255.f * Mathf::Clamp01((1.f - d) * 3.f));
            }
        return std::make_shared<Texture>(n, n, std::move(px));
    }();
    return *dot;
}

// Any seed, zero included, gives a usable xorshift state.
uint32_t Scramble(uint32_t seed) {
    uint32_t z = seed + 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    // Xorshift never leaves a state of 0, so that one result is replaced.
    return z ? z : 1;
}

}  // namespace

float ParticleSystem::NextUnit() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Keeps the top 24 bits, which a float holds exactly. The largest result is 16777215/16777216,
    // so rounding can't produce 1.
    return static_cast<float>(rng_ >> 8) / 16777216.f;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (RenderModule* m = RenderModule::Find()) m->TrackParticles(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    const uint32_t seed = useAutoRandomSeed
                              ? static_cast<uint32_t>(Random::Range(0, std::numeric_limits<int>::max()))
                              : static_cast<uint32_t>(randomSeed);
    rng_ = Scramble(seed);
    time_ = 0;
    rateCarry_ = 0;
    // The burst is only armed here; the next Simulate emits it.
    playing_ = emitting_ = burstDue_ = true;
}

void ParticleSystem::Stop(bool clear) {
    // Particles left alive still age and die in Simulate, but with playing_ off it returns before
    // Finish, so a stopped system does not carry out its stopAction.
    playing_ = emitting_ = burstDue_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Trims the request to the room left: with 995 alive and a maximum of 1000, a count of 10
    // becomes 5. A negative maximum counts as 0.
    count = std::min(count, std::max(maxParticles, 0) - particleCount());
    if (count <= 0) return;
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Quaternion q = t.rotation();
    for (int i = 0; i < count; ++i) {
        // The order of the NextUnit calls is part of what a fixed seed reproduces; adding or
        // swapping one changes every later particle.
        const float az = NextUnit() * 2 * Mathf::PI;
        const float r = radius * std::sqrt(NextUnit());  // uniform over the disc's area
        const Vector3 offset{r * std::cos(az), r * std::sin(az), 0};
        Vector3 dir;
        if (shape == ParticleShape::Cone) {
            const float polar = NextUnit() * angle * Mathf::Deg2Rad;
            const float spin = NextUnit() * 2 * Mathf::PI;
            dir = {std::sin(polar) * std::cos(spin), std::sin(polar) * std::sin(spin), std::cos(polar)};
        } else {
            dir = {std::cos(az), std::sin(az), 0};
        }
        // Offset and direction are rotated in 3D, then z is dropped. For an unrotated cone, speed
        // 5 at 25 degrees off the axis leaves about 2.1 units per second in the plane, and a
        // particle on the axis stands still.
        const Vector3 p = origin + q * offset, v = q * dir * startSpeed;
        particles_.push_back(
            {{p.x, p.y}, {v.x, v.y}, 0, std::max(startLifetime, 0.f), startSize, startColor});
    }
}

void ParticleSystem::Simulate(float dt) {
    // Existing particles move before new ones are emitted, so a newcomer is first drawn at its
    // starting point with age 0.
    if (dt > 0) {
        const float fall = kGravity * gravityModifier * dt;
        for (Particle& p : particles_) {
            p.age += dt;
            p.velocity.y -= fall;
            p.position += p.velocity * dt;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    }
    if (!playing_) return;
    if (emitting_) {
        if (burstDue_) Emit(burstCount);
        burstDue_ = false;
        time_ += std::max(dt, 0.f);
        rateCarry_ += std::max(rateOverTime, 0.f) * std::max(dt, 0.f);
        // Whole particles are emitted and the fraction is carried: at 10 per second and 0.02 s
        // frames, 0.2 is added each time and one particle comes out every fifth frame.
        const int owed = static_cast<int>(rateCarry_ + kSlack);
        rateCarry_ -= static_cast<float>(owed);
        Emit(owed);
        const float cycle = std::max(duration, kMinDuration);
        if (time_ + kSlack >= cycle) {
            if (looping) {
                // Keeps the overshoot so cycles don't drift; the slack can end a cycle slightly
                // early, hence the floor at 0. With a duration of 0.5, a step of 1.2 from time 0
                // leaves 0.2, and the skipped cycle gets no burst of its own.
                time_ = std::fmod(std::max(time_ - cycle, 0.f), cycle);
                burstDue_ = true;
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    playing_ = false;
    if (stopAction == ParticleStopAction::Destroy) Destroy(&gameObject());
}

Rect ParticleSystem::WorldBounds() const {
    if (particles_.empty()) {
        Vector3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    // Starts inside out, so the first particle sets all four edges.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Particle& p : particles_) {
        const float h = p.size * 0.5f;
        x0 = std::min(x0, p.position.x - h);
        y0 = std::min(y0, p.position.y - h);
        x1 = std::max(x1, p.position.x + h);
        y1 = std::max(y1, p.position.y + h);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void ParticleSystem::Draw(DrawContext& ctx) const {
    if (particles_.empty()) return;
    ctx.batch.Use(texture ? *texture : DefaultDot());
    const Matrix3x4& m = ctx.worldToPixel;
    for (const Particle& p : particles_) {
        const float cx = m.X(p.position.x, p.position.y), cy = m.Y(p.position.x, p.position.y);
        // The half side is scaled to pixels and applied along the screen axes, so quads stay
        // upright whatever the emitter's rotation. A size of 0.2 at 50 pixels per unit gives a 10
        // pixel square.
        const float h = p.size * 0.5f * ctx.pixelsPerUnit;
        const DrawVertex quad[4] = {
            MakeVertex(cx - h, cy + h, p.color, 0, 1),
            MakeVertex(cx + h, cy + h, p.color, 1, 1),
            MakeVertex(cx + h, cy - h, p.color, 1, 0),
            MakeVertex(cx - h, cy - h, p.color, 0, 0),
        };
        ctx.batch.AddQuad(quad);
    }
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
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Clear", &ParticleSystem::Clear);
}

}  // namespace dino
