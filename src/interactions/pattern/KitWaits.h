#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace dino {

class Animator;
class Renderer;
class SceneObject;
class Tweener;

// Waits an interaction's sequence can await, each checked once a frame. Each yields true when what
// it waited for happened, false when the thing it watched went away first (the object destroyed;
// WaitUnseen counts a gone renderer as unseen and always yields true). A false does not give the
// play up by itself: the script decides, e.g. with GiveUp.
//
//   const bool landed = co_await WaitAnimationEvent(m_LoadAni, "PlayerLanded");
//   if (!landed) co_return;

// Until the animator fires an event calling `method` (one more time than when the wait began).
Task<bool> WaitAnimationEvent(Ref<Animator> animator, std::string method);
// Until `state` has played to its end or another state took over.
Task<bool> WaitStateEnd(Ref<Animator> animator, std::string state);
// Until the tween (a Once tween) has finished.
Task<bool> WaitTween(Ref<Tweener> tween);
// Until the object's moves and turns of the motion library are done (a path move, a MoveTo).
Task<bool> WaitMotion(Ref<SceneObject> object);
// Until none of the renderers is seen by a camera (gone ones count as unseen).
Task<bool> WaitUnseen(std::vector<Ref<Renderer>> renderers);

// Calls `reset` each time the object's renderer leaves every camera's view, for as long as `owner`
// lives: a prop that puts itself back in its resting look where the child cannot see it jump.
void ResetWhenUnseen(const Object& owner, SceneObject& prop, std::function<void()> reset);

}  // namespace dino
