#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/FieldTypes.h"

namespace dino {

class Collider2D;
class PlayerDragObject;
class Player_Controller;

// Which way a drag limit area stops the dinosaur's feet.
enum class Modle { UpLimit, DownLimit };
DINO_ENUM(Modle, UpLimit, DownLimit);

// Keeps a drag above a floor line (DownLimit) or below a ceiling line (UpLimit): a held dinosaur
// slides along the line instead of crossing it, and one resting inside drops through as if
// released.
class DragLimit : public Script {
    DINO_COMPONENT(DragLimit)
  public:
    Modle _Modle = Modle::DownLimit;
    Ref<PlayerDragObject> m_UIDragObject;
    Ref<Player_Controller> m_PlayerControl;
    Ref<SceneObject> m_Player;  // found by the tag "Player" at start

    static constexpr float kSlideLift = 0.01f;  // world units the rewritten step moves away from the line
    static constexpr float kDropGravity = 3;

    void OnTriggerStay2D(Collider2D& other) override;

  protected:
    void Start() override;

  private:
    void HoldAtLine();
    void Drop();
};

}  // namespace dino
