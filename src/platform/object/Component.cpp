/*
 * Forwards lookups to the owning object, makes a readable class name and switches the component on
 * and off. The forwarding calls dereference object_, so they need an attached component.
 */
#include "platform/object/Component.h"

#include "platform/object/SceneObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace dino {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}
const std::string& Component::name() const {
    return object_->name();
}
const std::string& Component::tag() const {
    return object_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return object_->CompareTag(t);
}

std::string Component::typeName() const {
    // Messages only: the demangled class name without its namespace, computed once per class.
    thread_local const std::type_info* lastType = nullptr;
    thread_local std::string lastName;
    const std::type_info& ti = typeid(*this);
    // Only the last class seen on this thread is remembered, so alternating between two classes
    // demangles each time. For dino::Transform the result is Transform; if demangling fails, the
    // raw type name is used.
    if (lastType != &ti) {
        int status = 0;
        std::unique_ptr<char, decltype(&std::free)> d(
            abi::__cxa_demangle(ti.name(), nullptr, nullptr, &status), &std::free);
        std::string n = status == 0 && d ? d.get() : ti.name();
        if (auto c = n.rfind("::"); c != std::string::npos) n = n.substr(c + 2);
        lastName = std::move(n);
        lastType = &ti;
    }
    return lastName;
}

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // A detached component, or one on an inactive object, only stores the flag.
    if (object_ && object_->activeInHierarchy() && World::current) World::current->OnEnabledChanged(*this);
}

}  // namespace dino
