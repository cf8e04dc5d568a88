/*
 * Draws an addition puzzle at start, labels three buttons with the sum and two different wrong
 * numbers, then listens for presses. A wrong button settles the gate when pressed, the right one
 * only when released; each then runs a short sequence that ends by destroying the panel. The
 * action given to Init runs from IE_Passed alone. The first outcome sets m_Answered, which turns
 * away later input.
 */
#include "screens/lock/NumLockView.h"

#include <string>

#include "core/App.h"
#include "core/MgrTool.h"
#include "platform/anim/Animator.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/motion/TweenPosition.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"

namespace dino {

namespace {
constexpr int kButtons = 3;

// A wrong answer: the sum moved by -5..5, never 0 and never `except` (the other wrong one).
int WrongOffset(int except) {
    // Starting at 0 forces at least one draw. The upper bound of Range is exclusive, so 6 allows 5
    // at most.
    int d = 0;
    while (d == 0 || d == except) d = Random::Range(-5, 6);
    return d;
}

bool IsChinese(SystemLanguage l) {
    return l == SystemLanguage::Chinese || l == SystemLanguage::ChineseSimplified;
}
}  // namespace

void NumLockView::Init(std::function<void()> _passedHandle) {
    m_PassedHandle = std::move(_passedHandle);
}

int NumLockView::answerAt(int index) const {
    return index >= 0 && index < static_cast<int>(m_Numbers.size()) ? m_Numbers[static_cast<size_t>(index)]
                                                                    : 0;
}

void NumLockView::Awake() {
    m_Anim = gameObject().GetComponent<Animator>();
}

void NumLockView::Start() {
    if (_Anses.size() != kButtons || _AnsNums.size() != kButtons)
        Log::Error("NumLockView on \"" + gameObject().path() + "\" needs exactly three _Anses and _AnsNums");
    // The panel's pieces must be on the UI root's layer for its camera to draw and hit them; the
    // root object gets that layer when it is added, its children may not.
    UIRoot::SetLayerRecursively(gameObject(), gameObject().layer());
    // Comes before Listen so that m_TrueAnsID is settled before a press can be judged against it.
    DrawPuzzle();
    ShowCaption();
    Listen();
}

void NumLockView::DrawPuzzle() {
    // With a in 10..20 and b in 1..10 the sum is 11..30; the lowest offset, -5, still leaves a
    // wrong answer of at least 6.
    const int a = Random::Range(10, 21);
    const int b = Random::Range(1, 11);
    const int c = WrongOffset(0);
    const int d = WrongOffset(c);
    m_TrueAnsID = Random::Range(0, kButtons);
    const int f = MgrTool::RandomExcept(0, kButtons, m_TrueAnsID);
    m_Numbers.assign(kButtons, 0);
    m_Numbers[static_cast<size_t>(m_TrueAnsID)] = a + b;
    m_Numbers[static_cast<size_t>(f)] = a + b + c;
    // The indexes 0, 1 and 2 add up to 3, so the one left is 3 minus the other two: m_TrueAnsID =
    // 2 and f = 0 leave 1.
    m_Numbers[static_cast<size_t>(kButtons - m_TrueAnsID - f)] = a + b + d;

    if (_AddNum1) _AddNum1->text = std::to_string(a);
    if (_AddNum2) _AddNum2->text = std::to_string(b);
    for (size_t i = 0; i < _AnsNums.size() && i < m_Numbers.size(); ++i)
        if (_AnsNums[i]) _AnsNums[i]->text = std::to_string(m_Numbers[i]);
}

void NumLockView::ShowCaption() {
    const bool chinese = IsChinese(Device::systemLanguage());
    if (_HiCn) _HiCn->SetActive(chinese);
    if (_HiEn) _HiEn->SetActive(!chinese);
}

void NumLockView::Listen() {
    if (_Close)
        UIEventListener::Get(*_Close).onPress.Add(*this, [this](bool pressed) {
            if (!pressed || m_Answered) return;
            // Closing acts on the press and skips the sequences, so the guarded action is not run.
            m_Answered = true;
            Destroy(&gameObject());
        });
    for (size_t i = 0; i < _Anses.size() && i < kButtons; ++i) {
        if (!_Anses[i]) continue;
        // The index is captured by value, because i has moved on by the time a press arrives.
        UIEventListener::Get(*_Anses[i])
            .onPress.Add(
                *this, [this, index = static_cast<int>(i)](bool pressed) { OnAnswerPress(index, pressed); });
    }
}

void NumLockView::OnAnswerPress(int index, bool pressed) {
    if (m_Answered) return;
    SceneObject& button = *_Anses[static_cast<size_t>(index)];
    const bool right = index == m_TrueAnsID;
    if (pressed) {
        if (MgrTool* tool = App::MgrTool()) tool->TweenPress(button, kPressTime, kPressScale);
        // A press on the right button leaves m_Answered false, so until its release a wrong button
        // or the close button can still end the gate.
        if (right) return;
        m_Answered = true;
        if (m_Anim) m_Anim->Play("Shake");
        StartSequence(IE_Dismiss());
    } else if (right) {
        m_Answered = true;
        // The tween works in the button's parent space, so _QuePos has to sit in the same space
        // for the button to land on it.
        if (_QuePos) TweenPosition::Begin(button, kFlyTime, _QuePos->localPosition());
        StartSequence(IE_Passed());
    }
}

Co NumLockView::IE_Dismiss() {
    co_await WaitSeconds(kCloseDelay);
    Destroy(&gameObject());
}

Co NumLockView::IE_Passed() {
    co_await WaitSeconds(kPassedDelay);
    // Runs 0.5 s after the release with the panel still present; the remaining 0.1 s brings the
    // end to 0.6 s, as in IE_Dismiss. Without a handler the panel just closes.
    if (m_PassedHandle) m_PassedHandle();
    co_await WaitSeconds(kCloseDelay - kPassedDelay);
    Destroy(&gameObject());
}

DINO_REGISTER(NumLockView, Script) {
    t.Field("_Close", &NumLockView::_Close);
    t.Field("_AddNum1", &NumLockView::_AddNum1);
    t.Field("_AddNum2", &NumLockView::_AddNum2);
    t.Field("_QuePos", &NumLockView::_QuePos);
    t.Field("_HiEn", &NumLockView::_HiEn);
    t.Field("_HiCn", &NumLockView::_HiCn);
    t.Field("_Anses", &NumLockView::_Anses);
    t.Field("_AnsNums", &NumLockView::_AnsNums);
    // DrawPuzzle overwrites this at start, so a value in the template has no effect.
    t.Field("m_TrueAnsID", &NumLockView::m_TrueAnsID);
}

}  // namespace dino
