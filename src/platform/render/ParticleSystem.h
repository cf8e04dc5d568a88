#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/reflect/FieldTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace dino {

// Cone: along the object's local +z axis (rotate the object to aim it), within `angle` degrees,
// from a disc of `radius`. Circle: outwards in the object's local x-y plane from a disc of `radius`.
enum class ParticleShape { Cone, Circle };
DINO_ENUM(ParticleShape, Cone, Circle);
// What happens when a system that is not looping has finished (emitted and every particle died).
enum class ParticleStopAction { None, Destroy };
DINO_ENUM(ParticleStopAction, None, Destroy);

// A burst-and-rate particle emitter that draws its own particles (square quads of the texture,
// facing the camera). Particles live in world space: moving the emitter does not drag them along.
// Draws come from a generator of its own, seeded from the engine's Random at Play (or from
// `randomSeed`), so a headless run repeats exactly and other random draws are not disturbed.
// Simulated once per frame in scaled time before visibility; a time scale of 0 freezes it.
class ParticleSystem : public Renderer {
    DINO_COMPONENT(ParticleSystem)
  public:
    float duration = 1;       // seconds of one emission cycle
    bool looping = false;     // start a new cycle (and burst) when one ends
    bool playOnAwake = true;  // play when first enabled
    float startLifetime = 1;  // seconds
    float startSpeed = 5;     // world units per second
    float startSize = 0.2f;   // world units, the side of a particle's square
    Color startColor = Color::White();
    int burstCount = 10;     // particles emitted at the start of each cycle
    float rateOverTime = 0;  // particles per second during a cycle
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25;           // degrees, the cone's half angle
    float radius = 0.1f;        // world units
    float gravityModifier = 0;  // times 9.81 units/s^2 downwards
    ParticleStopAction stopAction = ParticleStopAction::None;
    bool useAutoRandomSeed = true;
    int randomSeed = 0;                // used when useAutoRandomSeed is false
    std::shared_ptr<Texture> texture;  // null: a soft round dot

    struct Particle {
        Vector2 position;  // world
        Vector2 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };

    // Starts a new cycle from time 0 (restarts a playing system; live particles stay). A fresh seed
    // is drawn each time unless useAutoRandomSeed is off.
    void Play();
    // Stops emitting; with `clear`, removes the live particles too. isPlaying() is false at once.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Emits `count` particles now, as a burst would.
    void Emit(int count);

    // Advances by `dt` scaled seconds; the render module calls it once a frame.
    void Simulate(float dt);

    Rect WorldBounds() const override;
    void Draw(DrawContext& ctx) const override;

  protected:
    // Plays when `playOnAwake` is set, each time the system becomes enabled on an active object.
    void OnEnable() override;

  private:
    float NextUnit();  // [0, 1)
    void Finish();

    std::vector<Particle> particles_;
    uint32_t rng_ = 1;
    float time_ = 0;       // within the current cycle
    float rateCarry_ = 0;  // fractional particles owed by rateOverTime
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
};

}  // namespace dino
