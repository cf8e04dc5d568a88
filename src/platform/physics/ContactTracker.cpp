#include "platform/physics/ContactTracker.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/Collider2D.h"

namespace dino {

namespace {

Collider2D* Owner(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

Vector2 FromBox2D(const b2Vec2& v) {
    return {v.x, v.y};
}

// Whether an edge normal of `a` separates it from `b` by more than their skins: b2CollidePolygons'
// first half, without the clipping that builds its manifold.
bool Separated(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b,
               const b2Transform& xb) {
    const b2Transform xf = b2MulT(xb, xa);  // a's frame seen from b's
    const float skin = a.m_radius + b.m_radius;
    for (int32 i = 0; i < a.m_count; ++i) {
        const b2Vec2 n = b2Mul(xf.q, a.m_normals[i]);
        const b2Vec2 v = b2Mul(xf, a.m_vertices[i]);
        float least = b2_maxFloat;
        for (int32 j = 0; j < b.m_count; ++j) least = b2Min(least, b2Dot(n, b.m_vertices[j] - v));
        if (least > skin) return true;
    }
    return false;
}

// The exact test. Box2D's general one runs GJK; for circles and polygons the manifold and separating
// axis tests say the same (overlap within the shapes' skins) several times faster, and this pass runs
// for every trigger on every step.
bool Overlap(b2Fixture* f, b2Fixture* g) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Transform& xg = g->GetBody()->GetTransform();
    const b2Shape* a = f->GetShape();
    const b2Shape* b = g->GetShape();
    const bool circleA = a->GetType() == b2Shape::e_circle, circleB = b->GetType() == b2Shape::e_circle;
    const bool polyA = a->GetType() == b2Shape::e_polygon, polyB = b->GetType() == b2Shape::e_polygon;
    b2Manifold m;
    if (circleA && circleB) {
        const auto* ca = static_cast<const b2CircleShape*>(a);
        const auto* cb = static_cast<const b2CircleShape*>(b);
        const float r = ca->m_radius + cb->m_radius;
        return b2DistanceSquared(b2Mul(xf, ca->m_p), b2Mul(xg, cb->m_p)) < r * r;
    }
    if (polyA && circleB) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(a), xf,
                                  static_cast<const b2CircleShape*>(b), xg);
        return m.pointCount > 0;
    }
    if (circleA && polyB) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(b), xg,
                                  static_cast<const b2CircleShape*>(a), xf);
        return m.pointCount > 0;
    }
    if (polyA && polyB) {
        const auto& pa = *static_cast<const b2PolygonShape*>(a);
        const auto& pb = *static_cast<const b2PolygonShape*>(b);
        return !Separated(pa, xf, pb, xg) && !Separated(pb, xg, pa, xf);
    }
    return b2TestOverlap(a, 0, b, 0, xf, xg);
}

}  // namespace

// What one Box2D contact (or one trigger overlap) says about a pair, `a` registered first. Its points
// are in a shared list (rawPoints_), so sorting these stays cheap.
struct ContactTracker::Found {
    uint64_t key = 0;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    Vector2 normal;
    Vector2 relativeVelocity;
    uint32_t firstPoint = 0, count = 0;
    bool heard = true;  // false: no script listens on either side, so no event is made

    // `heard` false leaves out the contact's geometry, which nobody would read.
    static Found Of(b2Contact* c, std::vector<ContactPoint2D>& points, bool heard = true) {
        Found f;
        f.a = Owner(c->GetFixtureA());
        f.b = Owner(c->GetFixtureB());
        const bool swapped = f.a->serial_ > f.b->serial_;
        if (swapped) std::swap(f.a, f.b);
        f.key = KeyOf(*f.a, *f.b);
        f.heard = heard;
        if (!heard) return f;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        Vector2 n = FromBox2D(wm.normal);  // Box2D's points from fixture A to fixture B
        if (swapped) n = -n;
        f.normal = n;
        f.relativeVelocity = FromBox2D(f.b->body_->GetLinearVelocity() - f.a->body_->GetLinearVelocity());
        f.firstPoint = static_cast<uint32_t>(points.size());
        const int32 count = c->GetManifold()->pointCount;
        for (int32 i = 0; i < count; ++i) points.push_back({FromBox2D(wm.points[i]), n, wm.separations[i]});
        f.count = static_cast<uint32_t>(count);
        return f;
    }
};

// Box2D reports touches from inside its step, where nothing may be changed: only note them.
class ContactTracker::Listener final : public b2ContactListener {
  public:
    void BeginContact(b2Contact* c) override {
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) return;
        begins.push_back(Found::Of(c, points));
    }
    std::vector<Found> begins;
    std::vector<ContactPoint2D> points;  // of the begins; only their velocities are used
};

ContactTracker::ContactTracker(b2World& world) : world_(world), listener_(std::make_unique<Listener>()) {
    world_.SetContactListener(listener_.get());
}

ContactTracker::~ContactTracker() {
    world_.SetContactListener(nullptr);
}

uint64_t ContactTracker::KeyOf(const Collider2D& a, const Collider2D& b) {
    const uint64_t lo = std::min(a.serial_, b.serial_), hi = std::max(a.serial_, b.serial_);
    return lo << 32 | hi;
}

void ContactTracker::Collect(const std::vector<Collider2D*>& colliders) {
    events_.clear();
    points_.clear();
    CollectSolid();
    CollectTriggers(colliders);
}

void ContactTracker::CollectSolid() {
    found_.clear();
    rawPoints_.clear();
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
        const bool heard = Owner(c->GetFixtureA())->Heard() || Owner(c->GetFixtureB())->Heard();
        found_.push_back(Found::Of(c, rawPoints_, heard));
    }
    std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) {
        return x.key < y.key || (x.key == y.key && x.firstPoint < y.firstPoint);
    });
    // A pair of colliders may touch through several fixtures (split polygons): one pair, all points.
    size_t w = 0;
    for (size_t r = 0; r < found_.size();) {
        size_t end = r + 1;
        while (end < found_.size() && found_[end].key == found_[r].key) ++end;
        Found f = found_[r];
        if (end - r > 1) {
            f.firstPoint = static_cast<uint32_t>(rawPoints_.size());
            for (size_t k = r; k < end; ++k)
                for (uint32_t i = 0; i < found_[k].count; ++i)
                    rawPoints_.push_back(rawPoints_[found_[k].firstPoint + i]);
            f.count = static_cast<uint32_t>(rawPoints_.size()) - f.firstPoint;
        }
        found_[w++] = f;
        r = end;
    }
    found_.resize(w);
    // An enter reports the velocities before Box2D solved the impact.
    for (const Found& begin : listener_->begins) {
        auto it = std::lower_bound(found_.begin(), found_.end(), begin.key,
                                   [](const Found& f, uint64_t k) { return f.key < k; });
        if (it != found_.end() && it->key == begin.key) it->relativeVelocity = begin.relativeVelocity;
    }
    listener_->begins.clear();
    listener_->points.clear();
    Diff(ContactEvent::Kind::Collision, solid_, found_);
}

// Candidates come from a sweep along x over the fixtures' broad-phase boxes (the proxies' own boxes,
// which Box2D keeps current): sorted by their left edge, each box meets only those still open to its
// left. Querying Box2D's tree once per trigger visits most of it when a scene is crowded, since the
// tree holds boxes enlarged for motion; one sweep does the whole pass for less than a few queries.
void ContactTracker::CollectTriggers(const std::vector<Collider2D*>& colliders) {
    found_.clear();
    boxes_.clear();
    bool anyTrigger = false;
    for (Collider2D* c : colliders) {
        if (c->fixtures_.empty() || !c->body_->IsEnabled()) continue;
        anyTrigger |= c->isTrigger_;
        for (b2Fixture* f : c->fixtures_) {
            const b2AABB& a = f->GetAABB(0);
            boxes_.push_back(
                {a.lowerBound.x, a.upperBound.x, a.lowerBound.y, a.upperBound.y, f, c, c->isTrigger_});
        }
    }
    if (anyTrigger) {
        std::sort(boxes_.begin(), boxes_.end(), [](const Box& x, const Box& y) { return x.minX < y.minX; });
        openTriggers_.clear();
        openSolids_.clear();
        auto meet = [&](const Box& box, std::vector<uint32_t>& open) {
            for (size_t k = 0; k < open.size();) {
                const Box& other = boxes_[open[k]];
                if (other.maxX < box.minX) {  // closed for good: everything to come starts further right
                    open[k] = open.back();
                    open.pop_back();
                    continue;
                }
                if (other.minY <= box.maxY && box.minY <= other.maxY) Consider(box, other);
                ++k;
            }
        };
        for (uint32_t i = 0; i < boxes_.size(); ++i) {
            const Box& box = boxes_[i];
            meet(box, openTriggers_);
            if (box.trigger) meet(box, openSolids_);
            (box.trigger ? openTriggers_ : openSolids_).push_back(i);
        }
    }
    std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Found& x, const Found& y) { return x.key == y.key; }),
                 found_.end());
    Diff(ContactEvent::Kind::Trigger, triggers_, found_);
}

// Two boxes that meet, at least one of them a trigger's.
void ContactTracker::Consider(const Box& x, const Box& y) {
    Collider2D* c = x.collider;
    Collider2D* d = y.collider;
    if (c == d || x.fixture->GetBody() == y.fixture->GetBody()) return;
    if (c->bare() && d->bare()) return;  // two plain static colliders never meet
    if (!Overlap(x.fixture, y.fixture)) return;
    Found f;
    f.key = KeyOf(*c, *d);
    f.a = c->serial_ < d->serial_ ? c : d;
    f.b = f.a == c ? d : c;
    f.heard = c->Heard() || d->Heard();
    found_.push_back(f);
}

void ContactTracker::Diff(ContactEvent::Kind kind, std::vector<Pair>& previous, std::vector<Found>& now) {
    using Phase = ContactEvent::Phase;
    enters_.clear();
    stays_.clear();
    std::vector<Pair>& next = next_;
    next.clear();
    size_t i = 0, j = 0;
    // Both lists are sorted by key: a merge walk sorts each pair into exit, enter or stay.
    while (i < previous.size() || j < now.size()) {
        if (j == now.size() || (i < previous.size() && previous[i].key < now[j].key)) {
            AddEvent(kind, Phase::Exit, previous[i++], nullptr);
        } else if (i == previous.size() || now[j].key < previous[i].key) {
            next.push_back({now[j].key, now[j].a, now[j].b});
            AddEvent(kind, Phase::Enter, next.back(), &now[j++]);
        } else {
            next.push_back(previous[i++]);
            AddEvent(kind, Phase::Stay, next.back(), &now[j++]);
        }
    }
    previous.swap(next);
    events_.insert(events_.end(), enters_.begin(), enters_.end());
    events_.insert(events_.end(), stays_.begin(), stays_.end());
}

// Every collider in the sets is alive: one that leaves ends its pairs at once (EndPairsOf).
void ContactTracker::AddEvent(ContactEvent::Kind kind, ContactEvent::Phase phase, const Pair& p,
                              const Found* data) {
    Collider2D* a = p.a.unsafeRaw();
    Collider2D* b = p.b.unsafeRaw();
    if (data ? !data->heard : !(a->Heard() || b->Heard())) return;  // the pair is kept, the event not
    ContactEvent e;
    e.kind = kind;
    e.phase = phase;
    e.key = p.key;
    e.a = p.a;
    e.b = p.b;
    if (kind == ContactEvent::Kind::Collision) {
        if (data) {
            e.normal = data->normal;
            e.relativeVelocity = data->relativeVelocity;
            e.firstPoint = static_cast<uint32_t>(points_.size());
            e.pointCount = data->count;
            points_.insert(points_.end(), rawPoints_.begin() + data->firstPoint,
                           rawPoints_.begin() + data->firstPoint + data->count);
        } else if (a->body_ && b->body_) {
            e.relativeVelocity = FromBox2D(b->body_->GetLinearVelocity() - a->body_->GetLinearVelocity());
        }
    }
    switch (phase) {
        case ContactEvent::Phase::Exit:
            events_.push_back(std::move(e));
            break;
        case ContactEvent::Phase::Enter:
            enters_.push_back(std::move(e));
            break;
        case ContactEvent::Phase::Stay:
            stays_.push_back(std::move(e));
            break;
    }
}

void ContactTracker::EndPairsOf(const Collider2D& c, std::vector<ContactEvent>& out) {
    for (auto kind : {ContactEvent::Kind::Collision, ContactEvent::Kind::Trigger}) {
        auto& set = kind == ContactEvent::Kind::Collision ? solid_ : triggers_;
        std::erase_if(set, [&](const Pair& p) {
            if (p.a.unsafeRaw() != &c && p.b.unsafeRaw() != &c) return false;
            ++version_;
            if (p.a && p.b) {
                ContactEvent e;
                e.kind = kind;
                e.phase = ContactEvent::Phase::Exit;
                e.key = p.key;
                e.a = p.a;
                e.b = p.b;
                const Collider2D* a = p.a.get();
                const Collider2D* b = p.b.get();
                if (kind == ContactEvent::Kind::Collision && a->body_ && b->body_)
                    e.relativeVelocity =
                        FromBox2D(b->body_->GetLinearVelocity() - a->body_->GetLinearVelocity());
                out.push_back(std::move(e));
            }
            return true;
        });
    }
}

bool ContactTracker::IsCurrent(ContactEvent::Kind kind, uint64_t key) const {
    const auto& set = kind == ContactEvent::Kind::Collision ? solid_ : triggers_;
    auto it =
        std::lower_bound(set.begin(), set.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != set.end() && it->key == key;
}

}  // namespace dino
