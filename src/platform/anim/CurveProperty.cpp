/*
 * Turns the property name of a curve into a resolved CurveProperty. Parse tries the fixed object
 * names first, then splits the name at its first dot, looks up the component type and field by
 * reflection, and lets FieldProperty pick the kind from the field's type. On failure the reason
 * goes into the error string and the output may be partly filled, so use it only after a true
 * result.
 */
#include "platform/anim/CurveProperty.h"

#include <array>
#include <utility>

#include "platform/reflect/Registry.h"

namespace dino {

namespace {

constexpr std::array<std::pair<std::string_view, PropertyKind>, 7> kObjectProperties{{
    {"localPosition.x", PropertyKind::PositionX},
    {"localPosition.y", PropertyKind::PositionY},
    {"localPosition.z", PropertyKind::PositionZ},
    {"localEulerAngles.z", PropertyKind::EulerZ},
    {"localScale.x", PropertyKind::ScaleX},
    {"localScale.y", PropertyKind::ScaleY},
    {"active", PropertyKind::Active},
}};

int ChannelIndex(std::string_view c) {
    if (c == "r") return 0;
    if (c == "g") return 1;
    if (c == "b") return 2;
    if (c == "a") return 3;
    return -1;
}

// Needs out.component set beforehand, as the messages take the type's name from it.
bool FieldProperty(const FieldInfo& f, std::string_view channel, CurveProperty& out, std::string& error) {
    const std::string name = out.component->name() + "." + f.name;
    FieldKind k = f.codec->kind();
    if (!channel.empty()) {
        if (k != FieldKind::Color)
            return error = name + " is not a colour, so it has no channel '" + std::string(channel) + "'",
                   false;
        out.channel = ChannelIndex(channel);
        if (out.channel < 0)
            return error = "a colour channel is r, g, b or a, not '" + std::string(channel) + "'", false;
        out.kind = PropertyKind::ColorChannel;
        return true;
    }
    switch (k) {
        case FieldKind::Bool:
            out.kind = PropertyKind::Bool;
            return true;
        case FieldKind::Int:
            out.kind = PropertyKind::Int;
            return true;
        case FieldKind::Float:
            out.kind = PropertyKind::Float;
            return true;
        case FieldKind::Color:
            out.kind = PropertyKind::Color;
            return true;
        case FieldKind::AssetRef:
            out.kind = PropertyKind::Asset;
            return true;
        default:
            error = name + " cannot be animated (curves drive bool, int, float, colour and asset fields)";
            return false;
    }
}

}  // namespace

// Int is absent on purpose of the switch: its samples may fall between keys, and CurveBinding
// rounds them when writing.
bool CurveProperty::discrete() const {
    switch (kind) {
        case PropertyKind::Active:
        case PropertyKind::Enabled:
        case PropertyKind::Bool:
        case PropertyKind::Asset:
            return true;
        default:
            return false;
    }
}

bool CurveProperty::Parse(std::string_view name, CurveProperty& out, std::string& error) {
    // Starting from the defaults keeps a reused `out` from carrying over an old component, field
    // or channel.
    out = {};
    // These must be matched before the split below, or "localPosition.x" would be looked up as a
    // component type called localPosition.
    for (auto& [n, k] : kObjectProperties)
        if (n == name) return out.kind = k, true;

    size_t dot = name.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) {
        error =
            "expected localPosition.x/y/z, localEulerAngles.z, localScale.x/y, active, "
            "or <ComponentType>.<field>, not \"" +
            std::string(name) + "\"";
        return false;
    }
    std::string_view typeName = name.substr(0, dot), rest = name.substr(dot + 1);
    out.component = Registry::Find(typeName);
    if (!out.component) return error = "unknown component type \"" + std::string(typeName) + "\"", false;
    // Settled before the field lookup, so `enabled` means the component's own switch, and
    // out.field stays null.
    if (rest == "enabled") return out.kind = PropertyKind::Enabled, true;

    // For "color.r" the field is "color" and the channel "r". Without a second dot, substr gets
    // npos as its count and takes the whole rest. A longer tail such as "color.r.x" gives the
    // channel "r.x", which ChannelIndex refuses.
    size_t dot2 = rest.find('.');
    std::string_view fieldName = rest.substr(0, dot2);
    std::string_view channel = dot2 == std::string_view::npos ? std::string_view{} : rest.substr(dot2 + 1);
    out.field = out.component->FindField(fieldName);
    if (!out.field)
        return error = std::string(typeName) + " has no field \"" + std::string(fieldName) + "\"", false;
    return FieldProperty(*out.field, channel, out, error);
}

}  // namespace dino
