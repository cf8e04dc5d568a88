#pragma once
#include <string>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/FieldTypes.h"
#include "platform/time/Sequence.h"
#include "platform/ui/UISprite.h"

namespace dino {

// What a pass that reached its end leaves: nothing more, an invisible sprite, or frame 0 at rest.
enum class LastFrameType { Null, Empty, FirstFrame };
DINO_ENUM(LastFrameType, Null, Empty, FirstFrame);

// A flip-book on a UI sprite: every sprite of the sprite's atlas whose name starts with m_Prefix,
// in ascending name order, each shown for its duration (m_FixedDeltas by frame, else
// m_DefaultDelta). It can wait before it starts (m_Delay, also added to the first frame), play
// backwards, loop, or end in one of the LastFrameType ways. Animation and UI events call its
// operations by name: Play, PlayBackwards, Pause, EndPause, Stop, StopAt (a frame), Appear,
// Disappear, RebuildSpriteList, FixDeltas.
// Bad authoring (no frames, a start frame or stop frame past the end, fewer durations than frames)
// is said once per object and played around: frames are clamped into the list, a frame without a
// duration lasts m_DefaultDelta, and with no frames at all nothing is shown.
class SpriteAnimation : public Script {
    DINO_COMPONENT(SpriteAnimation)
  public:
    float m_Delay = 0;     // seconds before the first frame advances and the sprite shows
    std::string m_Prefix;  // empty: every sprite of the atlas
    bool m_Loop = true;
    bool m_AutoPlay = true;
    bool m_StartHide = false;
    bool m_PixelPerfect = false;  // resize the sprite to each frame's pixel size
    LastFrameType m_LastFrameType = LastFrameType::Null;
    float m_DefaultDelta = 0.1f;       // seconds a frame
    int m_StartFrame = 0;              // where forward play starts and a finished pass restarts
    std::vector<float> m_FixedDeltas;  // seconds, by frame

    bool _Active = false;
    int _Index = 0;
    Ref<UISprite> _Sprite;  // empty: the UI sprite on this object
    std::vector<std::string> _SpriteNames;
    float _TempDelta = 0;  // seconds on the current frame (negative while the delay runs)
    bool _IsForward = true;

    const std::string& m_NamePrefix() const { return m_Prefix; }
    void set_m_NamePrefix(const std::string& prefix);  // a new prefix rebuilds the frame list
    bool m_IsPlaying() const { return _Active; }
    bool m_IsHide() const;

    void Play(bool isForward);
    void Pause() { _Active = false; }
    void EndPause() { _Active = true; }
    void Stop();
    void Stop(int frame);
    void Appear();
    void Disappear();
    void RebuildSpriteList();
    void FixDeltas();

  protected:
    void Start() override;
    void Update() override;

  private:
    Co IE_Appear(float delay);
    // The pass ran off the list: end it as m_LastFrameType says; false when it does not go on.
    bool EndPass();
    void Show(int index, bool resize);
    float DeltaOf(int index);
    int ClampedFrame(int frame, const char* what);
    bool HasFrames();  // says once when there are none
    void SetAlpha(float a);
    void WarnOnce(bool& said, const std::string& what);
    int lastIndex() const { return static_cast<int>(_SpriteNames.size()) - 1; }

    bool deltasFixed_ = false;  // m_FixedDeltas were made by FixDeltas, not authored
    bool saidNoFrames_ = false;
    bool saidFrameOutside_ = false;
    bool saidFewDeltas_ = false;
};

}  // namespace dino
