#include "platform/physics/ContactTracker.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/Collider2D.h"

namespace dino {

namespace {

Collider2D* Owner(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

Vector2 FromBox2D(const b2Vec2& v) { return {v.x, v.y}; }

class CandidateQuery final : public b2QueryCallback {
public:
    explicit CandidateQuery(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        out_.push_back(f);
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

}  // namespace

// What one Box2D contact (or one trigger overlap) says about a pair, `a` registered first.
struct ContactTracker::Found {
    uint64_t key = 0;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    Vector2 normal;
    Vector2 relativeVelocity;
    ContactPoint2D points[b2_maxManifoldPoints * 2];
    uint32_t count = 0;

    static Found Of(b2Contact* c) {
        Found f;
        f.a = Owner(c->GetFixtureA());
        f.b = Owner(c->GetFixtureB());
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        Vector2 n = FromBox2D(wm.normal);  // Box2D's points from fixture A to fixture B
        if (f.a->serial_ > f.b->serial_) {
            std::swap(f.a, f.b);
            n = -n;
        }
        f.key = KeyOf(*f.a, *f.b);
        f.normal = n;
        f.relativeVelocity = FromBox2D(f.b->body_->GetLinearVelocity() - f.a->body_->GetLinearVelocity());
        const int32 count = c->GetManifold()->pointCount;
        for (int32 i = 0; i < count; ++i) f.points[f.count++] = {FromBox2D(wm.points[i]), n, wm.separations[i]};
        return f;
    }
};

// Box2D reports touches from inside its step, where nothing may be changed: only note them.
class ContactTracker::Listener final : public b2ContactListener {
public:
    void BeginContact(b2Contact* c) override {
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) return;
        begins.push_back(Found::Of(c));
    }
    std::vector<Found> begins;
};

ContactTracker::ContactTracker(b2World& world) : world_(world), listener_(std::make_unique<Listener>()) {
    world_.SetContactListener(listener_.get());
}

ContactTracker::~ContactTracker() { world_.SetContactListener(nullptr); }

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
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
        found_.push_back(Found::Of(c));
    }
    // A pair of colliders may touch through several fixtures (split polygons): one pair, all points.
    std::stable_sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    size_t w = 0;
    for (size_t r = 0; r < found_.size(); ++r) {
        if (w > 0 && found_[w - 1].key == found_[r].key) {
            Found& into = found_[w - 1];
            for (uint32_t i = 0; i < found_[r].count && into.count < std::size(into.points); ++i)
                into.points[into.count++] = found_[r].points[i];
            continue;
        }
        if (w != r) found_[w] = found_[r];
        ++w;
    }
    found_.resize(w);
    // An enter reports the velocities before Box2D solved the impact.
    for (const Found& begin : listener_->begins) {
        auto it = std::lower_bound(found_.begin(), found_.end(), begin.key,
                                   [](const Found& f, uint64_t k) { return f.key < k; });
        if (it != found_.end() && it->key == begin.key) it->relativeVelocity = begin.relativeVelocity;
    }
    listener_->begins.clear();
    Diff(ContactEvent::Kind::Collision, solid_, found_);
}

void ContactTracker::CollectTriggers(const std::vector<Collider2D*>& colliders) {
    found_.clear();
    CandidateQuery query(candidates_);
    for (Collider2D* t : colliders) {
        if (!t->isTrigger_ || t->fixtures_.empty() || !t->body_->IsEnabled()) continue;
        for (b2Fixture* f : t->fixtures_) {
            candidates_.clear();
            world_.QueryAABB(&query, f->GetAABB(0));
            for (b2Fixture* g : candidates_) {
                Collider2D* o = Owner(g);
                if (o == t || g->GetBody() == f->GetBody()) continue;
                if (t->bare() && o->bare()) continue;  // two plain static colliders never meet
                if (o->isTrigger_ && o->serial_ < t->serial_) continue;  // that trigger's own pass finds it
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                                   g->GetBody()->GetTransform()))
                    continue;
                Found fd;
                fd.key = KeyOf(*t, *o);
                fd.a = t->serial_ < o->serial_ ? t : o;
                fd.b = fd.a == t ? o : t;
                found_.push_back(fd);
            }
        }
    }
    std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    found_.erase(std::unique(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key == y.key; }),
                 found_.end());
    Diff(ContactEvent::Kind::Trigger, triggers_, found_);
}

void ContactTracker::Diff(ContactEvent::Kind kind, std::vector<Pair>& previous, std::vector<Found>& now) {
    using Phase = ContactEvent::Phase;
    enters_.clear();
    stays_.clear();
    std::vector<Pair> next;
    next.reserve(now.size());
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
    previous = std::move(next);
    events_.insert(events_.end(), enters_.begin(), enters_.end());
    events_.insert(events_.end(), stays_.begin(), stays_.end());
}

void ContactTracker::AddEvent(ContactEvent::Kind kind, ContactEvent::Phase phase, const Pair& p, const Found* data) {
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (!a || !b) return;  // a collider leaving ends its pairs itself (EndPairsOf)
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
            points_.insert(points_.end(), data->points, data->points + data->count);
        } else if (a->body_ && b->body_) {
            e.relativeVelocity = FromBox2D(b->body_->GetLinearVelocity() - a->body_->GetLinearVelocity());
        }
    }
    switch (phase) {
        case ContactEvent::Phase::Exit: events_.push_back(std::move(e)); break;
        case ContactEvent::Phase::Enter: enters_.push_back(std::move(e)); break;
        case ContactEvent::Phase::Stay: stays_.push_back(std::move(e)); break;
    }
}

void ContactTracker::EndPairsOf(const Collider2D& c, std::vector<ContactEvent>& out) {
    for (auto kind : {ContactEvent::Kind::Collision, ContactEvent::Kind::Trigger}) {
        auto& set = kind == ContactEvent::Kind::Collision ? solid_ : triggers_;
        std::erase_if(set, [&](const Pair& p) {
            if (p.a.unsafeRaw() != &c && p.b.unsafeRaw() != &c) return false;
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
                    e.relativeVelocity = FromBox2D(b->body_->GetLinearVelocity() - a->body_->GetLinearVelocity());
                out.push_back(std::move(e));
            }
            return true;
        });
    }
}

bool ContactTracker::IsCurrent(ContactEvent::Kind kind, uint64_t key) const {
    const auto& set = kind == ContactEvent::Kind::Collision ? solid_ : triggers_;
    auto it = std::lower_bound(set.begin(), set.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != set.end() && it->key == key;
}

}  // namespace dino
