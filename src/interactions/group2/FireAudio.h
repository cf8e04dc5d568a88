#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/Required.h"

namespace dino {

// The sounds of an animated fire, called by its clips at their key frames: one crackling loop that
// is quiet (FireIdle) or full (FireBigIdle), a whoosh as it flares up and a hiss as it dies down.
// Only while `_Visible` is on screen: a fire that was never seen stays silent, and leaving the
// screen stops the loop until a clip next asks for it.
class FireAudio : public Script {
    DINO_COMPONENT(FireAudio)
  public:
    static constexpr float kQuietVolume = 0.3f;

    Required<Ref<SceneObject>> _Visible;  // the object whose renderer decides "on screen"
    bool m_Visible = false;

    void FireIdle();
    void FireBigIdle();
    void FireUp();
    void FireDown();

  protected:
    void Start() override;

  private:
    void PlayLoop(float volume);
    void OnHidden();
};

}  // namespace dino
