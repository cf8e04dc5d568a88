#pragma once

namespace dino {

class SceneObject;
class UIPanel;

// What a widget takes from the objects above it, read in one walk up the tree (drawing needs it for
// every widget every frame). Types are told apart by their reflected type, not dynamic_cast.
struct UIHierarchy {
    // Clipping panels nested deeper than this are not clipped against (a mistake in a layout).
    static constexpr int kMaxClips = 4;

    float alpha = 1;                  // product of the alphas of panels and widgets above
    const UIPanel* panel = nullptr;   // the nearest panel
    const UIPanel* clips[kMaxClips];  // enabled clipping panels, nearest first
    int clipCount = 0;

    // From `obj` up: on `obj` itself only panels count (a widget's own alpha is its own business),
    // above it panels and widgets.
    static UIHierarchy Of(const SceneObject& obj);
};

}  // namespace dino
