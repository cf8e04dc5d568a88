/*
 * Forwards each query to the current engine's InputModule. The module is looked up again on every
 * call and nothing is stored here, so the answers follow whichever engine is current and change
 * only when its input step runs.
 */
#include "platform/input/Input.h"

#include <cassert>

#include "platform/input/InputModule.h"

namespace dino {

int Input::touchCount() {
    const InputModule* m = InputModule::Find();
    return m ? m->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    const InputModule* m = InputModule::Find();
    // The null test comes first so that touchCount is not called without a module. The result is
    // reused in the return because the assert disappears in builds with NDEBUG, where a bad index
    // must still not reach the vector.
    const bool inRange = m && index >= 0 && index < m->touchCount();
    assert(inRange && "Input::GetTouch: index out of range; loop up to Input::touchCount()");
    return inRange ? m->touches()[static_cast<size_t>(index)] : Touch{};
}

bool Input::GetMouseButton(int b) {
    const InputModule* m = InputModule::Find();
    return m && m->GetMouseButton(b);
}

bool Input::GetMouseButtonDown(int b) {
    const InputModule* m = InputModule::Find();
    return m && m->GetMouseButtonDown(b);
}

bool Input::GetMouseButtonUp(int b) {
    const InputModule* m = InputModule::Find();
    return m && m->GetMouseButtonUp(b);
}

Vector3 Input::mousePosition() {
    const InputModule* m = InputModule::Find();
    return m ? Vector3(m->mousePosition()) : Vector3{};
}

bool Input::GetKey(Key k) {
    const InputModule* m = InputModule::Find();
    return m && m->GetKey(k);
}

bool Input::GetKeyDown(Key k) {
    const InputModule* m = InputModule::Find();
    return m && m->GetKeyDown(k);
}

bool Input::GetKeyUp(Key k) {
    const InputModule* m = InputModule::Find();
    return m && m->GetKeyUp(k);
}

}  // namespace dino
