/*
 * Chooses, at compile time, the shared codec that handles a field of a given C++ type. CodecOf<T>
 * asks CodecTraits<T>, and plain types go straight to a ready codec. References, enums, assets and
 * vectors first fill a static table describing the exact type, mostly with small functions that
 * cast the codec's untyped field pointer back to it. A vector asks for its element's codec in the
 * same way, so nested types resolve step by step. The pointer given to these functions must
 * address a member of exactly the type the codec was chosen for.
 */
#pragma once
// Maps C++ field types to their codecs at compile time. A field of an unsupported type fails to
// compile at its t.Field(...) line with "CodecTraits<T> is incomplete".
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/reflect/FieldCodec.h"

namespace dino {

class Component;
class SceneObject;
class Transform;

const FieldCodec& BoolCodec();
const FieldCodec& IntCodec();
const FieldCodec& FloatCodec();
const FieldCodec& StringCodec();
const FieldCodec& Vector2Codec();
const FieldCodec& Vector3Codec();
const FieldCodec& ColorCodec();
const FieldCodec& RotationCodec();
const FieldCodec& RectCodec();
const FieldCodec& ObjectRefCodec();
const FieldCodec& TransformRefCodec();
// Component references go through typed accessors: a Ref<T> is not a Ref<Component> in memory
// when T has another base before Component.
struct ComponentSlot {
    // A function rather than a TypeInfo reference, so that filling the slot does not itself
    // register the target type; that can wait until someone calls it.
    const TypeInfo& (*type)();
    void (*set)(void* field, Component* c);  // c is of the slot's type (or null)
    Component* (*get)(const void* field);
};
const FieldCodec& ComponentRefCodec(const ComponentSlot& slot);

struct EnumInfo {
    std::string typeName;
    std::vector<std::pair<std::string, int>> values;
    size_t size = sizeof(int);  // bytes of the enum's storage
};
const FieldCodec& EnumCodec(const EnumInfo& info);
// Takes the whole list as one string because DINO_ENUM turns its arguments into text:
// DINO_ENUM(State, None, Stop, Drag) passes "None, Stop, Drag".
std::vector<std::pair<std::string, int>> ParseEnumNames(const char* commaSeparated);

struct AssetSlot {
    const char* assetType;
    bool (*set)(void* field, const std::shared_ptr<Asset>& a);  // false when the asset is of another type
    std::shared_ptr<Asset> (*get)(const void* field);
};
const FieldCodec& AssetRefCodec(const AssetSlot& slot);

// Access to a std::vector whose element type the caller does not know. The index given to at and
// cat is not checked against the size, and a pointer they return may dangle after resize, so fetch
// it again afterwards.
struct VectorOps {
    size_t (*size)(const void*);
    void (*resize)(void*, size_t);
    void* (*at)(void*, size_t);
    const void* (*cat)(const void*, size_t);
};
const FieldCodec& ArrayCodec(const FieldCodec& element, const VectorOps& ops);

template <class T>
struct EnumNames;  // filled in by DINO_ENUM

// The second parameter exists only for enable_if: it lets the enum and asset versions below drop
// out for types they do not fit, instead of clashing with the others.
template <class T, class = void>
struct CodecTraits;

template <>
struct CodecTraits<bool> {
    static const FieldCodec& Get() { return BoolCodec(); }
};
template <>
struct CodecTraits<int> {
    static const FieldCodec& Get() { return IntCodec(); }
};
template <>
struct CodecTraits<float> {
    static const FieldCodec& Get() { return FloatCodec(); }
};
template <>
struct CodecTraits<std::string> {
    static const FieldCodec& Get() { return StringCodec(); }
};
template <>
struct CodecTraits<Vector2> {
    static const FieldCodec& Get() { return Vector2Codec(); }
};
template <>
struct CodecTraits<Vector3> {
    static const FieldCodec& Get() { return Vector3Codec(); }
};
template <>
struct CodecTraits<Color> {
    static const FieldCodec& Get() { return ColorCodec(); }
};
template <>
struct CodecTraits<Quaternion> {
    static const FieldCodec& Get() { return RotationCodec(); }
};
template <>
struct CodecTraits<Rect> {
    static const FieldCodec& Get() { return RectCodec(); }
};

template <class T>
struct CodecTraits<Ref<T>> {
    static const FieldCodec& Get() {
        // Scene objects and transforms have codecs of their own and must be picked off before the
        // general case, which treats T as a registered component with a StaticType.
        if constexpr (std::is_same_v<T, SceneObject>)
            return ObjectRefCodec();
        else if constexpr (std::is_same_v<T, Transform>)
            return TransformRefCodec();
        else {
            // Each T gets its own slot, built on first use and alive until the program ends. In
            // set, the dynamic_cast finds the T inside the component even when T has several
            // bases, and stores null if c is null or not a T. In get, returning the T pointer as a
            // Component pointer makes the opposite adjustment.
            static const ComponentSlot slot{
                &T::StaticType, [](void* f, Component* c) { *static_cast<Ref<T>*>(f) = dynamic_cast<T*>(c); },
                [](const void* f) -> Component* { return static_cast<const Ref<T>*>(f)->get(); }};
            return ComponentRefCodec(slot);
        }
    }
};

template <class E>
struct CodecTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const FieldCodec& Get() {
        // Needs DINO_ENUM for E to have been seen already, since the general EnumNames is declared
        // without a body. The names are parsed once for each enum type, on first use.
        static const EnumInfo info = EnumNames<E>::Get();
        return EnumCodec(info);
    }
};

template <class A>
struct CodecTraits<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static const FieldCodec& Get() {
        static const AssetSlot slot{A::kAssetType,
                                    [](void* f, const std::shared_ptr<Asset>& a) {
                                        auto t = std::dynamic_pointer_cast<A>(a);
                                        // A null result from the cast has two meanings. If a
                                        // itself is null, the field is cleared and the call
                                        // succeeds; if a holds another asset type, the call fails
                                        // and the field keeps its old value.
                                        if (a && !t) return false;
                                        *static_cast<std::shared_ptr<A>*>(f) = std::move(t);
                                        return true;
                                    },
                                    [](const void* f) -> std::shared_ptr<Asset> {
                                        return *static_cast<const std::shared_ptr<A>*>(f);
                                    }};
        return AssetRefCodec(slot);
    }
};

template <class T>
struct CodecTraits<std::vector<T>> {
    static const FieldCodec& Get() {
        static const VectorOps ops{
            [](const void* v) { return static_cast<const std::vector<T>*>(v)->size(); },
            [](void* v, size_t n) { static_cast<std::vector<T>*>(v)->resize(n); },
            [](void* v, size_t i) -> void* { return &(*static_cast<std::vector<T>*>(v))[i]; },
            [](const void* v, size_t i) -> const void* {
                return &(*static_cast<const std::vector<T>*>(v))[i];
            }};
        // The element codec is found first, so a vector of vectors of int becomes an array codec
        // around an array codec around IntCodec. An element type without a codec stops the compile
        // here.
        return ArrayCodec(CodecTraits<T>::Get(), ops);
    }
};

template <class T>
const FieldCodec& CodecOf() {
    return CodecTraits<T>::Get();
}

}  // namespace dino

// Names an enumeration whose values run 0, 1, 2, ... in the order given:
//     DINO_ENUM(State, None, Stop, Drag)   (at namespace scope, outside any namespace is wrong: use
//     it inside namespace dino, after the enum is declared)
#define DINO_ENUM(E, ...)                                                                               \
    template <>                                                                                         \
    struct EnumNames<E> {                                                                               \
        static ::dino::EnumInfo Get() { return {#E, ::dino::ParseEnumNames(#__VA_ARGS__), sizeof(E)}; } \
    }
