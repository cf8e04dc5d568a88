#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/Required.h"

namespace dino {

class AudioSource;

// The sound of a rain shower: "rain_loop" swells (one unit of volume a second) while the marker
// `_Visible` is on screen and fades (as fast) when it leaves; faded to 0.1 or less it stops, and
// the next swell starts from nothing. The very first swell starts at 0.2.
class Rain : public Script {
    DINO_COMPONENT(Rain)
  public:
    static constexpr const char* kLoopClip = "rain_loop";
    static constexpr float kSilent = 0.1f;  // a fade that reaches this stops the loop

    Required<Ref<SceneObject>> _Visible;  // carries a renderer; its visibility drives the rain
    float m_Volume = 0.2f;                // the ramp, unclamped
    float m_CurrentVolume = 0.2f;         // m_Volume within [0, 1], what the loop plays at
    bool m_Raining = false;               // swelling
    bool m_Sunny = false;                 // fading

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    void Swell(float dt);
    void Fade(float dt);
    // The level's "rain_loop" while it plays, otherwise null.
    static AudioSource* PlayingLoop();
};

}  // namespace dino
