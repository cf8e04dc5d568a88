#pragma once
// Touches for the drag behaviours: the behaviour kit's main camera made a touch camera, props with a
// collider for the finger to land on, and a finger that lands, moves and lifts (a frame each).
#include <string>

#include "BehaviourKit.h"
#include "platform/input/InputModule.h"
#include "platform/math/Vector2.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/UICamera.h"

namespace dino::test {

class DragTest : public BehaviourTest {
  protected:
    void SetUp() override {
        PlaceCamera(0).AddComponent<UICamera>();
        input = InputModule::Find();
        ASSERT_TRUE(input);
    }

    // An object with a collider of `size` at `at`; the script is added by the caller.
    SceneObject& Prop(const std::string& name, Vector3 at, Vector2 size = {1, 1}) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().setPosition(at);
        o->AddComponent<BoxCollider2D>()->setSize(size);
        return *o;
    }

    // A finger lands at `at`, goes by each world step in turn (a frame each) and, with `lift`, goes up.
    // The first step should pass the drag threshold (20 pixels: 0.3 units at this camera).
    void Drag(int finger, Vector3 at, std::initializer_list<Vector3> steps, bool lift = true) {
        input->InjectTouchDownAt(finger, at);
        game.StepFrames(1);
        for (const Vector3& s : steps) {
            at = at + s;
            input->InjectTouchMoveAt(finger, at);
            game.StepFrames(1);
        }
        if (!lift) return;
        input->InjectTouchUpAt(finger, at);
        game.StepFrames(1);
    }

    InputModule* input = nullptr;
};

inline void ExpectNear(Vector3 actual, Vector3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

}  // namespace dino::test
