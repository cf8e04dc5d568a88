#pragma once
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/Required.h"

namespace dino {

// The coil of the big spring: every physics step it spreads the coil segments evenly between the
// bottom piece and the top plate and tilts them in a zigzag, so that a top plate moved by the
// spring's animation squeezes and stretches the coil with it. Positions are local to the spring's
// own object (all three pieces are its children); the segments go bottom first.
class springEvent : public Script {
    DINO_COMPONENT(springEvent)
  public:
    // A segment's half width in the spring's local units: the zigzag's slope is half the spacing
    // over it.
    static constexpr float kHalfWidth = 1.2f;
    // The tilt is the slope's angle in radians times this, taken as degrees (a spring 4 tall leans
    // its segments by about 21.5 degrees).
    static constexpr float kTiltScale = 60;
    // The spacing as a share of the height between the bottom and the top: four segments fill 0.9
    // of it, leaving room under the plate.
    static constexpr float kSpacingShare = 9.0f / 40.0f;

    Required<Ref<SceneObject>> _SpringTop;   // the top plate, moved by the spring's animation
    Required<Ref<SceneObject>> _SpringLow;   // the bottom coil piece, tilted against the first segment
    std::vector<Ref<SceneObject>> _Springs;  // the coil segments, bottom first
    bool _Open = true;                       // the layout runs
    float m_Dis = 0;                         // spacing of the segments (local units)
    float m_H = 0;                           // half of it

    // One layout of the coil from where the top and bottom stand now.
    void LayOut();

  protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace dino
