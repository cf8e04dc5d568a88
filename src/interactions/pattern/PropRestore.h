#pragma once
#include <functional>
#include <vector>

namespace dino {

class Renderer;
class SceneObject;

// What an interaction changed on its props, undone in one call at the end of the play or when it
// gives up: a prop the load object replaces is hidden "until done" instead of being hidden here and
// shown again by hand there, so no path can leave it hidden. Props destroyed meanwhile are skipped.
class PropRestore {
  public:
    void Hide(Renderer& renderer);
    void Hide(SceneObject& object);
    void SetActive(SceneObject& object, bool active);
    void Add(std::function<void()> undo);
    // The undo steps, the latest first; the list is empty afterwards.
    void RestoreAll();
    bool empty() const { return undo_.empty(); }

  private:
    std::vector<std::function<void()>> undo_;
};

}  // namespace dino
