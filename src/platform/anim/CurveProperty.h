#pragma once
#include <string>
#include <string_view>

namespace dino {

struct FieldInfo;
class TypeInfo;

// What one animation curve drives on its target object. Written in clips as
//   "localPosition.x" "localPosition.y" "localPosition.z" "localEulerAngles.z"
//   "localScale.x" "localScale.y" "active"
//   "<ComponentType>.enabled"
//   "<ComponentType>.<field>"             a reflected bool, int, float, Color or asset reference
//   "<ComponentType>.<field>.<r|g|b|a>"   one channel of a reflected Color
enum class PropertyKind {
    PositionX,
    PositionY,
    PositionZ,
    EulerZ,
    ScaleX,
    ScaleY,
    Active,
    Enabled,
    Bool,
    Int,
    Float,
    Color,
    ColorChannel,
    Asset
};

struct CurveProperty {
    PropertyKind kind = PropertyKind::PositionX;
    int channel = 0;                      // ColorChannel: 0 r, 1 g, 2 b, 3 a
    const TypeInfo* component = nullptr;  // the component type, for component properties
    const FieldInfo* field = nullptr;     // the reflected field, for field properties

    // On/off values and asset references jump from key to key; they cannot be interpolated.
    bool discrete() const;
    // Numbers per key: 4 for a whole colour, else 1.
    int width() const { return kind == PropertyKind::Color ? 4 : 1; }

    // Resolves a property name against the reflection registry; false with `error` saying why.
    static bool Parse(std::string_view name, CurveProperty& out, std::string& error);
};

}  // namespace dino
