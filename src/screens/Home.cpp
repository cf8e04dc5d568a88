/*
 * Runs a button with a closed and an open look, where a tap on the closed one opens it and a tap
 * on the open one loads the next level. m_Lock picks the look and what OnClick does, while
 * m_PressLock makes both OnPress and OnClick ignore input just after a tap. Delayed calls clear
 * the press lock and close the button again.
 */
#include "screens/Home.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrLevel.h"
#include "core/MgrTool.h"
#include "platform/motion/TweenAlpha.h"
#include "platform/motion/TweenScale.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {
constexpr Vector3 kOne{1, 1, 1};
constexpr Vector3 kPressed{1.2f, 1.2f, 1.2f};
}  // namespace

void Home::Start() {
    // Scale zero lets the open look grow from nothing the first time _Lock(false) runs.
    if (_UnlockSprite) _UnlockSprite->transform().setLocalScale({0, 0, 0});
}

SceneObject* Home::CurrentLook() const {
    return m_Lock ? _LockSprite.get() : _UnlockSprite.get();
}

void Home::_Lock(bool value) {
    m_Lock = value;
    SceneObject* shown = CurrentLook();
    SceneObject* hidden = value ? _UnlockSprite.get() : _LockSprite.get();
    // The open look may be inactive in the scene, so it is switched on before its tweens begin.
    // The hidden look is only shrunk and faded, never deactivated.
    if (!value && shown) shown->SetActive(true);
    if (shown) {
        TweenScale::Begin(*shown, kLookTime, kOne);
        TweenAlpha::Begin(*shown, kLookTime, 1);
    }
    if (hidden) {
        TweenScale::Begin(*hidden, kLookTime, {0, 0, 0});
        TweenAlpha::Begin(*hidden, kLookTime, 0);
    }
    if (MgrTool* tool = App::MgrTool(); tool && shown) tool->TweenShake(*shown, kLookTime);
}

void Home::OnPress(bool pressed) {
    if (m_PressLock) return;
    if (SceneObject* look = CurrentLook()) TweenScale::Begin(*look, kPressTime, pressed ? kPressed : kOne);
}

void Home::OnClick() {
    if (m_PressLock) return;
    MgrTool* tool = App::MgrTool();
    MgrAudio* audio = App::MgrAudio();
    m_PressLock = true;
    // The delayed calls run on the root: they must not reach a button that went with its level.
    Ref<Home> self(this);
    if (tool) {
        tool->YieldMethod(kPressLockTime, [self] {
            if (self) self->m_PressLock = false;
        });
    }
    if (m_Lock) {
        _Lock(false);
        if (audio) audio->Play("button_press", false, 1, 1);
        if (tool) {
            tool->YieldMethod(kOpenTime, [self] {
                if (self) self->_Lock(true);
            });
        }
        return;
    }
    if (audio) audio->Play("button_confirm", false, 1, 1);
    if (MgrLevel* level = App::MgrLevel())
        level->Load(_NextLevel, 0.3f, LoadType::LoadingCacheStreamFadeAsync);
    // OnPress ignores a release that arrives after m_PressLock is set, so the open look is brought
    // back from 1.2 to 1 here.
    if (_UnlockSprite) TweenScale::Begin(*_UnlockSprite, kPressTime, kOne);
}

DINO_REGISTER(Home, Script) {
    t.Field("_LockSprite", &Home::_LockSprite);
    t.Field("_UnlockSprite", &Home::_UnlockSprite);
    t.Field("_NextLevel", &Home::_NextLevel);
    t.Field("m_Lock", &Home::m_Lock);
    t.Field("m_PressLock", &Home::m_PressLock);
}

}  // namespace dino
