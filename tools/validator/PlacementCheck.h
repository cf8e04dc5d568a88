#pragma once
#include "validator/CheckContext.h"

namespace dino::validate {

// Where the scenes put what the dinosaur uses. A prop's script names its points through reference
// fields (kStandFields in the .cpp: _StartPos, _EndPos, _BornPos, _StartTr, _EndTr, their left and
// right forms, ...): the dinosaur walks to them or stands at them, so each must be at standing
// height (the dinosaur's body centre above its soles, from the solid colliders of the template
// tagged "Player") over a collider of an object tagged "Floor", within kTolerance; a point inside a
// Water's box is a dive's target, where the dinosaur swims, and is not checked. Each prop's start
// area (the triggers on its _StartPos or _Trigger objects, or else on the script's own object) must
// be kAreaGap or more from another prop's, or one walk could start both. A hint button (_Button) needs a 2D
// collider, or a tap never reaches it. Points and areas are checked in the scenes, with template copies as
// placed; hint buttons in templates too.
class PlacementCheck {
  public:
    static constexpr float kTolerance = 0.05f;  // world units
    static constexpr float kAreaGap = 1.0f;     // world units between start areas of different props
    static void Run(CheckContext& ctx);
};

}  // namespace dino::validate
