#pragma once
#include "platform/object/Script.h"
#include "platform/reflect/FieldTypes.h"

namespace dino {

class Camera;
class SceneObject;
class Template;

// FixedWidth: the layout is `manualWidth` units across whatever the screen; FixedHeight: it is
// `manualHeight` units high.
enum class UIScalingStyle { FixedWidth, FixedHeight };
DINO_ENUM(UIScalingStyle, FixedWidth, FixedHeight);

// The top of a screen's UI. The layout is in UI units: the cameras below the root (the UI camera,
// an orthographic camera whose culling mask is the "UI" layer, placed on the root's x-y) see
// activeHeight() units from the bottom of the screen to the top, so one world unit is one layout
// unit and the root keeps scale 1. Widgets and panels live below it on the "UI" layer.
class UIRoot : public Script {
    DINO_COMPONENT(UIRoot)
  public:
    UIScalingStyle scalingStyle = UIScalingStyle::FixedWidth;
    int manualWidth = 1024;
    int manualHeight = 768;

    // The screen's height and width in UI units, for the current screen size.
    float activeHeight() const;
    float activeWidth() const;
    // Screen pixels per UI unit.
    float pixelsPerUnit() const;
    // Sets the orthographic size of every camera below the root to half the active height.
    void UpdateCameras();

    // The first enabled root of the loaded scenes (the scene's UI root); null when there is none.
    static UIRoot* current();

    // Copies a template (or any object tree) under `parent`: the copy and everything in it take the
    // parent's layer, and the copy's local position, rotation and scale are reset (0, 0, 1), so it
    // shows on the parent's UI camera at the parent's place. Null (and a warning) for a released
    // template.
    static SceneObject* AddChild(SceneObject& parent, const Template& original);
    static SceneObject* AddChild(SceneObject& parent, const SceneObject& original);
    static void SetLayerRecursively(SceneObject& obj, int layer);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace dino
