#include "interactions/pattern/HintInteraction.h"

#include "platform/motion/TweenScale.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "player/Player_Controller.h"

namespace dino {

HintButton& HintInteraction::AddHint(SceneObject& button, HintButton::Options options,
                                     std::function<void()> onStart) {
    m_Hints.push_back(std::make_unique<HintButton>(*this, button, std::move(options), std::move(onStart)));
    HintButton& hint = *m_Hints.back();
    if (m_Hints.size() == 1) {
        m_ButtonCo = hint.collider();
        m_ButtonScale = hint.pulse();
    }
    return hint;
}

HintButton& HintInteraction::AddStayHint(SceneObject& button, SceneObject* area,
                                         std::function<void()> onStart) {
    Ref<SceneObject> shown(&button);
    return AddHint(button,
                   {.startArea = area,
                    .armOnStay = true,
                    .condition =
                        [this, shown] {
                            return shown && shown->activeInHierarchy() &&
                                   m_PlayerControl->_ControlMode == ControlMode::PlayerControl;
                        },
                    .dropNeedsEnabled = true,
                    .pulse = true},
                   std::move(onStart));
}

Co HintInteraction::IE_PlayerLoading(std::function<void()> start) {
    co_await WaitSeconds(HintButton::kDropDelaySeconds);
    start();
}

void HintInteraction::OnGiveUp() {
    for (auto& hint : m_Hints) hint->Rearm();
}

DINO_REGISTER(HintInteraction, InteractionEvent) {
    t.Field("m_ButtonCo", &HintInteraction::m_ButtonCo);
    t.Field("m_ButtonScale", &HintInteraction::m_ButtonScale);
    t.Field("m_OpenPassiveTrigger", &HintInteraction::m_OpenPassiveTrigger);
}

}  // namespace dino
