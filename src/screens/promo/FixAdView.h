#pragma once
#include "platform/object/Script.h"

namespace dino {

// Fits the panel's clipped scroll area to the screen below the title bar, for a layout 1024 units
// wide. Sits on the object with the scroll panel, whose origin is the top edge of the screen; once
// the panel anchors that object to the centre of the screen (a single banner), the same area is
// measured from the centre instead.
class FixAdView : public Script {
    DINO_COMPONENT(FixAdView)
  public:
    int m_TitleHeight = 60;  // UI units

    // Sets the clipping rectangle now; the panel calls it again after moving the object.
    void Fit();

  protected:
    void Start() override;
};

}  // namespace dino
