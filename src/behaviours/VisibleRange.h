#pragma once
#include <string>

#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class SceneObject;
class Transform;

// A probe with a renderer, authored as a child of a group of scenery: the group is active only while
// the probe is seen. At start the probe moves under "Visible Root" (keeping its world pose) so that
// switching the group off leaves the probe running. Its name shows the state: "( 0 0 )   name" when
// seen, "( -  - )   name" when not.
class VisibleRange : public Script {
    DINO_COMPONENT(VisibleRange)
  public:
    // Only switches the control on: the group is the probe's parent at start, whatever this names.
    Ref<SceneObject> _Target;
    std::string m_StartName;

    // The parent of every probe, made on demand in the current scene (and gone with it).
    static inline Ref<Transform> VisibleRoot;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

  protected:
    void Start() override;

  private:
    void Show(bool seen);
    void Rename(bool seen);

    Ref<SceneObject> m_Group;  // the group controlled (empty: nothing)
};

}  // namespace dino
