#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "interactions/pattern/HintButton.h"
#include "interactions/pattern/InteractionEvent.h"

namespace dino {

class Collider2D;
class FloatingObject;
class TweenScale;
class Water;

// An interaction started from hint buttons (see HintButton). A script adds its buttons in Init and
// writes each branch as one sequence that begins with the hint hidden and the walk:
//
//   void Init() {
//       if (!InitInteraction()) return;
//       AddHint(*_Button, {.startArea = _StartPos.get()}, [this] { OnClickButtonEvent(); });
//   }
//   void OnClickButtonEvent() { StartSequence(IE_Play()); }
//   Co IE_Play() {
//       Hint().Hide();
//       const bool arrived = co_await WalkTo(_StartPos->transform(), kFaceLeft);
//       if (!arrived) co_return;
//       ...
//   }
class HintInteraction : public InteractionEvent {
    DINO_COMPONENT(HintInteraction)
  public:
    Ref<Collider2D> m_ButtonCo;        // the first hint's collider, off at start
    Ref<TweenScale> m_ButtonScale;     // its pulse, when asked for
    bool m_OpenPassiveTrigger = true;  // a drop may start the play; false while it runs

    // The script's hints in the order they were added.
    HintButton& Hint(size_t index = 0) { return *m_Hints.at(index); }
    size_t hintCount() const { return m_Hints.size(); }

  protected:
    // Takes the button's collider (and pulse) and switches them off, and subscribes its start area,
    // taps and drops. `onStart` begins the play.
    HintButton& AddHint(SceneObject& button, HintButton::Options options, std::function<void()> onStart);
    // The hint of a prop that is used up and comes back (eaten, built, finished): shown on every step
    // the feet stay in `area` while the child has the dinosaur and the button is active (put away at
    // the end of a play, it stays away until the prop resets); a drop counts only while the dinosaur
    // is enabled; it pulses.
    HintButton& AddStayHint(SceneObject& button, SceneObject* area, std::function<void()> onStart);
    // The set-up of a dive from the water (the fish, the pearl, the cave). The water is `water`, or
    // when the scene leaves it unset the one whose box holds `inside` (a room template cannot point
    // at the level's water; `insideField` names it in the error); `floating` is the dinosaur's
    // floating body. Then the dive's hint: shown all the time no play runs, a drop onto it dives at
    // once (while the dinosaur is enabled), taps count when `tapAllowed` holds (empty: always), it
    // pulses. False, with one error, when the water, the floating body or the dinosaur's rigid body
    // is missing: the dive then stays idle.
    bool AddDiveHint(SceneObject& button, Ref<Water>& water, const Transform& inside,
                     std::string_view insideField, Ref<FloatingObject>& floating,
                     std::function<bool()> tapAllowed, std::function<void()> onStart);
    // A drop's delayed start.
    Co IE_PlayerLoading(std::function<void()> start);
    // A later drop may start the play again (at every end of a play)...
    void OnPlayEnded() override { m_OpenPassiveTrigger = true; }
    // ...and after giving up, a hint whose area still holds the feet shows again.
    void OnGiveUp() override;

  private:
    friend class HintButton;
    std::vector<std::unique_ptr<HintButton>> m_Hints;
};

}  // namespace dino
