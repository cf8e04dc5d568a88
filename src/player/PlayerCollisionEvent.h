#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class Collider2D;
class PlayerDragObject;
class Player_Controller;
class Water;

// On a trigger that moves with the dinosaur: landing on floors after a drop, entering, floating in
// and leaving water, and bouncing off springs ("Up"). It turns the dinosaur solid and heavy again
// after a drag and switches it between land and water behaviour.
class PlayerCollisionEvent : public Script {
    DINO_COMPONENT(PlayerCollisionEvent)
  public:
    Ref<SceneObject> _Player;  // the dinosaur; empty: the nearest ancestor with a controller
    float _UpSpeed = 11;       // world units per second a spring throws a dropped dinosaur up
    Ref<PlayerDragObject> m_UIDragObject;
    Ref<Player_Controller> m_PlayerController;
    bool m_IsBounce = true;      // the next spring bounce cries; set again by each landing
    float m_RestingDropped = 0;  // seconds a softly landed dinosaur has lain still in DragEnd

    static constexpr float kFloorFallSpeed = -3;  // falling faster than this (units/s) lands hard
    static constexpr float kWaterFallSpeed = -2;  // dropping faster than this into water floats
    static constexpr float kPushDown = -20;       // times the body's mass, each step on a floor
    static constexpr float kTopStep = 0.05f;      // world units, the floor-top scan's step
    static constexpr float kStandUpAfter = 1;     // seconds at rest after a soft landing, then it stands
    static constexpr float kDeepInFloor = 0.3f;   // soles this far under a floor's top: lifted onto it

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

  protected:
    void Start() override;

  private:
    bool Ready();
    bool IsMove() const;
    bool FingerOnPropOrPlayer() const;
    static Water* WaterOf(Collider2D& other);
    void PushDown();
    void SettleInFloor(Collider2D& floor);
    void StandUpWhenRested();  // a soft landing keeps DragEnd; at rest it stands up  // let go while already
                               // inside a floor
    static bool FloorTopAt(const Collider2D& floor, float x, float& top);
    void FloorEnter();
    void FalseFloorEnter();
    void FloatInWater();
    void WaterEnter(Collider2D& other);
    bool FloorStay(Collider2D& floor);
    bool WaterStay(Collider2D& other);
    void SpringStay();
};

}  // namespace dino
