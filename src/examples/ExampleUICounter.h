#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class SceneObject;
class UILabel;

// Counts taps on two buttons through their click listeners and shows the counts in a label.
class ExampleUICounter : public Script {
    DINO_COMPONENT(ExampleUICounter)
  public:
    Ref<SceneObject> _Yes;
    Ref<SceneObject> _No;
    Ref<UILabel> _Label;
    int yes = 0;
    int no = 0;

  protected:
    void Start() override;

  private:
    void Show();
};

}  // namespace dino
