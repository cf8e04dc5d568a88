#pragma once
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

namespace dino {

class NumLockView;
class UILabel;

// The demo scene's gate button: a click opens the number gate guarding a counter, so the gate can
// be tried (and toured) without a store page behind it. Once the gate has drawn its puzzle the demo
// renames its answer buttons "RightAnswer" and "WrongAnswer" (the third keeps its name), so a tour
// can pass or fail it by name whatever the random draws were.
class GateDemo : public Script {
    DINO_COMPONENT(GateDemo)
  public:
    Ref<UILabel> _PassedLabel;  // shows the counter; may be empty
    int _Passed = 0;            // times the gate was passed

  protected:
    void Start() override;
    void Update() override;

  private:
    void Open();
    void Passed();
    void ShowCount();

    Ref<NumLockView> m_Gate;
    bool m_Marked = false;
};

}  // namespace dino
