#pragma once
#include "platform/object/Ref.h"

namespace dino {

class SceneObject;

// The hand-over of a load animation object between MgrPrefab's arrival handle and the sequence
// waiting for it. A template from a bundle may arrive frames later, after the waiting interaction
// gave up or was destroyed: such an object is destroyed at once instead of being left in the scene.
class LoadHandOff {
  public:
    // The arrival handle: keeps the object for the waiting sequence, or destroys it when that
    // sequence is gone. Null: the template could not be made.
    void Arrive(SceneObject* object);
    bool arrived() const { return arrived_; }
    // The object for the sequence (null when none came); it is the sequence's to release from now on.
    Ref<SceneObject> Take();
    // The waiting sequence is done: an object that arrived and was not taken goes, and so does one
    // that arrives later.
    void Abandon();

  private:
    static void Destroy(SceneObject& object);

    Ref<SceneObject> object_;
    bool arrived_ = false;
    bool taken_ = false;
    bool abandoned_ = false;
};

}  // namespace dino
