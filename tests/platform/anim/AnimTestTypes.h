#pragma once
// Small registered types for the animation tests: a renderer-like component with the field kinds
// that clips animate, and a script that records the animation events it receives.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Color.h"
#include "platform/object/Script.h"
#include "platform/reflect/Registry.h"

namespace dino {

class TestSprite final : public Asset {
  public:
    static constexpr const char* kAssetType = "TestSprite";
};

class TestRenderer : public Component {
    DINO_COMPONENT(TestRenderer)
  public:
    std::shared_ptr<TestSprite> sprite;
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    float weight = 0;
    Vector3 offset;  // a kind that curves cannot drive
};

class EventProbe : public Script {
    DINO_COMPONENT(EventProbe)
  public:
    std::vector<std::string> calls;
    std::function<void(const std::string&)> onCall;  // runs after the call is recorded

    void Land() { Record("Land"); }
    void Count(int n) { Record("Count(" + std::to_string(n) + ")"); }
    void Scale(float f) { Record("Scale(" + Text(f) + ")"); }
    void Say(const std::string& s) { Record("Say(" + s + ")"); }

  private:
    static std::string Text(float f);
    void Record(const std::string& call) {
        calls.push_back(call);
        if (onCall) onCall(call);
    }
};

}  // namespace dino
