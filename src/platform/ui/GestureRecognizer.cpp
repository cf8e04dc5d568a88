#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/TouchModule.h"

namespace dino {

namespace {
// Recognizers that woke, oldest first; handles, so destroyed ones read empty.
std::vector<Ref<GestureRecognizer>>& Woken() {
    static std::vector<Ref<GestureRecognizer>> list;
    return list;
}
}  // namespace

void GestureRecognizer::Awake() {
    auto& list = Woken();
    std::erase_if(list, [](const Ref<GestureRecognizer>& r) { return !r; });
    list.emplace_back(this);
}

GestureRecognizer* GestureRecognizer::instance() {
    auto& list = Woken();
    while (!list.empty() && !list.back()) list.pop_back();
    return list.empty() ? nullptr : list.back().get();
}

bool GestureRecognizer::IsFingerDown(int fingerId) const {
    return std::find(fingers_.begin(), fingers_.end(), fingerId) != fingers_.end();
}

void GestureRecognizer::Dispatch(const std::vector<Touch>& touches, TouchModule& module) {
    // Fingers that vanished without a lift (input cleared) leave silently.
    std::erase_if(fingers_, [&](int f) {
        return std::none_of(touches.begin(), touches.end(), [f](const Touch& t) { return t.fingerId == f; });
    });
    const Ref<GestureRecognizer> self(this);
    for (const Touch& t : touches) {
        // A handler may disable this recognizer: the rest of the frame then goes unreported.
        const bool live = isActiveAndEnabled();
        if (t.phase == TouchPhase::Began && live && !IsFingerDown(t.fingerId)) {
            fingers_.push_back(t.fingerId);
            Report(onFingerDown, t, module, "onFingerDown");
        } else if (t.phase == TouchPhase::Ended && IsFingerDown(t.fingerId)) {
            std::erase(fingers_, t.fingerId);
            if (live) Report(onFingerUp, t, module, "onFingerUp");
        }
        if (!self) return;  // destroyed by a handler (Destroy from elsewhere, a scene change)
    }
}

void GestureRecognizer::Report(Multicast<int, Vector2>& list, const Touch& t, TouchModule& module,
                               const char* what) {
    TouchModule::FingerFocus focus(module, t.fingerId);
    World::current->CallHook(*this, what, [&] { list.Invoke(t.fingerId, t.position); });
}

DINO_REGISTER(GestureRecognizer, Script) {}

}  // namespace dino
