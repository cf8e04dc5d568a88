// Reflection of the level entry: field keys exactly as scenes and the nest kit write them.
#include "interactions/pattern/InteractionEvent.h"
#include "platform/anim/Animator.h"
#include "platform/motion/TweenScale.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player_Controller.h"
#include "player/camera/CameraFollow.h"
#include "player/entry/PlayerBorn.h"

namespace dino {

// The controller, camera and arrival distance live in the shared base; the casts name them as
// this script's fields.
template <class T>
constexpr T PlayerBorn::*Own(T InteractionEvent::*member) {
    // Naming an inherited member through PlayerBorn still yields a pointer to a member of
    // InteractionEvent, so T alone would not match this script's type. Converting from base to
    // derived is valid because every PlayerBorn contains that base.
    return static_cast<T PlayerBorn::*>(member);
}

// m_MotherHeadRenderer has no key; Init looks it up from _SceneMotherHead.
DINO_REGISTER(PlayerBorn, InteractionEvent) {
    t.Field("_ScenePlayerMother", &PlayerBorn::_ScenePlayerMother);
    t.Field("_SceneMotherHead", &PlayerBorn::_SceneMotherHead);
    t.Field("_JumpLeftParent", &PlayerBorn::_JumpLeftParent);
    t.Field("_JumpRightParent", &PlayerBorn::_JumpRightParent);
    t.Field("_BornParent", &PlayerBorn::_BornParent);
    // May be left unset: Init then fills it with the dinosaur the shared base found.
    t.Field("_Player", &PlayerBorn::_Player);
    t.Field("_Button", &PlayerBorn::_Button);
    t.Field("_Egg", &PlayerBorn::_Egg);
    t.Field("_BornPos", &PlayerBorn::_BornPos);
    t.Field("_LeftJumpPos", &PlayerBorn::_LeftJumpPos);
    t.Field("_RightJumpPos", &PlayerBorn::_RightJumpPos);
    t.Field("_FirstRun", &PlayerBorn::_FirstRun);
    t.Field("_LoadJump", &PlayerBorn::_LoadJump);
    t.Field("_LoadBorn", &PlayerBorn::_LoadBorn);
    t.Field("m_PlayerControl", Own(&PlayerBorn::m_PlayerControl));
    t.Field("m_CameraFollow", Own(&PlayerBorn::m_CameraFollow));
    t.Field("m_LoadBornAni", &PlayerBorn::m_LoadBornAni);
    t.Field("m_ScenePlayerMotherAni", &PlayerBorn::m_ScenePlayerMotherAni);
    t.Field("m_LoadJumpAni", &PlayerBorn::m_LoadJumpAni);
    t.Field("m_LoadJumpSp", &PlayerBorn::m_LoadJumpSp);
    t.Field("m_PlayerSp", &PlayerBorn::m_PlayerSp);
    t.Field("m_ButtonCo", &PlayerBorn::m_ButtonCo);
    t.Field("m_ButtonScale", &PlayerBorn::m_ButtonScale);
    // Init always sets this to _BornPos once the references are complete, replacing a stored
    // value.
    t.Field("m_JumpOutPos", &PlayerBorn::m_JumpOutPos);
    // X and Y are results, rewritten by LimitCamera before each camera move.
    t.Field("X", &PlayerBorn::X);
    t.Field("Y", &PlayerBorn::Y);
    t.Field("m_TempTime", &PlayerBorn::m_TempTime);
    t.Field("m_MinDis", Own(&PlayerBorn::m_MinDis));
    // The stored value only times the mother's first idle; after that MotherIdle draws a new one.
    t.Field("n", &PlayerBorn::n);
    t.Field("m_Open", &PlayerBorn::m_Open);
    t.Field("m_IsLeftPos", &PlayerBorn::m_IsLeftPos);
    t.Field("m_MotherIdle", &PlayerBorn::m_MotherIdle);
    t.Field("m_OpenPassiveTrigger", &PlayerBorn::m_OpenPassiveTrigger);
    // Registered by name as well, though the tap handler and IE_PlayerLoading call it directly.
    t.Method("OnClickButtonEvent", &PlayerBorn::OnClickButtonEvent);
}

}  // namespace dino
