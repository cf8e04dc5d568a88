#include "MotionFixture.h"
#include "platform/reflect/Registry.h"

namespace dino {

DINO_REGISTER(Tinted, Component) {
    t.Field("color", &Tinted::color);
}
DINO_REGISTER(Panel, Component) {
    t.Field("alpha", &Panel::alpha);
}
DINO_REGISTER(OddColor, Component) {
    t.Field("color", &OddColor::color);
}

}  // namespace dino
