/*
 * Answers point and ray queries against the current physics world and maps the Box2D fixtures it
 * finds back to their colliders. OverlapPointAll syncs the scene into Box2D, gathers hits through
 * PointQuery and orders them; OverlapPoint takes the first. Raycast calls OverlapPoint before
 * casting with NearestRay, and relies on that call for the sync too.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace dino {

namespace {

// Far enough for any level; Box2D's tree needs a finite segment.
constexpr float kLongestRay = 1e5f;

// Each fixture must carry its Collider2D in the user data, since the callbacks dereference the
// result at once.
Collider2D* Owner(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

bool InMask(const Collider2D& c, int mask) {
    const int layer = c.gameObject().layer();
    // Layer 3 with mask 8 gives 8 >> 3 = 1, a match. A layer outside 0 to 31 matches no mask, not
    // even kAllLayers.
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u);
}

class PointQuery final : public b2QueryCallback {
  public:
    PointQuery(b2Vec2 p, int mask, std::vector<Collider2D*>& out) : p_(p), mask_(mask), out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = Owner(f);
        // The tree reports fixtures whose enlarged boxes touch the query box, so the exact test
        // decides.
        if (InMask(*c, mask_) && f->TestPoint(p_)) out_.push_back(c);
        return true;
    }

  private:
    b2Vec2 p_;
    int mask_;
    std::vector<Collider2D*>& out_;
};

class NearestRay final : public b2RayCastCallback {
  public:
    explicit NearestRay(int mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = Owner(f);
        if (!InMask(*c, mask_)) return -1;  // ignore, go on
        best = c;
        bestPoint = point;
        bestNormal = normal;
        bestFraction = fraction;
        return fraction;  // only nearer hits from here on
    }
    Collider2D* best = nullptr;
    // Unset until a hit is reported; read them only when best is not null.
    b2Vec2 bestPoint, bestNormal;
    float bestFraction = 1;

  private:
    int mask_;
};

}  // namespace

Vector2 Physics2D::gravity() {
    return PhysicsWorld2D::current ? PhysicsWorld2D::current->gravity() : PhysicsWorld2D::kDefaultGravity;
}

void Physics2D::setGravity(Vector2 g) {
    // Without a world the value is dropped, and gravity() keeps returning the default.
    if (PhysicsWorld2D::current) PhysicsWorld2D::current->setGravity(g);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    PhysicsWorld2D* w = PhysicsWorld2D::current;
    if (!w) return out;
    w->SyncFromScene();
    const b2Vec2 p(point.x, point.y), d(1e-5f, 1e-5f);
    b2AABB box;
    box.lowerBound = p - d;
    box.upperBound = p + d;
    PointQuery query(p, layerMask, out);
    w->world_->QueryAABB(&query, box);
    // Sorting by serial_ also puts repeats of a collider side by side, which std::unique needs.
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
    out.erase(std::unique(out.begin(), out.end()), out.end());  // split polygons report once per piece
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    PhysicsWorld2D* w = PhysicsWorld2D::current;
    const Vector2 dir = direction.Normalized();
    // The negated comparison turns away NaN along with zero and negative distances.
    if (!w || dir.SqrMagnitude() == 0 || !(distance > 0)) return hit;
    const float length = std::min(distance, kLongestRay);
    // Box2D's ray cast skips a circle or polygon that contains the start, so this case is answered
    // first; distance and fraction stay 0.
    if (Collider2D* inside = OverlapPoint(origin, layerMask)) {
        hit.collider = inside;
        hit.point = origin;
        hit.normal = -dir;
        return hit;
    }
    NearestRay ray(layerMask);
    const Vector2 end = origin + dir * length;
    w->world_->RayCast(&ray, {origin.x, origin.y}, {end.x, end.y});
    if (!ray.best) return hit;
    hit.collider = ray.best;
    hit.point = {ray.bestPoint.x, ray.bestPoint.y};
    hit.normal = {ray.bestNormal.x, ray.bestNormal.y};
    // Relative to the capped length: a hit 50 units along an unlimited ray has fraction 0.0005.
    hit.fraction = ray.bestFraction;
    hit.distance = ray.bestFraction * length;
    return hit;
}

}  // namespace dino
