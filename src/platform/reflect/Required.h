#pragma once
// A scene field the script cannot work without. Declare it where the field is declared:
//
//   Required<Ref<SceneObject>> _StartPos;
//   Required<Ref<SpriteRenderer>> _Tree;
//
// It is a T in every way (same constructors, assignment from T, ->, bool for a Ref), so code that
// reads the field does not change. Registration needs no extra words: t.Field("_StartPos", ...)
// on a Required<U> member uses U's codec (scene files read and write it as a U) and marks the
// field required; UnsetRequiredFields(c) then names the ones the scene left unset, so a script's
// start-up check is one call instead of a chain of null tests.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace dino {

class Component;

template <class T>
class Required : public T {
  public:
    using T::T;
    Required() = default;
    Required(const T& v) : T(v) {}        // NOLINT: implicit, it is a T
    Required(T&& v) : T(std::move(v)) {}  // NOLINT
    // One template instead of T's own operators: with both, `_Tree = renderer;` would be ambiguous
    // between converting to a T and converting to a Required.
    template <class U, class = std::enable_if_t<std::is_assignable_v<T&, U&&>>>
    Required& operator=(U&& v) {
        T::operator=(std::forward<U>(v));
        return *this;
    }
};

template <class T>
struct RequiredTraits {
    static constexpr bool kRequired = false;
    using Field = T;
};
template <class T>
struct RequiredTraits<Required<T>> {
    static constexpr bool kRequired = true;
    using Field = T;
};

// "Unset" for the kinds of field that can be required: a reference that is null (or whose target
// is gone), an empty string, an empty list.
template <class T>
bool IsUnsetValue(const T& v) {
    if constexpr (requires { v.empty(); })
        return v.empty();
    else
        return !static_cast<bool>(v);
}

// The names of c's required fields that are unset, its bases' first, each in declaration order.
std::vector<std::string> UnsetRequiredFields(const Component& c);

}  // namespace dino
