/*
 * Ties one animation curve to what it drives and writes sampled values there. Bind looks up the
 * object, component and field and caches them; Write then chooses by property: component
 * properties go to WriteField, the active flag is switched in place, and the others go to
 * WriteTransform. The curve is held by plain pointer, so the clip that owns it must outlive the
 * binding.
 */
#include "platform/anim/CurveBinding.h"

#include <cmath>

#include "platform/anim/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {

// The first component whose type is, or derives from, the wanted one is taken; later matches on
// the same object are not driven.
Component* FindComponent(const SceneObject& obj, const TypeInfo& type) {
    for (auto& c : obj.components())
        if (const TypeInfo* t = c->type(); t && t->IsA(type)) return c.get();
    return nullptr;
}

float& Channel(Color& c, int i) {
    switch (i) {
        case 0:
            return c.r;
        case 1:
            return c.g;
        case 2:
            return c.b;
        default:
            return c.a;
    }
}

template <class T>
void Assign(void* field, T v) {
    *static_cast<T*>(field) = v;
}

}  // namespace

bool CurveBinding::Bind(SceneObject& root, const AnimationCurve& curve, std::string& why) {
    curve_ = &curve;
    object_ = nullptr;
    component_ = nullptr;
    field_ = nullptr;
    // No key has this index, so the first asset write after binding happens whatever the field
    // holds.
    assetKey_ = static_cast<size_t>(-1);

    SceneObject* target = &root;
    if (!curve.path.empty()) {
        Transform* t = root.transform().Find(curve.path);
        if (!t) return why = "no child \"" + curve.path + "\"", false;
        target = &t->gameObject();
    }
    object_ = target;
    const CurveProperty& p = curve.property;
    // Without a component type the property belongs to the object itself, and the object handle is
    // all that Write needs.
    if (!p.component) return true;
    Component* c = FindComponent(*target, *p.component);
    if (!c) return why = "no " + p.component->name() + " on \"" + target->path() + "\"", false;
    component_ = c;
    // The `enabled` property has no reflected field, so field_ stays null and the component handle
    // is used.
    if (p.field) field_ = p.field->address(*c);
    return true;
}

void CurveBinding::Write(float time) {
    if (!curve_) return;
    const CurveProperty& p = curve_->property;
    if (p.component) {
        if (component_) WriteField(time);
        return;
    }
    SceneObject* obj = object_.get();
    if (!obj) return;
    float v = curve_->Sample(time)[0];
    if (p.kind == PropertyKind::Active) {
        bool on = v >= 0.5f;
        if (obj->activeSelf() != on) obj->SetActive(on);
        return;
    }
    WriteTransform(v);
}

// Each case reads the whole vector, changes one axis and sets it back, so separate x and y curves
// on one object do not undo each other.
void CurveBinding::WriteTransform(float v) {
    Transform& t = object_->transform();
    switch (curve_->property.kind) {
        case PropertyKind::PositionX:
        case PropertyKind::PositionY:
        case PropertyKind::PositionZ: {
            Vector3 pos = t.localPosition();
            float& axis = curve_->property.kind == PropertyKind::PositionX   ? pos.x
                          : curve_->property.kind == PropertyKind::PositionY ? pos.y
                                                                             : pos.z;
            if (axis != v) axis = v, t.setLocalPosition(pos);
            break;
        }
        case PropertyKind::EulerZ: {
            // With 350 read back and -10 sampled the difference is 0 degrees, so nothing is set.
            Vector3 e = t.localEulerAngles();
            // The angle comes back from a quaternion, wrapped and rounded: compare as angles.
            if (std::fabs(Mathf::DeltaAngle(e.z, v)) > 1e-4f) t.setLocalEulerAngles({e.x, e.y, v});
            break;
        }
        case PropertyKind::ScaleX:
        case PropertyKind::ScaleY: {
            Vector3 s = t.localScale();
            float& axis = curve_->property.kind == PropertyKind::ScaleX ? s.x : s.y;
            if (axis != v) axis = v, t.setLocalScale(s);
            break;
        }
        default:
            break;
    }
}

void CurveBinding::WriteField(float time) {
    const CurveProperty& p = curve_->property;
    switch (p.kind) {
        case PropertyKind::Enabled: {
            bool on = curve_->Sample(time)[0] >= 0.5f;
            if (component_->enabled() != on) component_->setEnabled(on);
            break;
        }
        case PropertyKind::Bool:
            Assign(field_, curve_->Sample(time)[0] >= 0.5f);
            break;
        case PropertyKind::Int:
            // Rounds to nearest, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
            Assign(field_, static_cast<int>(std::lround(curve_->Sample(time)[0])));
            break;
        case PropertyKind::Float:
            Assign(field_, curve_->Sample(time)[0]);
            break;
        case PropertyKind::Color: {
            auto v = curve_->Sample(time);
            Assign(field_, Color{v[0], v[1], v[2], v[3]});
            break;
        }
        case PropertyKind::ColorChannel: {
            float& ch = Channel(*static_cast<Color*>(field_), p.channel);
            ch = curve_->Sample(time)[0];
            break;
        }
        case PropertyKind::Asset: {
            // An asset key's number is itself an index, which CopyAssetValue takes. While it stays
            // the same nothing is copied, so a value a script puts into the field lasts until the
            // index changes.
            size_t key = static_cast<size_t>(curve_->keys[curve_->KeyIndexAt(time)].value[0]);
            if (key != assetKey_) curve_->CopyAssetValue(key, field_), assetKey_ = key;
            break;
        }
        default:
            break;
    }
}

}  // namespace dino
