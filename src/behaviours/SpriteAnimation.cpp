/*
 * Steps a UI sprite through the atlas sprites whose names begin with m_Prefix, in sorted order.
 * Play rebuilds that list, sets the direction and first frame and turns on _Active; Update then
 * adds up time until the current frame's duration has passed and moves _Index, and EndPass decides
 * at either end whether to loop or halt. Visibility is separate: it is the sprite's alpha, set by
 * Appear, Disappear and the Empty last-frame mode.
 */
#include "behaviours/SpriteAnimation.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"

namespace dino {

void SpriteAnimation::Start() {
    RebuildSpriteList();
    // These two modes end a pass on an invisible sprite or on frame 0, so they rule out looping.
    if (m_LastFrameType == LastFrameType::Empty || m_LastFrameType == LastFrameType::FirstFrame)
        m_Loop = false;
    if (m_StartHide) Disappear();
    // Play comes after the hiding so that it can undo it: at once, or after m_Delay.
    if (m_AutoPlay) Play(true);
}

void SpriteAnimation::Update() {
    if (!_Active || _SpriteNames.size() < 2) return;
    _TempDelta += Time::deltaTime();
    if (_TempDelta <= DeltaOf(_Index)) return;
    // The surplus is dropped, so one update advances one frame at most: a 0.5 s hitch with 0.1 s
    // frames slows the animation rather than skipping frames.
    _TempDelta = 0;
    _Index += _IsForward ? 1 : -1;
    if ((_Index < 0 || _Index > lastIndex()) && !EndPass()) return;
    Show(_Index, m_PixelPerfect);
}

bool SpriteAnimation::EndPass() {
    if (m_LastFrameType == LastFrameType::FirstFrame)
        Stop();
    else if (m_LastFrameType == LastFrameType::Empty)
        SetAlpha(0);
    // Set after Stop, which resets _Index and _Active. The sprite name is not changed here, so a
    // halted pass keeps its last picture unless the mode above replaced or hid it.
    _Index = ClampedFrame(m_StartFrame, "start frame");
    _Active = m_Loop;
    return m_Loop;
}

void SpriteAnimation::Play(bool isForward) {
    _IsForward = isForward;
    RebuildSpriteList();
    if (!HasFrames()) {
        _Active = false;
        return;
    }
    if (m_Delay > 0)
        StartSequence(IE_Appear(m_Delay));
    else
        Appear();
    _Active = true;
    _TempDelta = -m_Delay;  // the first frame lasts the delay longer
    // Backwards resumes from the current frame, or from the last one when _Index is 0: of 8
    // frames, index 3 stays 3, 0 becomes 7 and a stale 12 becomes 7.
    if (isForward)
        _Index = ClampedFrame(m_StartFrame, "start frame");
    else
        _Index = _Index <= 0 ? lastIndex() : std::min(_Index, lastIndex());
    Show(_Index, false);
}

Co SpriteAnimation::IE_Appear(float delay) {
    co_await WaitSeconds(delay);
    Appear();
}

void SpriteAnimation::Stop() {
    _Active = false;
    _Index = 0;
    if (HasFrames()) Show(0, false);
}

// Unlike Stop(), this also makes the sprite visible, so a hidden animation can be parked on a
// frame.
void SpriteAnimation::Stop(int frame) {
    _Active = false;
    _Index = 0;
    if (!HasFrames()) return;
    _Index = ClampedFrame(frame, "stop frame");
    Show(_Index, m_PixelPerfect);
    Appear();
}

void SpriteAnimation::Appear() {
    SetAlpha(1);
}

void SpriteAnimation::Disappear() {
    SetAlpha(0);
}

bool SpriteAnimation::m_IsHide() const {
    const UISprite* s = _Sprite.get();
    return s && s->alpha == 0;
}

void SpriteAnimation::set_m_NamePrefix(const std::string& prefix) {
    // An unchanged prefix skips the rebuild; after a change of atlas, RebuildSpriteList or Play
    // has to refresh the names.
    if (prefix == m_Prefix) return;
    m_Prefix = prefix;
    RebuildSpriteList();
}

void SpriteAnimation::RebuildSpriteList() {
    if (!_Sprite) _Sprite = gameObject().GetComponent<UISprite>();
    _SpriteNames.clear();
    const UISprite* s = _Sprite.get();
    if (s && s->atlas)
        for (const std::string& name : s->atlas->spriteNames())
            if (name.starts_with(m_Prefix)) _SpriteNames.push_back(name);
    // Plain text order: "run_10" comes before "run_2", so frame numbers need equal width, as in
    // "run_02".
    std::sort(_SpriteNames.begin(), _SpriteNames.end());
    // Durations this script made itself follow the frames; authored ones stay as they are.
    if (m_FixedDeltas.empty() || deltasFixed_) FixDeltas();
}

// Overwrites authored durations too, and from then on every rebuild regenerates them from
// m_DefaultDelta.
void SpriteAnimation::FixDeltas() {
    m_FixedDeltas.assign(_SpriteNames.size(), m_DefaultDelta);
    deltasFixed_ = true;
}

bool SpriteAnimation::HasFrames() {
    if (!_SpriteNames.empty()) return true;
    const UISprite* s = _Sprite.get();
    const std::string why = !s          ? "there is no UI sprite to animate"
                            : !s->atlas ? "its UI sprite has no atlas"
                                        : "its atlas has no sprite named '" + m_Prefix + "...'";
    WarnOnce(saidNoFrames_, why + ", so nothing plays");
    return false;
}

// Three authored durations for five frames leave frames 3 and 4 on the default.
float SpriteAnimation::DeltaOf(int index) {
    if (index >= 0 && index < static_cast<int>(m_FixedDeltas.size())) return m_FixedDeltas[index];
    WarnOnce(saidFewDeltas_, std::to_string(m_FixedDeltas.size()) + " durations for " +
                                 std::to_string(_SpriteNames.size()) +
                                 " frames; a frame without one lasts m_DefaultDelta");
    return m_DefaultDelta;
}

int SpriteAnimation::ClampedFrame(int frame, const char* what) {
    // The inner max keeps the upper bound at 0 or more, as std::clamp requires, when the list is
    // empty.
    const int clamped = std::clamp(frame, 0, std::max(lastIndex(), 0));
    if (clamped != frame)
        WarnOnce(saidFrameOutside_, std::string(what) + " " + std::to_string(frame) + " is outside its " +
                                        std::to_string(_SpriteNames.size()) + " frames; frame " +
                                        std::to_string(clamped) + " is used");
    return clamped;
}

void SpriteAnimation::Show(int index, bool resize) {
    UISprite* s = _Sprite.get();
    if (!s || index < 0 || index > lastIndex()) return;
    s->spriteName = _SpriteNames[index];
    if (resize) s->MakePixelPerfect();
}

void SpriteAnimation::SetAlpha(float a) {
    if (UISprite* s = _Sprite.get()) s->alpha = a;
}

// Update asks for durations continually, so each flag lets its kind of message through once.
void SpriteAnimation::WarnOnce(bool& said, const std::string& what) {
    if (said) return;
    said = true;
    Log::Warning("SpriteAnimation on '" + gameObject().path() + "': " + what);
}

DINO_REGISTER(SpriteAnimation, Script) {
    t.Field("m_Delay", &SpriteAnimation::m_Delay);
    t.Field("m_Prefix", &SpriteAnimation::m_Prefix);
    t.Field("m_Loop", &SpriteAnimation::m_Loop);
    t.Field("m_AutoPlay", &SpriteAnimation::m_AutoPlay);
    t.Field("m_StartHide", &SpriteAnimation::m_StartHide);
    t.Field("m_PixelPerfect", &SpriteAnimation::m_PixelPerfect);
    t.Field("m_LastFrameType", &SpriteAnimation::m_LastFrameType);
    t.Field("m_DefaultDelta", &SpriteAnimation::m_DefaultDelta);
    t.Field("m_StartFrame", &SpriteAnimation::m_StartFrame);
    t.Field("m_FixedDeltas", &SpriteAnimation::m_FixedDeltas);
    t.Field("_Active", &SpriteAnimation::_Active);
    t.Field("_Index", &SpriteAnimation::_Index);
    t.Field("_Sprite", &SpriteAnimation::_Sprite);
    t.Field("_SpriteNames", &SpriteAnimation::_SpriteNames);
    t.Field("_TempDelta", &SpriteAnimation::_TempDelta);
    t.Field("_IsForward", &SpriteAnimation::_IsForward);
    t.Method("Play", std::function<void(SpriteAnimation&)>([](SpriteAnimation& a) { a.Play(true); }));
    t.Method("PlayBackwards",
             std::function<void(SpriteAnimation&)>([](SpriteAnimation& a) { a.Play(false); }));
    t.Method("Pause", &SpriteAnimation::Pause);
    t.Method("EndPause", &SpriteAnimation::EndPause);
    // Stop is overloaded, so lambdas pick the version, and callers by name get Stop and StopAt.
    t.Method("Stop", std::function<void(SpriteAnimation&)>([](SpriteAnimation& a) { a.Stop(); }));
    t.Method("StopAt",
             std::function<void(SpriteAnimation&, int)>([](SpriteAnimation& a, int f) { a.Stop(f); }));
    t.Method("Appear", &SpriteAnimation::Appear);
    t.Method("Disappear", &SpriteAnimation::Disappear);
    t.Method("RebuildSpriteList", &SpriteAnimation::RebuildSpriteList);
    t.Method("FixDeltas", &SpriteAnimation::FixDeltas);
}

}  // namespace dino
