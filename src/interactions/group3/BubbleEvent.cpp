/*
 * Blows one timed burst of bubbles per start: Start draws the delay and hands over to a sequence,
 * which waits it out and then clones the pattern one copy at a time.
 */
#include "interactions/group3/BubbleEvent.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Instantiate.h"

namespace dino {

void BubbleEvent::Start() {
    m_DelatTime = Random::Range(0, kMaxDelay);
    if (!_Bubble) {
        Log::Error(gameObject().path() + ": BubbleEvent._Bubble is not set; no bubbles are blown");
        return;
    }
    StartSequence(IE_Bubble());
}

Co BubbleEvent::IE_Bubble() {
    co_await WaitSeconds(static_cast<float>(m_DelatTime));
    // The pause comes before each copy, so with the default fields and a delay of 2 the copies
    // appear about 2.2, 2.4, 2.6 and 2.8 seconds after the start.
    for (int i = 0; i < _BubbleNumber; ++i) {
        co_await WaitSeconds(_Dur);
        const SceneObject* pattern = _Bubble.get();
        if (!pattern) co_return;  // the pattern was destroyed meanwhile
        SceneObject* bubble = Instantiate(*pattern, &gameObject());
        bubble->transform().setLocalPosition({0, 0, 0});
        bubble->SetActive(true);
    }
}

DINO_REGISTER(BubbleEvent, Script) {
    t.Field("_Bubble", &BubbleEvent::_Bubble);
    t.Field("_BubbleNumber", &BubbleEvent::_BubbleNumber);
    t.Field("_Dur", &BubbleEvent::_Dur);
    t.Field("m_DelatTime", &BubbleEvent::m_DelatTime);
}

}  // namespace dino
