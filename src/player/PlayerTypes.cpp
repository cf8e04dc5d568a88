// Reflection of the dinosaur's scripts: field keys exactly as scenes and templates write them, and
// the methods its animation clips and interactions call by name.
#include "player/PlayerTypes.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Adjust.h"
#include "player/DragLimit.h"
#include "player/LimitPlayerMove.h"
#include "player/Obstacles.h"
#include "player/PlayerCollisionEvent.h"
#include "player/PlayerDragObject.h"
#include "player/Player_Controller.h"
#include "player/RestPlayerPos.h"

namespace dino {

// The names follow the enum's declared order, since stored data may hold the number instead of the
// name: Walk is 4 and Fall is 7. A value inserted in the middle would shift those after it.
DINO_ENUM(State, None, Stop, Drag, DragEnd, Walk, Dive, Surprised, Fall, FallDown);
DINO_ENUM(IdleState, LandIdle, SwimIdle);
DINO_ENUM(WalkState, LandWalk, SwimWalk);
DINO_ENUM(ControlMode, SystemControl, PlayerControl);
// The first five names sit at the same positions as in State, but 5 is Suprise here and Dive
// there, so a stored number cannot be carried from one enum to the other.
DINO_ENUM(PlayerAudio, None, Stop, Drag, DragEnd, Walk, Suprise);
DINO_ENUM(Modle, UpLimit, DownLimit);

// The tail and far-side leg sprites and the two visibility flags have no key here: CacheParts
// finds the sprites again at start, and the flags begin at their declared defaults.
DINO_REGISTER(Player_Controller, Script) {
    using P = Player_Controller;
    // Bound to the plain member and not to the _PlayerAudio setter, so writing this field starts
    // and stops no loop.
    t.Field("m_PlayerAudio", &P::m_PlayerAudio);
    t.Field("_FrontLegSp", &P::_FrontLegSp);
    t.Field("_HindLegSp", &P::_HindLegSp);
    t.Field("_HeadSp", &P::_HeadSp);
    t.Field("_CenterOfMass", &P::_CenterOfMass);
    // Start overwrites the three state fields below as well as _Left and _Right, so values stored
    // for them last only until then. _ControlMode is left as loaded.
    t.Field("_State", &P::_State);
    t.Field("_IdleState", &P::_IdleState);
    t.Field("_WalkState", &P::_WalkState);
    t.Field("_ControlMode", &P::_ControlMode);
    t.Field("_PlayerMoveSpeed", &P::_PlayerMoveSpeed);
    t.Field("_PlayerAnimator", &P::_PlayerAnimator);
    t.Field("_Left", &P::_Left);
    t.Field("_Right", &P::_Right);
    t.Field("_CanControl", &P::_CanControl);
    t.Field("_isDive", &P::_isDive);
    t.Field("_Disable", &P::_Disable);
    t.Field("_LimitMove", &P::_LimitMove);
    // Start looks these three up again on its own object, whatever was stored. _PlayerAnimator is
    // different: a stored one is kept.
    t.Field("m_Transform", &P::m_Transform);
    t.Field("m_PlayerSp", &P::m_PlayerSp);
    t.Field("m_UIDragObject", &P::m_UIDragObject);
    t.Method("OnClick", &P::OnClick);
    t.Method("OnDragStart", &P::OnDragStart);
    t.Method("OnDragEnd", &P::OnDragEnd);
    t.Method("ChangePlayerSprierLayer", &P::ChangePlayerSprierLayer);
    t.Method("GiveControlBack", &P::GiveControlBack);
    t.Method("Play", &P::Play);
    t.Method("Player_EnAudio", &P::Player_EnAudio);
    t.Method("PlayerSupriseAudio", &P::PlayerSupriseAudio);
    t.Method("PlayerIdle_WagTail", &P::PlayerIdle_WagTail);
    t.Method("PlayerIdle_Yawning", &P::PlayerIdle_Yawning);
    t.Method("PlayerWalkAudio", &P::PlayerWalkAudio);
    t.Method("PlayerFallAudio", &P::PlayerFallAudio);
    t.Method("PlayerSupriseLandAudio", &P::PlayerSupriseLandAudio);
    t.Method("DivingAudio", &P::DivingAudio);
    t.Method("CorrectionRotate", &P::CorrectionRotate);
    t.Method("PlayerIdle", &P::PlayerIdle);
    t.Method("PlayerDragIdle", &P::PlayerDragIdle);
}

DINO_REGISTER(PlayerDragObject, UIDragObject) {
    t.Field("m_PlayerController", &PlayerDragObject::m_PlayerController);
    t.Field("_LimitMoveDelta", &PlayerDragObject::_LimitMoveDelta);
    // Working values of a drag: a free drag step rewrites _IsMove and _MoveDelta, and an honoured
    // release clears _IsMove and _isLimit.
    t.Field("_IsMove", &PlayerDragObject::_IsMove);
    t.Field("_MoveDelta", &PlayerDragObject::_MoveDelta);
    t.Field("_isLimit", &PlayerDragObject::_isLimit);
    t.Field("_Move", &PlayerDragObject::_Move);
}

DINO_REGISTER(PlayerCollisionEvent, Script) {
    t.Field("_Player", &PlayerCollisionEvent::_Player);
    t.Field("_UpSpeed", &PlayerCollisionEvent::_UpSpeed);
    t.Field("m_UIDragObject", &PlayerCollisionEvent::m_UIDragObject);
    t.Field("m_PlayerController", &PlayerCollisionEvent::m_PlayerController);
    t.Field("m_IsBounce", &PlayerCollisionEvent::m_IsBounce);
}

DINO_REGISTER(LimitPlayerMove, Script) { t.Field("player", &LimitPlayerMove::player); }

DINO_REGISTER(RestPlayerPos, Script) {
    t.Field("m_Player", &RestPlayerPos::m_Player);
    t.Field("m_Force", &RestPlayerPos::m_Force);
    t.Field("m_Temptime", &RestPlayerPos::m_Temptime);
    t.Field("m_Index", &RestPlayerPos::m_Index);
    t.Field("m_IsChangeForce", &RestPlayerPos::m_IsChangeForce);
}

DINO_REGISTER(DragLimit, Script) {
    t.Field("_Modle", &DragLimit::_Modle);
    t.Field("m_UIDragObject", &DragLimit::m_UIDragObject);
    t.Field("m_PlayerControl", &DragLimit::m_PlayerControl);
    t.Field("m_Player", &DragLimit::m_Player);
}

DINO_REGISTER(Adjust, Script) {
    t.Field("_FloorCollider", &Adjust::_FloorCollider);
    t.Field("m_PlayerControl", &Adjust::m_PlayerControl);
}

// Nothing to load: the entry only makes the type known, with Script as its base.
DINO_REGISTER(Obstacles, Script) {}

}  // namespace dino
