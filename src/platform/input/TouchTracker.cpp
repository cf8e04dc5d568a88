/*
 * Keeps a list of touches alive across frames and gives each one the phase its pointer events call
 * for. BeginFrame must run before a frame's Down, Move and Up calls, since it retires ended
 * touches and resets the rest. Events that would hide a Began phase wait in held_ and pass through
 * the same three methods at the next BeginFrame. The three parallel vectors share one index, so
 * they grow and shrink together.
 */
#include "platform/input/TouchTracker.h"

#include <algorithm>

namespace dino {

void TouchTracker::BeginFrame() {
    // Walks backwards so that an erase shifts only entries already checked.
    for (size_t i = touches_.size(); i-- > 0;)
        if (touches_[i].phase == TouchPhase::Ended) {
            touches_.erase(touches_.begin() + static_cast<long>(i));
            keys_.erase(keys_.begin() + static_cast<long>(i));
            beganThisFrame_.erase(beganThisFrame_.begin() + static_cast<long>(i));
        }
    for (size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].phase = TouchPhase::Stationary;
        touches_[i].deltaPosition = {};
        beganThisFrame_[i] = false;
    }
    // held_ has to be empty before the replay, or Hold would queue every replayed event again. Two
    // taps of one key in a frame take three frames: the second Down lands in frame two and its Up
    // is held once more for frame three.
    replay_.swap(held_);
    held_.clear();
    for (const Held& e : replay_) Apply(e);
    replay_.clear();
}

void TouchTracker::Clear() {
    touches_.clear();
    keys_.clear();
    beganThisFrame_.clear();
    held_.clear();
}

int TouchTracker::fingersDown() const {
    return static_cast<int>(std::count_if(touches_.begin(), touches_.end(),
                                          [](const Touch& t) { return t.phase != TouchPhase::Ended; }));
}

int TouchTracker::Find(PointerKey key) const {
    for (size_t i = 0; i < touches_.size(); ++i)
        if (keys_[i] == key && touches_[i].phase != TouchPhase::Ended) return static_cast<int>(i);
    return -1;
}

// An ended touch keeps its id until BeginFrame removes it, so a finger landing in that same frame
// gets another one.
int TouchTracker::FreeId() const {
    for (int id = 0;; ++id)
        if (std::none_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; }))
            return id;
}

bool TouchTracker::Hold(InputEvent::Kind kind, PointerKey key, Vector2 position) {
    // Once one event of a pointer waits for the next frame, the ones after it wait too, in order.
    const bool waiting = std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.key == key; });
    if (!waiting) return false;
    held_.push_back({kind, key, position});
    return true;
}

void TouchTracker::Apply(const Held& e) {
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            Down(e.key, e.position);
            break;
        case InputEvent::Kind::PointerMove:
            Move(e.key, e.position);
            break;
        case InputEvent::Kind::PointerUp:
            Up(e.key, e.position);
            break;
        default:
            break;
    }
}

void TouchTracker::Down(PointerKey key, Vector2 position) {
    if (Hold(InputEvent::Kind::PointerDown, key, position)) return;
    if (Find(key) >= 0) return Move(key, position);  // a lost lift: the finger is simply still down
    touches_.push_back({FreeId(), position, {}, TouchPhase::Began});
    keys_.push_back(key);
    beganThisFrame_.push_back(true);
}

void TouchTracker::Move(PointerKey key, Vector2 position) {
    if (Hold(InputEvent::Kind::PointerMove, key, position)) return;
    const int i = Find(key);
    if (i < 0) return;
    Touch& t = touches_[static_cast<size_t>(i)];
    if (position == t.position) return;
    // Adds up, so several moves in one frame give their total; a touch that is still Began keeps
    // that phase.
    t.deltaPosition += position - t.position;
    t.position = position;
    if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
}

void TouchTracker::Up(PointerKey key, Vector2 position) {
    if (Hold(InputEvent::Kind::PointerUp, key, position)) return;
    const int i = Find(key);
    if (i < 0) return;
    // Ending now would overwrite Began before a reader of touches() saw it.
    if (beganThisFrame_[static_cast<size_t>(i)]) {
        held_.push_back({InputEvent::Kind::PointerUp, key, position});
        return;
    }
    Touch& t = touches_[static_cast<size_t>(i)];
    t.deltaPosition += position - t.position;
    t.position = position;
    t.phase = TouchPhase::Ended;
}

}  // namespace dino
