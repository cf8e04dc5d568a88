#pragma once
// A small interaction on the kit for its own tests: up to two hints, each starting its own branch,
// that walk to their point (or the nearer of the two), hide a prop until done, optionally make a
// load object and play for `playSeconds`, then finish. It writes what happened into `log`.
#include <string>
#include <vector>

#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

namespace dino {

class KitProbe : public HintInteraction {
    DINO_COMPONENT(KitProbe)
  public:
    Required<Ref<SceneObject>> _StartPos;
    Required<Ref<SceneObject>> _Button;
    Ref<SceneObject> _OtherPos;     // the second hint's start area and walk target
    Ref<SceneObject> _OtherButton;  // a second hint: its own branch
    Ref<SceneObject> _Prop;         // hidden until the play is done
    std::string load;               // a load template to make on arrival
    bool armOnStay = false;
    bool nearer = false;   // the first hint walks to the nearer of the two points
    bool toPoint = false;  // the walk goes to the start point's position as a world point
    float playSeconds = 0.5f;

    bool gate = true;  // the hints' condition
    std::vector<std::string> log;
    Reached reached = Reached::None;
    Ref<SceneObject> _ProbeLoad;

  protected:
    void Start() override;
    Co IE_Play(std::string branch, size_t hint, Ref<Transform> target);
};

}  // namespace dino
