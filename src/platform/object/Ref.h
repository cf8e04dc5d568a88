#pragma once
#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/object/Object.h"

namespace dino {

// A handle to a scene object or component that reads as empty once its target is destroyed.
// Never keep a raw pointer to another object across frames; keep a Ref.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit, like a pointer
    Ref(T* p) : ptr_(p) {   // NOLINT: implicit, like a pointer
        if (p) {
            slot_ = static_cast<const Object*>(p)->slot();
            gen_ = static_cast<const Object*>(p)->generation();
        }
    }
    Ref(T& r) : Ref(&r) {}  // NOLINT
    template <class U, class D>
    requires std::is_convertible_v<U*, T*> Ref(const std::unique_ptr<U, D>& p) : Ref(p.get()) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.get()) {}  // NOLINT

    T* get() const { return ptr_ && Object::IsAlive(slot_, gen_) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferenced an empty Ref: the target was destroyed or never set; test it first");
        return p;
    }
    T& operator*() const { return *operator->(); }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }
    // Handles compare by target; all empty handles are equal (a destroyed target equals nullptr).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    // The raw pointer even if the target is gone; only for map keys of bookkeeping code.
    T* unsafeRaw() const { return ptr_; }

  private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace dino
