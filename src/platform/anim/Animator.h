#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/CurveBinding.h"
#include "platform/object/Component.h"

namespace dino {

class AnimationClip;
class AnimatorController;
struct AnimationEvent;
struct AnimatorState;

// Plays the states of its controller on its object: the curves of the current state's clip write
// the object and its descendants, and the clip's events call methods by name on the object's
// components. The animation module advances every enabled animator once per frame, after the
// scripts' per-frame steps, by scaled time.
//
// Enabling the animator (or activating its object) starts the controller's default state from the
// beginning, unless a state was requested while it was off; a disabled animator neither advances
// nor writes. A non-looping state ends on its clip's last pose, then goes on to its `next` state if
// it has one, or holds the end (writing it once, so scripts may change the values afterwards).
class Animator final : public Component {
    DINO_COMPONENT(Animator)
  public:
    Animator();
    ~Animator() override;

    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    float speed = 1;  // multiplies every state's speed; negative counts as 0

    // Starts `state` from its beginning, unless it is already the current state (then nothing
    // changes, even when it has ended). A name the controller lacks plays nothing: the current
    // state goes on and one warning per animator and name is logged.
    void Play(std::string_view state);
    // Starts `state` at `normalizedTime` (0 = start, 1 = end) even when it is the current state.
    void Play(std::string_view state, float normalizedTime);

    // True while enabled and playing a state that has not come to its final end.
    bool IsPlaying() const;
    bool IsInState(std::string_view state) const;
    // "" when no state is current.
    const std::string& currentStateName() const;
    // Progress through the current state's clip, 0..1; completed loops count in the integer part.
    float normalizedTime() const;

    // How many times an event calling `method` has fired on this animator (with or without a
    // receiver): a sequence waiting for a moment of a clip compares it with the count it started at.
    int eventCount(std::string_view method) const;

    // Advances by `dt` scaled seconds, fires the events passed and writes the pose. The animation
    // module calls it once per frame.
    void Evaluate(float dt);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SyncController();
    const AnimatorState* FindState(std::string_view name);
    void StartDefault();
    void Start(const AnimatorState* state, float time);
    void Advance(float dt);
    bool ReachEnd(float& remaining, float rate);
    bool FireEvents(float from, float to);
    void Dispatch(const AnimationEvent& e, const AnimationClip& clip);
    void WritePose();
    void Bind();
    void WarnOnce(const std::string& key, std::string_view message);

    std::shared_ptr<AnimatorController> controller_;  // the controller the current state belongs to
    const AnimatorState* state_ = nullptr;
    float time_ = 0;         // seconds into the current clip
    int loops_ = 0;          // completed passes of a looping state
    bool passStart_ = true;  // events at exactly time_ are still due (the start of a pass)
    bool finished_ = false;  // a non-looping state reached its end with nothing next
    bool requestedWhileOff_ = false;
    uint32_t serial_ = 0;  // counts state starts, so event handlers that Play are noticed
    std::shared_ptr<AnimationClip> boundClip_;
    std::vector<CurveBinding> bindings_;
    bool bound_ = false;
    std::set<std::string, std::less<>> warned_;
    std::map<std::string, int, std::less<>> eventCounts_;
};

}  // namespace dino
