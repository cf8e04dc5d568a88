#pragma once
#include <cstdint>
#include <string>

#include "platform/math/Rect.h"
#include "platform/object/Component.h"
#include "platform/render/Matrix3x4.h"

namespace dino {

struct DrawContext;

// Base of everything drawn in the world. The fields are read every frame, so a change made through
// reflection (an animation writing `sortingOrder`) shows on the next frame. Visibility: seen while
// enabled, on an active object, with world bounds inside the view of an enabled camera whose culling
// mask holds the object's layer; each change calls OnBecameVisible / OnBecameInvisible on the
// object's scripts during the frame's rendering step.
class Renderer : public Component {
    DINO_COMPONENT(Renderer)
  public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int sortingLayerID() const;
    void setSortingLayerID(int id);

    // As of the last rendering step (false until the first one after it was enabled).
    bool isVisible() const { return visible_; }
    // What it covers in world x-y now. Nothing to draw: a point at the object's position.
    Rect bounds() const { return WorldBounds(); }

    // Called by the render module with the pose of this frame.
    virtual Rect WorldBounds() const = 0;
    virtual void Draw(DrawContext& ctx) const = 0;

    // The object's pose as a matrix (position, rotation, lossy scale).
    Matrix3x4 LocalToWorld() const;
    // The world x-y box around a local x-y rectangle at the object's pose (the visibility pass's
    // inner loop: it skips the parts of the pose a flat box does not need).
    Rect LocalRectToWorld(const Rect& local) const;
    // A sorting layer rank that follows `sortingLayerName` and the layer table without a lookup per frame.
    int SortingRank() const;

  protected:
    void OnEnable() override;

  private:
    friend class RenderModule;
    bool visible_ = false;
    bool registered_ = false;
    mutable std::string rankName_;
    mutable uint32_t rankVersion_ = 0;
    mutable int rank_ = 0;
};

}  // namespace dino
