#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace dino {

class ReadContext;
class WriteContext;
class CopyContext;
class TypeInfo;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vector2,
    Vector3,
    Color,
    Rotation,
    Rect,
    ObjectRef,
    TransformRef,
    ComponentRef,
    AssetRef,
    Array
};

// How one C++ field type reads from JSON, writes to JSON and copies itself into a template copy.
// One instance per field type, shared by every field of that type. `field` points at the member.
class FieldCodec {
  public:
    virtual ~FieldCodec() = default;
    virtual FieldKind kind() const = 0;
    // What a data file must give, for messages: "a number", "an array of 2 numbers", "a reference to Camera".
    virtual std::string expected() const = 0;
    // Returns false after reporting to ctx what was wrong. References may be resolved later by ctx.
    virtual bool Read(const nlohmann::json& j, void* field, ReadContext& ctx) const = 0;
    virtual void Write(const void* field, nlohmann::json& j, WriteContext& ctx) const = 0;
    // Copies src into dst; references into the copied tree are remapped by ctx.
    virtual void Copy(const void* src, void* dst, CopyContext& ctx) const = 0;
    // For component references: the type the target must be.
    virtual const TypeInfo* targetType() const { return nullptr; }
};

}  // namespace dino
