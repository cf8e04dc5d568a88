/*
 * Turns a collider component into Box2D fixtures on a body and answers bounds and point queries
 * from them. Build works out the placement relative to the body, asks the subclass for its pieces
 * and makes a fixture from each usable one. It then records the values it used, so NeedsRebuild
 * can detect fields changed without a setter. Setters rebuild at once if there is a body.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/object/SceneObject.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/PlanarPose.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/ShapePiece.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {
// The usual engines' default material: some grip, no bounce.
constexpr float kFriction = 0.4f;
// Circles smaller than this get no fixture.
constexpr float kMinRadius = 1e-4f;
}  // namespace

Collider2D::~Collider2D() {
    // The physics world must not keep a pointer to a dead collider.
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld2D::current) PhysicsWorld2D::current->AddCollider(*this);
}

void Collider2D::OnDisable() {
    // Goes by world_ rather than PhysicsWorld2D::current, which may be null or another world by
    // now.
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::setIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    ShapeEdited();
}

void Collider2D::setOffset(Vector2 offset) {
    offset_ = offset;
    ShapeEdited();
}

void Collider2D::ShapeEdited() {
    // Without a body there is nothing to rebuild; a later Build reads the fields afresh.
    if (body_) Build();
}

bool Collider2D::NeedsRebuild() const {
    return isTrigger_ != builtTrigger_ || offset_ != builtOffset_ || ShapeChanged();
}

ColliderPlacement Collider2D::CurrentPlacement() const {
    ColliderPlacement p;
    const Vector3 s = transform().lossyScale();
    p.scale = {s.x, s.y};
    if (attached_ && &attached_->gameObject() != &gameObject()) {
        const PlanarPose body = PlanarPose::Of(attached_->transform());
        const PlanarPose own = PlanarPose::Of(transform());
        const Vector2 d = own.position - body.position;
        const float c = std::cos(body.angle), sn = std::sin(body.angle);
        // Turns the offset back by the body's angle into the body's frame. With the body at {1, 0}
        // turned 90 degrees and the collider at {1, 2}, d is {0, 2} and the result is {2, 0}.
        p.position = {c * d.x + sn * d.y, -sn * d.x + c * d.y};
        p.angle = own.angle - body.angle;
    }
    return p;
}

void Collider2D::Build() {
    DestroyFixtures();
    placement_ = CurrentPlacement();
    std::vector<ShapePiece> pieces;
    AppendPieces(placement_, pieces);
    for (const ShapePiece& piece : pieces) {
        b2FixtureDef def;
        def.density = 0;  // the body's mass is explicit (RigidBody2D::ApplyMass)
        def.friction = kFriction;
        def.isSensor = isTrigger_;
        // Triggers make no Box2D contacts at all: the overlap pass finds them, for every body type.
        if (isTrigger_) def.filter.maskBits = 0;
        // Leads from a fixture back to its collider.
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (piece.circle) {
            if (piece.radius < kMinRadius) continue;
            circle.m_p.Set(piece.center.x, piece.center.y);
            circle.m_radius = piece.radius;
            def.shape = &circle;
        } else {
            b2Vec2 v[b2_maxPolygonVertices];
            // Capped to fit `v`; vertices beyond Box2D's limit are dropped.
            const int n = static_cast<int>(std::min<size_t>(piece.vertices.size(), b2_maxPolygonVertices));
            for (int i = 0; i < n; ++i)
                v[i].Set(piece.vertices[static_cast<size_t>(i)].x, piece.vertices[static_cast<size_t>(i)].y);
            polygon.Set(v, n);
            def.shape = &polygon;
        }
        // CreateFixture clones the shape, so the local circle and polygon may go out of scope.
        fixtures_.push_back(body_->CreateFixture(&def));
    }
    builtTrigger_ = isTrigger_;
    builtOffset_ = offset_;
    RecordShape();
    // The fixtures have no density, so the body's mass is set again after they change.
    if (attached_) attached_->ApplyMass();
}

void Collider2D::DestroyFixtures() {
    // body_ is touched only if fixtures exist, so this may run without a body.
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
}

bool Collider2D::Heard() {
    if (!ownListeners_.Of(gameObject()).empty()) return true;
    // The body's object is asked only when it differs from the collider's own, which was checked
    // above.
    return attached_ && &attached_->gameObject() != &gameObject() &&
           !bodyListeners_.Of(attached_->gameObject()).empty();
}

Rect Collider2D::bounds() const {
    if (fixtures_.empty()) {
        // Without fixtures the result is an empty rectangle at the object's position.
        const Vector3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    b2AABB box;
    bool first = true;
    for (b2Fixture* f : fixtures_) {
        b2AABB a;
        f->GetShape()->ComputeAABB(&a, body_->GetTransform(), 0);
        // Polygons carry Box2D's collision skin; the shape itself ends inside it.
        if (f->GetType() == b2Shape::e_polygon) {
            const b2Vec2 skin(b2_polygonRadius, b2_polygonRadius);
            a.lowerBound += skin;
            a.upperBound -= skin;
        }
        if (first)
            box = a;
        else
            box.Combine(a);
        first = false;
    }
    // Converts corners to origin and size: {1, 2} to {4, 3} becomes {1, 2, 3, 1}.
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    // Fixtures can outlast the body being switched off, so a disabled body is ruled out first.
    if (!body_ || !body_->IsEnabled()) return false;
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({p.x, p.y})) return true;
    return false;
}

DINO_REGISTER(Collider2D, Component) {
    t.Field("isTrigger", &Collider2D::isTrigger_);
    t.Field("offset", &Collider2D::offset_);
}

}  // namespace dino
