#pragma once
#include <cstdint>
#include <memory>

#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class LoadHandOff;
class SpriteRenderer;

// The dinosaur joins the dragon at its fire for a kebab. A tap on the hint (or a drop onto it)
// asks for the dragon's double at once and walks the dinosaur to _StartTr facing right; once there
// its own double is asked for. When both have come, the dragon breathes on the fire, the kebab
// leaves the spit while the two doubles share the meal, the flames jump in front of and behind the
// figures, and the kebab is back on the spit when the dinosaur stands at _EndTr again.
//
// While nobody plays, the scene dragon plays one of its three idles every 3 to 5 s.
class Player_Barbecue : public HintInteraction {
    DINO_COMPONENT(Player_Barbecue)
  public:
    // The fire's sorting orders: behind both figures, between them (the resting look) and in front.
    static constexpr int kFireBehind = 20;
    static constexpr int kFireRest = 40;
    static constexpr int kFireFront = 60;
    // From the dinosaur's double arriving to the dinosaur being shown again (scaled seconds).
    static constexpr float kMealSeconds = 7.4f;

    Required<Ref<SceneObject>> _Button;               // the hint
    Required<Ref<SceneObject>> _Trigger;              // the start area
    Required<Ref<SceneObject>> _PlayerBarbeuceParen;  // where both doubles are made
    Required<Ref<SceneObject>> _Dragon;               // the scene dragon, with its idles
    Required<Ref<SceneObject>> _Kebab;                // on the spit
    Required<Ref<SceneObject>> _Fire;                 // the flames: "Fire_Up", "Fire_Down", the sprite
    Ref<SceneObject> _Visible;                        // kept for the scene; the fire's sounds use it
    Required<Ref<SceneObject>> _StartTr, _EndTr;

    Ref<Animator> m_SceneDragonAni;
    Ref<Animator> m_FireAni;
    Ref<SpriteRenderer> m_FireSp;
    Ref<SceneObject> m_LoadPlayerBarbeuce;
    Ref<SceneObject> m_LoadDragonBarbeuce;
    Ref<Animator> m_LoadPlayerBarbeuceAni;
    Ref<Animator> m_LoadDragonBarbeuceAni;
    int32_t m_State = 0;  // 0 idle, 1 the meal is on (the dragon's idles wait)

    void OnClickButtonEvent();
    // One idle drawn from the three (the random timer's call).
    void DragonRandomIdle();

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_Barbecue();
    Co IE_UnloadAni();
    Task<bool> WaitDragonLoad();
    void SetFireOrder(int order);
    void OnPlayEnded() override;

  private:
    std::shared_ptr<LoadHandOff> m_DragonHandOff;  // the dragon's double, asked for at the tap
    float m_DragonGiveUpAt = 0;
};

}  // namespace dino
