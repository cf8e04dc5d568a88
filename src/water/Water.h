#pragma once
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/FieldTypes.h"

namespace dino {

class AudioClip;
class FloatingObject;
class Mesh;
class RigidBody2D;
class Template;
class Texture;
class Transform;
class WaterDetector;

// A body of water whose top edge is a row of spring nodes. Things crossing the surface push the
// nodes (through the "Trigger" children and their WaterDetector), idle pushers run waves along it,
// and bodies carrying a FloatingObject get buoyancy and drag while they overlap the water's own
// triggers. CreateWater builds everything from the settings once, when the water is authored (the
// water bake of the asset build); at run time the script derives its working values and simulates.
//
// All positions are in the water object's local space; node i sits at
// x = -_Size.x / 2 + _Size.x * i / _EdgeCount.
class Water : public Script {
    DINO_COMPONENT(Water)
  public:
    enum class Type { Animation, Interaction };
    enum class Shape { Rectangle, BottomEllipse, RightHalfBottomEllipse, LeftHalfBottomEllipse, TopEllipse };

    // BufferEdge eases six nodes at each end, so anything shorter cannot work.
    static constexpr int kMinEdgeCount = 5;
    static constexpr int kSpreadPasses = 8;
    static constexpr int kSettleRounds = 60;

    // ---- settings (scene editor) ----
    Type _Type = Type::Interaction;  // Animation: no splashes and no buoyancy; springs and idle waves run
    Shape _Shape = Shape::Rectangle;
    Color _Color{0.25f, 0.6f, 0.95f, 0.7f};  // fill of the water and of its splash particles
    Vector2 _Size{10, 3};                    // width and height, centred on the origin
    int _EdgeCount = 50;                     // surface segments; nodes = _EdgeCount + 1
    int _MaxActiveNodes = 200;               // simulated window around the camera, in nodes
    float _Tension = 0.02f;
    float _Damping = 0.04f;
    float _Spread = 0.05f;
    int _IdleWaveNum = 0;               // idle pushers (0: none)
    float _IdleWaveForce = 0;           // one idle push
    float _IdleWavesSpeed = 0;          // nodes per second
    std::shared_ptr<Template> _Splash;  // particle splash; none: no particles and no splash sound
    float _SplashRate = 0.1f;           // chance that a splash shows particles and may sound
    std::shared_ptr<AudioClip> _SplashAudio;
    std::shared_ptr<AudioClip> _IntoWaterAudio;
    Vector2 _VelocityScale{1, 1};
    Vector2 _MaxVelocity{30, 30};
    bool _UsePhysics = true;  // buoyancy on or off
    float _Drag = 0.4f;
    float _AngularDrag = 0.1f;
    bool _UserScript = true;  // take the dinosaur's state into account

    // ---- built by CreateWater, stored with the scene (one entry per node; _Vectors two) ----
    std::vector<float> _NodeXs;
    std::vector<float> _NodeYs;  // current surface height
    std::vector<float> _Velocities;
    std::vector<float> _Accelerations;
    std::vector<float> _Tops;              // rest height of the surface
    std::vector<float> _Bottoms;           // bottom of the body under the node
    std::vector<Vector3> _Vectors;         // mesh vertices: 2i on the bottom, 2i + 1 on the surface
    std::vector<Vector2> _ColliderPoints;  // outline of the TopEllipse shape

    // ---- run-time values (registered for inspection; the bake does not store them) ----
    float m_Gravity = 0;  // magnitude of the world's gravity y
    int m_NodeCount = 0;
    int m_NodeFrom = 0;  // active window, end exclusive
    int m_NodeTo = 0;
    float m_MinX = 0;  // camera x range, local, in which the water simulates
    float m_MaxX = 0;
    float m_EdgeUnit = 0;  // node spacing
    float m_LastWaterAudioTime = 0;
    float m_IdleWaveCounter = 0;  // float position of the idle pushers
    int m_LastIdleWaveColumn = -1;

    // Authoring: material, arrays, colliders, mesh and detector children from the settings.
    void CreateWater();
    // Working values from the built arrays; run when the script starts.
    void Init();
    // xpos: a local x on the surface; velocity: a world velocity.
    void Splash(float xpos, Vector2 velocity);

    // The steps of one physics step, in this order (WaterPhysics only with physics on and Interaction).
    void UpdateRange();
    void IdleWave();
    void WaveLaw();
    void UpdateWater();
    void BufferEdge();
    void WaterPhysics();

    // Whether the built arrays fit the settings (the scene carries a bake of these settings).
    bool IsBuilt() const;
    const std::vector<float>& idleForces() const { return m_IdleForces; }
    std::shared_ptr<Mesh> mesh() const { return m_Mesh; }
    // The bodies inside, as the two parallel lists hold them.
    const std::vector<Ref<RigidBody2D>>& rigidbodies() const { return m_Rigidbodies; }
    const std::vector<Ref<FloatingObject>>& floatingObjects() const { return m_FloatingObjects; }

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

  protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

  private:
    // Authoring pieces (WaterAuthoring.cpp).
    void InitColor();
    static std::shared_ptr<Texture> BodyTexture(Color tint);
    void DestroyColiders();
    void AllocateNodes();
    void DeriveRange();
    void SetupColliders();
    void ShapeHeights();
    void FillVectors();
    void MeshFromVectors();
    void CreateDetectors();
    void SettleIdleWaves();
    // Splash pieces (WaterSplash.cpp).
    bool PlayerIsDragged();
    void PlayOnce(const std::shared_ptr<AudioClip>& clip, float volume);
    void SplashSound();
    void SplashParticles(int node, float vx, float vy);

    bool Simulates() const { return m_NodeCount >= kMinEdgeCount + 1 && IsBuilt(); }
    void ClearIdleForces();
    bool Listed(const FloatingObject& f) const;
    void List(FloatingObject& f, Collider2D& other);
    void Unlist(const FloatingObject& f);
    int& Pairs(FloatingObject& f);
    void DropVanished();

    Ref<Transform> m_Transform;
    Ref<Transform> m_CameraTra;
    Ref<Component> m_Swimmer;  // the dinosaur's controller, an ISwimmer
    std::vector<Ref<RigidBody2D>> m_Rigidbodies;
    std::vector<Ref<FloatingObject>> m_FloatingObjects;
    // Contact pairs each floating body has with the water's own triggers, listed or not: a body
    // with several colliders, or a water with both a box and an outline, stays listed until its
    // last pair ends rather than leaving with the first collider that does.
    struct Touch {
        Ref<FloatingObject> body;
        int pairs = 0;
    };
    std::vector<Touch> m_Touching;
    std::vector<Ref<WaterDetector>> m_Colliders;
    std::shared_ptr<Mesh> m_Mesh;
    std::vector<float> m_IdleForces;
    std::vector<int> m_IdlePushed;    // nodes pushed this step, so clearing costs the pushers only
    std::vector<float> m_LeftDeltas;  // spread scratch, sized once
    std::vector<float> m_RightDeltas;
};
DINO_ENUM(Water::Type, Animation, Interaction);
DINO_ENUM(Water::Shape, Rectangle, BottomEllipse, RightHalfBottomEllipse, LeftHalfBottomEllipse, TopEllipse);

}  // namespace dino
