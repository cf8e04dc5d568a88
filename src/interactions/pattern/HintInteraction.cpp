/*
 * Owns the hint buttons of an interaction and offers ready-made option sets for two common kinds,
 * the stay hint and the dive hint. A button's events come back as a start of the play, and when a
 * play gives up OnGiveUp lets each hint decide whether to show again. The hints read the inherited
 * player references, so they are added after InitInteraction has succeeded.
 */
#include "interactions/pattern/HintInteraction.h"

#include "interactions/pattern/WaterAt.h"
#include "platform/log/Log.h"
#include "platform/motion/TweenScale.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "player/Player_Controller.h"
#include "water/FloatingObject.h"
#include "water/Water.h"

namespace dino {

HintButton& HintInteraction::AddHint(SceneObject& button, HintButton::Options options,
                                     std::function<void()> onStart) {
    // Held by pointer because a HintButton's callbacks capture its address and callers keep
    // references to it; growing the vector then moves only the pointers.
    m_Hints.push_back(std::make_unique<HintButton>(*this, button, std::move(options), std::move(onStart)));
    HintButton& hint = *m_Hints.back();
    // The two fields mirror the first hint alone; later ones are reached through Hint(index).
    if (m_Hints.size() == 1) {
        m_ButtonCo = hint.collider();
        m_ButtonScale = hint.pulse();
    }
    return hint;
}

HintButton& HintInteraction::AddStayHint(SceneObject& button, SceneObject* area,
                                         std::function<void()> onStart) {
    // The condition outlives this call, so it captures a Ref it can test instead of the plain
    // reference.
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

bool HintInteraction::AddDiveHint(SceneObject& button, Ref<Water>& water, const Transform& inside,
                                  std::string_view insideField, Ref<FloatingObject>& floating,
                                  std::function<bool()> tapAllowed, std::function<void()> onStart) {
    floating = m_Player->GetComponent<FloatingObject>();
    // Water set in the scene wins; a found one is written back through the reference, so the
    // script's own field holds it afterwards.
    if (!water) water = WaterHolding(inside.position());
    if (!water || !floating || !m_PlayerControl->Rigidbody()) {
        // One message for whichever is missing, the water named first when several are.
        Log::Error(
            gameObject().path() + ": " + type()->name() + " needs " +
            (!water ? "a Water around " + std::string(insideField) + " \"" + inside.gameObject().path() + "\""
                    : std::string("a dinosaur with a FloatingObject and a RigidBody2D")) +
            "; the dive stays idle");
        return false;
    }
    AddHint(button,
            {.condition = std::move(tapAllowed),
             .drop = HintButton::Drop::AtOnce,
             .dropNeedsEnabled = true,
             .pulse = true,
             .alwaysShown = true},
            std::move(onStart));
    return true;
}

// `start` is taken by value so that it lives in the coroutine's frame through the wait; a
// reference could dangle by then.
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
