#pragma once
// Small registered types for the data-file tests.
#include <string>
#include <vector>

#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/Required.h"

namespace dino {

enum class Mood { Calm, Happy, Grumpy };
DINO_ENUM(Mood, Calm, Happy, Grumpy);

class Walker : public Script {
    DINO_COMPONENT(Walker)
  public:
    float _Speed = 1;
    int _Steps = 0;
    bool _Loop = false;
    std::string _Label;
    Vector2 _Target;
    Color _Tint;
    Mood _Mood = Mood::Calm;
    Ref<SceneObject> _Friend;
    Ref<Transform> _Anchor;
    Ref<Walker> _Leader;
    std::vector<Ref<SceneObject>> _Stops;
    std::vector<float> _Weights;
    int calls = 0;
    int lastArg = 0;
    void Jump() { ++calls; }
    void JumpBy(int n) { lastArg = n; }
};

// A script that needs a post and a call from its scene.
class Guard : public Script {
    DINO_COMPONENT(Guard)
  public:
    Required<Ref<SceneObject>> _Post;
    Required<std::string> _Call;
};

}  // namespace dino
