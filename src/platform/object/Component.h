#pragma once
#include <string>
#include <string_view>

#include "platform/object/Object.h"

namespace dino {

class SceneObject;
class Transform;
class TypeInfo;
class World;
template <class C>
class TypeBuilder;

// Declares the reflection accessors inside a component class; the type is registered with
// DINO_REGISTER at the end of its .cpp file (see platform/reflect/Registry.h). The registration
// block is a member (DinoDescribe), so it may name private fields.
#define DINO_COMPONENT(Class)                       \
  public:                                           \
    static const ::dino::TypeInfo& StaticType();    \
    const ::dino::TypeInfo* type() const override { \
        return &StaticType();                       \
    }                                               \
                                                    \
  private:                                          \
    static void DinoDescribe(::dino::TypeBuilder<Class>& t);

// Something attached to a scene object. The engine calls the life-cycle hooks:
//   Awake      once, when the object is first active in the hierarchy (even if this is disabled)
//   OnEnable   each time it becomes enabled with its object active
//   OnDisable  the reverse of OnEnable (also before destruction)
//   OnDestroy  once, before destruction, if Awake ran
class Component : public Object {
  public:
    ~Component() override;

    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    // The registered root type (defined by the reflection layer).
    static const TypeInfo& StaticType();
    // The reflected type; null for types that are not registered (internal helpers).
    virtual const TypeInfo* type() const { return nullptr; }
    // A readable name for messages: the registered type name, or "Component".
    std::string typeName() const;

  protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class World;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable delivered and not yet undone by OnDisable
};

}  // namespace dino
