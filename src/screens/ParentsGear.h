#pragma once
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/reflect/FieldTypes.h"

namespace dino {

// The small gear of a screen's top left corner, out of a toddler's usual reach: a press opens the
// number gate, and the right answer runs the gear's action: the parents' corner on the title page,
// the way back to play on the rest screen. It makes no sound of its own, and while its gate or
// panel is open a second press does nothing. On an object with a collider under the UI root.
class ParentsGear : public Script {
    DINO_COMPONENT(ParentsGear)
  public:
    enum class Action { OpenCorner, EndRest };
    Action _Action = Action::OpenCorner;

    // Run-time state, registered for inspection.
    Ref<SceneObject> m_Gate;
    Ref<SceneObject> m_Panel;

  protected:
    void Start() override;

  private:
    void OnPress(bool pressed);
    void Passed();
};
DINO_ENUM(ParentsGear::Action, OpenCorner, EndRest);

}  // namespace dino
