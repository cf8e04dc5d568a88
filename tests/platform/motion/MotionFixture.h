#pragma once
// Fixture and fake components for the tween and motion tests. Frames are 1/8 s, so clock times are
// exact binary fractions and expected values can be worked out by hand.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/motion/TweenModule.h"
#include "platform/object/SceneObject.h"

namespace dino {

// A renderer stand-in: a registered type with a Color field `color`, like SpriteRenderer.
class Tinted : public Component {
    DINO_COMPONENT(Tinted)
  public:
    Color color{0.2f, 0.4f, 0.6f, 1};
};

// A UI panel stand-in: a float `alpha` that it passes down its own tree.
class Panel : public Component {
    DINO_COMPONENT(Panel)
  public:
    float alpha = 1;
};

// A `color` field that is not a colour: not an alpha target.
class OddColor : public Component {
    DINO_COMPONENT(OddColor)
  public:
    float color = 0.5f;
};

class MotionTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.125f;

    MotionTest() { tweens = &engine.AddModule(std::make_unique<TweenModule>()); }

    SceneObject* Obj(const char* name = "obj", SceneObject* parent = nullptr) {
        return SceneObject::Create(name, parent);
    }
    // Runs frames until the clock reads `seconds` (from a whole number of frames).
    void RunTo(float seconds) {
        while (Time::time() < seconds - 1e-4f) engine.RunFrames(1);
    }

    Engine engine{EngineOptions{.fixedFrameDelta = kFrame}};
    TweenModule* tweens = nullptr;
};

inline ::testing::AssertionResult AngleNear(float actual, float expected, float tolerance = 1e-3f) {
    float d = Mathf::DeltaAngle(expected, actual);
    if (std::fabs(d) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " degrees is " << d << " away from " << expected;
}

}  // namespace dino
