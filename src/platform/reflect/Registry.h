#pragma once
// Reflection: every component and script type registers under its exact name with its fields and
// its by-name callable methods. In the class:   DINO_COMPONENT(BumpTree)
// At the end of its own .cpp (inside namespace dino):
//
//   DINO_REGISTER(BumpTree, Script) {
//       t.Field("_StartPos", &BumpTree::_StartPos);
//       t.Method("OnClickButtonEvent", &BumpTree::OnClickButtonEvent);
//   }
//
// A field declared Required<U> (platform/reflect/Required.h) registers the same way and is reported
// by UnsetRequiredFields while the scene leaves it unset.
//
// Field types: bool, int, float, std::string, enums named with DINO_ENUM, Vector2, Vector3, Color,
// Quaternion (rotation), Rect, Ref<SceneObject>, Ref<Transform>, Ref<T> of a registered component,
// std::shared_ptr<A> of an asset type (see platform/assets/Asset.h), std::vector of any of these.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/object/Component.h"
#include "platform/reflect/FieldTypes.h"
#include "platform/reflect/Required.h"

namespace dino {

struct FieldInfo {
    std::string name;
    const FieldCodec* codec = nullptr;
    std::function<void*(Component&)> address;
    // Declared Required<...>: the scene must set it (see UnsetRequiredFields).
    bool required = false;
    std::function<bool(const Component&)> unset;  // only for required fields
};

// Argument of a method called by name: none, int, float or string.
struct MethodArg {
    enum class Kind { None, Int, Float, String } kind = Kind::None;
    int i = 0;
    float f = 0;
    std::string s;
};

struct MethodInfo {
    std::string name;
    MethodArg::Kind arg = MethodArg::Kind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

class TypeInfo {
  public:
    TypeInfo(std::string name, const TypeInfo* base, std::function<std::unique_ptr<Component>()> factory)
        : name_(std::move(name)), base_(base), factory_(std::move(factory)) {}

    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    bool canCreate() const { return static_cast<bool>(factory_); }
    std::unique_ptr<Component> Create() const { return factory_ ? factory_() : nullptr; }
    bool IsA(const TypeInfo& other) const;

    // Own fields first, then the base's (a derived field hides a base field of the same name).
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    std::vector<const FieldInfo*> AllFields() const;  // base fields first, in declaration order

    void AddField(FieldInfo f) { fields_.push_back(std::move(f)); }
    void AddMethod(MethodInfo m) { methods_.push_back(std::move(m)); }

  private:
    std::string name_;
    const TypeInfo* base_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

class Registry {
  public:
    static const TypeInfo* Find(std::string_view name);
    static void Add(TypeInfo* t);  // takes ownership
    static std::vector<const TypeInfo*> All();
};

template <class C>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& t) : t_(t) {}

    // A Required<U> member reads and writes as a U and is marked required.
    template <class T>
    TypeBuilder& Field(const char* name, T C::*member) {
        using U = typename RequiredTraits<T>::Field;
        FieldInfo f{name, &CodecOf<U>(), [member](Component& c) -> void* {
                        return static_cast<U*>(&(static_cast<C&>(c).*member));
                    }};
        if constexpr (RequiredTraits<T>::kRequired) {
            f.required = true;
            f.unset = [member](const Component& c) { return IsUnsetValue(static_cast<const C&>(c).*member); };
        }
        t_.AddField(std::move(f));
        return *this;
    }
    TypeBuilder& Method(const char* name, void (C::*m)()) {
        return Add(name, MethodArg::Kind::None,
                   [m](Component& c, const MethodArg&) { (static_cast<C&>(c).*m)(); });
    }
    TypeBuilder& Method(const char* name, void (C::*m)(int)) {
        return Add(name, MethodArg::Kind::Int,
                   [m](Component& c, const MethodArg& a) { (static_cast<C&>(c).*m)(a.i); });
    }
    TypeBuilder& Method(const char* name, void (C::*m)(float)) {
        return Add(name, MethodArg::Kind::Float,
                   [m](Component& c, const MethodArg& a) { (static_cast<C&>(c).*m)(a.f); });
    }
    TypeBuilder& Method(const char* name, void (C::*m)(const std::string&)) {
        return Add(name, MethodArg::Kind::String,
                   [m](Component& c, const MethodArg& a) { (static_cast<C&>(c).*m)(a.s); });
    }
    TypeBuilder& Method(const char* name, void (C::*m)(std::string)) {
        return Add(name, MethodArg::Kind::String,
                   [m](Component& c, const MethodArg& a) { (static_cast<C&>(c).*m)(a.s); });
    }

    // Methods made in code rather than member functions: one per row of a table, say.
    TypeBuilder& Method(const char* name, std::function<void(C&)> f) {
        return Add(name, MethodArg::Kind::None,
                   [f = std::move(f)](Component& c, const MethodArg&) { f(static_cast<C&>(c)); });
    }
    TypeBuilder& Method(const char* name, std::function<void(C&, int)> f) {
        return Add(name, MethodArg::Kind::Int,
                   [f = std::move(f)](Component& c, const MethodArg& a) { f(static_cast<C&>(c), a.i); });
    }
    bool HasMethod(std::string_view name) const { return t_.FindMethod(name) != nullptr; }

  private:
    TypeBuilder& Add(const char* name, MethodArg::Kind k,
                     std::function<void(Component&, const MethodArg&)> f) {
        t_.AddMethod({name, k, std::move(f)});
        return *this;
    }
    TypeInfo& t_;
};

template <class C>
const TypeInfo& RegisterType(const char* name, const TypeInfo* base, void (*describe)(TypeBuilder<C>&)) {
    std::function<std::unique_ptr<Component>()> factory;
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
        factory = [] { return std::make_unique<C>(); };
    auto* t = new TypeInfo(name, base, std::move(factory));
    TypeBuilder<C> b(*t);
    describe(b);
    Registry::Add(t);
    return *t;
}

// Calls a registered method by name on one component. Returns false (and says nothing) when the
// component has no such method; a method whose argument kind differs is called with a converted
// argument where that makes sense (int <-> float), otherwise refused with a warning.
bool CallMethod(Component& c, std::string_view method, const MethodArg& arg = {});
// Calls the method on every registered component of the object that has it; returns how many did.
int SendMessage(SceneObject& obj, std::string_view method, const MethodArg& arg = {});

// Read and write a field by name as JSON text ("3", "[1,2]", "\"Idle\"", "\"#ref\"" is not accepted;
// references read as the target's path). Errors come back in `error`.
bool GetFieldJson(Component& c, std::string_view field, std::string& outJson, std::string* error = nullptr);
bool SetFieldJson(Component& c, std::string_view field, std::string_view json, std::string* error = nullptr);

}  // namespace dino

#define DINO_REGISTER(Class, Base)                                                                \
    const ::dino::TypeInfo& Class::StaticType() {                                                 \
        static const ::dino::TypeInfo& t =                                                        \
            ::dino::RegisterType<Class>(#Class, &Base::StaticType(), &Class::DinoDescribe);       \
        return t;                                                                                 \
    }                                                                                             \
    [[maybe_unused]] static const ::dino::TypeInfo& dinoRegistered_##Class = Class::StaticType(); \
    void Class::DinoDescribe([[maybe_unused]] ::dino::TypeBuilder<Class>& t)
