#pragma once
#include "platform/math/Color.h"
#include "platform/object/Script.h"

namespace dino {

// Tints its sprite while anything is inside its trigger, and counts what came in.
class ExampleTriggerTint : public Script {
    DINO_COMPONENT(ExampleTriggerTint)
  public:
    Color tint{1, 0.55f, 0.55f, 1};
    int inside = 0;
    int entered = 0;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

  protected:
    void Awake() override;

  private:
    void Apply();
    Color normal_;
};

}  // namespace dino
