/*
 * Checks the geometry of scenes: that the points where the dinosaur stands lie at the right height
 * over a floor, that start areas of different props keep apart, and that hint buttons have a
 * collider to tap. Run first measures the dinosaur from its template, then passes scenes to Scene
 * and all files, templates included, to Buttons. Scripts are recognised by their field names
 * alone: Target looks a name up by reflection, and a component with none of the listed fields set
 * is passed over.
 */
#include "validator/PlacementCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/FieldCodec.h"
#include "validator/ColliderOutline.h"
#include "water/Water.h"

namespace dino::validate {

namespace {

// The points a prop's walk ends at or the dinosaur is shown at, on either island.
constexpr const char* kStandFields[] = {"_StartPos",
                                        "_EndPos",
                                        "_BornPos",
                                        "_LeftJumpPos",
                                        "_RightJumpPos",
                                        "_JumpLeftPos",
                                        "_JumpRightPos",
                                        "_PlayerJumpParent",
                                        "_StartPosLeft",
                                        "_StartPosRight",
                                        "_EndPosLeft",
                                        "_EndPosRight",
                                        "_StartTr",
                                        "_EndTr",
                                        "_PlayerStartTr",
                                        "_BaskEnterPos",
                                        "_BaskExitPos",
                                        "_LoadPlayerParentLeft",
                                        "_LoadPlayerParentRight"};
// The objects whose triggers are a prop's start area, when it names them; else the triggers on the
// script's own object.
constexpr const char* kAreaFields[] = {"_StartPos", "_Trigger", "_TriggerLeft", "_TriggerRight"};
// References to the hint buttons that Buttons tests.
constexpr const char* kButtonFields[] = {"_Button", "_ButtonLeft", "_ButtonRight", "_EatButton",
                                         "_PrintButton"};
constexpr const char* kFloorTag = "Floor";
constexpr const char* kPlayerTag = "Player";

// A huge float would not fit: snprintf then cuts the text to 31 characters and still terminates
// it.
std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

// One switched-off ancestor is enough to make an object inactive, whatever its own flag says.
bool ActiveChain(const SceneObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

// The object a reference field of `c` points at, if the field is an object or transform reference.
const SceneObject* Target(Component& c, const char* field) {
    // A null result covers a missing field, a field of another kind and an unset reference alike,
    // so callers can try each name on each component. A non-null result also proves that c has a
    // type, which is why they then use c->type()->name() unchecked.
    const FieldInfo* f = c.type() ? c.type()->FindField(field) : nullptr;
    if (!f) return nullptr;
    void* at = f->address(c);
    // The address is untyped, so the codec's kind has to be known before the cast.
    if (f->codec->kind() == FieldKind::ObjectRef) return static_cast<Ref<SceneObject>*>(at)->get();
    if (f->codec->kind() == FieldKind::TransformRef) {
        Transform* t = static_cast<Ref<Transform>*>(at)->get();
        return t ? &t->gameObject() : nullptr;
    }
    return nullptr;
}

// Disabled colliders count as absent, for floors, start areas and the dinosaur's body alike.
std::vector<const Collider2D*> Colliders(const SceneObject& o, bool triggers) {
    std::vector<const Collider2D*> out;
    for (const Collider2D* c : o.GetComponents<Collider2D>())
        if (c->enabled() && c->isTrigger() == triggers) out.push_back(c);
    return out;
}

// How far the dinosaur's soles are below its body centre: from the solid colliders on the root of
// the template tagged "Player".
std::optional<float> StandingHeight(const ContentIndex& index) {
    for (const DataFileInfo& f : index.files()) {
        // Objects are listed depth first, so entry 0 is the root. Scenes have no templatePath and
        // are skipped.
        if (f.templatePath.empty() || f.objects.empty() || !f.objects[0].object->CompareTag(kPlayerTag))
            continue;
        const SceneObject& root = *f.objects[0].object;
        // Stays empty until a point is seen, so a template without solid colliders is not taken
        // for height 0 and the search goes on. A root at y 2 whose lowest point is at 0.75 gives
        // 1.25.
        std::optional<float> lowest;
        for (const Collider2D* c : Colliders(root, false))
            for (Vector2 p : ColliderOutline::World(*c)) lowest = std::min(lowest.value_or(p.y), p.y);
        if (lowest) return root.transform().position().y - *lowest;
    }
    return std::nullopt;
}

// One entry per solid collider, so an object with two of them appears twice.
struct Floor {
    const SceneObject* object;
    std::vector<Vector2> outline;
};

std::vector<Floor> Floors(const DataFileInfo& f) {
    std::vector<Floor> out;
    for (const ObjectInfo& o : f.objects)
        if (o.object->CompareTag(kFloorTag) && ActiveChain(*o.object))
            for (const Collider2D* c : Colliders(*o.object, false))
                out.push_back({o.object, ColliderOutline::World(*c)});
    return out;
}

// The boxes of the scene's waters: a point inside one is where the dinosaur dives or swims to, not
// where it stands.
struct WaterBox {
    Vector2 min, max;
    // The edges count as inside.
    bool Holds(Vector3 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

std::vector<WaterBox> Waters(const DataFileInfo& f) {
    std::vector<WaterBox> out;
    for (const ObjectInfo& o : f.objects)
        if (const Water* w = o.object->GetComponent<Water>(); w && ActiveChain(*o.object)) {
            const Vector3 at = o.object->transform().position();
            // _Size is the full width and height around the object's position: at (2, -3) with
            // size (4, 2) the box runs from (0, -4) to (4, -2).
            const Vector2 half{w->_Size.x / 2, w->_Size.y / 2};
            out.push_back({{at.x - half.x, at.y - half.y}, {at.x + half.x, at.y + half.y}});
        }
    return out;
}

// Finds the highest floor surface at or below the point and compares it with the height of the
// soles. A point in water is left unchecked.
void Stand(CheckContext& ctx, const std::vector<Floor>& floors, const std::vector<WaterBox>& waters,
           float height, const char* field, const std::string& where, const SceneObject& point) {
    const Vector3 p = point.transform().position();
    for (const WaterBox& w : waters)
        if (w.Holds(p)) return;  // a dive's target under water
    const float feet = p.y - height;
    const Floor* under = nullptr;
    float surface = 0;
    // The search starts at the body centre, not at the soles, so a floor the soles have sunk into
    // is still found. With the point at y 1, height 1.25 and surfaces at 0 and -3, the soles are
    // at -0.25: surface 0 is taken and the point is 0.25 too low. A search from the soles would
    // have picked -3.
    for (const Floor& fl : floors)
        for (float y : ColliderOutline::CrossingsAt(fl.outline, p.x))
            if (y <= p.y && (!under || y > surface)) under = &fl, surface = y;
    const std::string at = "\"" + point.path() + "\" (" + Num(p.x) + ", " + Num(p.y) + ")";
    if (!under)
        return ctx.Add(
            NameKind::Placement, field, where,
            "the dinosaur stands at " + at + " but no floor is below it (no collider tagged Floor)");
    // A positive difference means the soles hang above the floor, a negative one that they are
    // sunk into it. Both are reported beyond the tolerance.
    if (std::fabs(feet - surface) > PlacementCheck::kTolerance)
        ctx.Add(NameKind::Placement, field, where,
                "the dinosaur stands at " + at + ", its soles " + Num(height) + " below, but the floor \"" +
                    under->object->path() + "\" is at " + Num(surface) + " (" + Num(feet - surface) +
                    " off): a walk does not reach it");
}

// prop is the object the script sits on and serves as identity, to tell one prop's areas from
// another's.
struct StartArea {
    std::string where;
    const SceneObject* prop;
    Vector2 min, max;
};

std::vector<StartArea> Areas(const std::string& where, Component& c) {
    std::vector<const Collider2D*> triggers;
    for (const char* field : kAreaFields)
        if (const SceneObject* area = Target(c, field))
            for (const Collider2D* t : Colliders(*area, true)) triggers.push_back(t);
    // This fallback also applies when the named objects exist but carry no enabled trigger.
    if (triggers.empty()) triggers = Colliders(c.gameObject(), true);
    std::vector<StartArea> out;
    for (const Collider2D* t : triggers) {
        StartArea a{where, &c.gameObject(), {}, {}};
        ColliderOutline::Bounds(ColliderOutline::World(*t), a.min, a.max);
        out.push_back(a);
    }
    return out;
}

// Closer than the gap in x while they overlap in height: a walk that runs on after the finger lets
// go could leave one area for the other.
bool TooClose(const StartArea& a, const StartArea& b) {
    const float gap = PlacementCheck::kAreaGap;
    // Two ranges overlap when each starts before the other ends, and the gap widens the x ranges
    // only. Were it 1, areas at x 0 .. 2 and 2.5 .. 4 would be too close, since 2.5 < 3, but a
    // start at exactly 3 would not. Areas that merely touch in height do not overlap.
    return a.min.x < b.max.x + gap && b.min.x < a.max.x + gap && a.min.y < b.max.y && b.min.y < a.max.y;
}

// height is empty when no player template could be measured. Standing points then go unchecked,
// while start areas are still compared.
void Scene(CheckContext& ctx, const DataFileInfo& f, std::optional<float> height) {
    const std::vector<Floor> floors = Floors(f);
    const std::vector<WaterBox> waters = Waters(f);
    std::vector<StartArea> areas;
    for (const ObjectInfo& o : f.objects) {
        for (const auto& c : o.object->components()) {
            // Becomes true once a stand field points at an object. Only such components count as
            // props and contribute start areas.
            bool prop = false;
            for (const char* field : kStandFields) {
                const SceneObject* point = Target(*c, field);
                if (!point) continue;
                prop = true;
                if (height)
                    Stand(ctx, floors, waters, *height, field,
                          f.Where(o) + " " + c->type()->name() + "." + field, *point);
            }
            if (!prop) continue;
            for (StartArea& a : Areas(f.Where(o) + " " + c->type()->name(), *c)) {
                // areas holds only what was gathered so far, so each pair is compared once and
                // reported at the later area. Areas on the same object are not compared, so a
                // prop's own triggers may lie close together.
                for (const StartArea& other : areas)
                    if (other.prop != a.prop && TooClose(a, other))
                        ctx.Add(NameKind::Placement, "start area", a.where,
                                "its start area (x " + Num(a.min.x) + " .. " + Num(a.max.x) +
                                    ") is less than " + Num(PlacementCheck::kAreaGap) +
                                    " from the start area of " + other.where + " (x " + Num(other.min.x) +
                                    " .. " + Num(other.max.x) + "): one walk could start both");
                // The move comes last because the messages above still read a.
                areas.push_back(std::move(a));
            }
        }
    }
}

void Buttons(CheckContext& ctx, const DataFileInfo& f) {
    // Any 2D collider is enough here, trigger or solid, since the filter in Colliders is not
    // applied.
    for (const ObjectInfo& o : f.objects)
        for (const auto& c : o.object->components())
            for (const char* field : kButtonFields)
                if (const SceneObject* b = Target(*c, field); b && b->GetComponents<Collider2D>().empty())
                    ctx.Add(NameKind::Placement, field, f.Where(o) + " " + c->type()->name() + "." + field,
                            "the hint button \"" + b->path() +
                                "\" has no 2D collider, so a tap never reaches it");
}

}  // namespace

void PlacementCheck::Run(CheckContext& ctx) {
    const std::optional<float> height = StandingHeight(ctx.index);
    for (const DataFileInfo& f : ctx.index.files()) {
        // Floors, waters and neighbouring props are compared within a scene, so templates get the
        // button check only.
        if (f.templatePath.empty()) Scene(ctx, f, height);
        Buttons(ctx, f);
    }
}

}  // namespace dino::validate
