#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class AudioSource;
class Renderer;

// A gear of the scenery that turns, with its ticking loop, only while its own renderer is on
// screen. Several gears may share the loop's clip: each plays it on its own sound source (on the
// gear's object), so a gear leaving the view silences itself and never the others.
class GearRotate : public Script {
    DINO_COMPONENT(GearRotate)
  public:
    static constexpr const char* kLoopClip = "small_gear_loop";

    float m_RotateSpeed = 20;  // degrees per second about the gear's own z (negative: clockwise)
    bool m_Open = false;       // turning and sounding; set through set_Open

    bool _Open() const { return m_Open; }
    // The same value again does nothing; true starts the loop, false stops it.
    void set_Open(bool open);

    // This gear's own loop, null until it first sounded (or when the clip is missing).
    AudioSource* voice() const;

  protected:
    void Start() override;
    void FixedUpdate() override;
    // A gear switched off goes quiet with its object; it must start its loop again when it is back.
    void OnDisable() override;

  private:
    Ref<Renderer> m_Renderer;
    Ref<AudioSource> m_Voice;
};

}  // namespace dino
