#pragma once
#include <memory>
#include <vector>

#include "platform/motion/Movement.h"
#include "platform/motion/Steppable.h"
#include "platform/object/Component.h"

namespace dino {

class SceneObject;

// Runs the motion library's motions of one object; added to the object by the first motion call
// and kept. Motions stand still while the object is inactive and carry on from there when it is
// active again; they end with the object.
class MotionDriver : public Component, public Steppable {
    DINO_COMPONENT(MotionDriver)

  public:
    MotionDriver();
    ~MotionDriver() override;

    // The driver of `go`, added when it has none.
    static MotionDriver& Of(SceneObject& go);

    // Starts a motion now. One that drives an absolute property replaces the motion already
    // driving it, after bringing that one up to the present (so it lands if it was due to end).
    void Add(std::unique_ptr<Movement> m);
    // Ends every motion at once, where it stands; no completion callbacks.
    void StopAll() { movements_.clear(); }
    size_t count() const { return movements_.size(); }

    void Step() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<std::unique_ptr<Movement>> movements_;
};

}  // namespace dino
