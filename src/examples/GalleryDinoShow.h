#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class Animator;
class Template;

// Shows the animated dinosaur going through every state of its controller, one after another, for
// as long as the scene runs. The copy is for looking only: it keeps its transforms, renderers and
// animators, and loses its scripts, bodies and colliders before it wakes, so the game's own
// controller never runs here (the clips' events therefore find no receiver: one warning each).
class GalleryDinoShow : public Script {
    DINO_COMPONENT(GalleryDinoShow)
  public:
    // The template's resource path; empty: the first template under Prefabs/ whose root is tagged
    // "Player" and that has an animator with a controller.
    std::string dinosaur;
    float minSeconds = 1.5f;  // each state shows at least this long, a non-looping one to its end

    const std::string& currentState() const { return current_; }

  protected:
    void Start() override;

  private:
    std::shared_ptr<Template> FindDinosaur() const;
    SceneObject* MakeCopy(const Template& t);
    Co IE_Cycle(Ref<Animator> animator, std::vector<std::string> states);

    std::string current_;
};

}  // namespace dino
