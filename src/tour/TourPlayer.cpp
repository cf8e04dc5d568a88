/*
 * Runs a tour's steps one after another and checks its guards beside them. Play resets the state
 * and starts two sequences: one walks the steps, the other wakes at the end of each frame to test
 * the watched guards. They meet in step_, which tells in which step a guard broke, in failures_,
 * where both write, and in finished_, which ends the guard loop. A failed step is noted and the
 * tour goes on with the next.
 */
#include "tour/TourPlayer.h"

#include "platform/reflect/Registry.h"

#include <cstdio>
#include <filesystem>

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "runtime/TourHooks.h"

namespace dino {

namespace {
constexpr int kTourFinger = 0;
}

TourPlayer* TourPlayer::Begin(Tour tour, std::string screenshotDir) {
    auto* obj = SceneObject::Create("TourPlayer");
    DontDestroyOnLoad(*obj);
    auto* p = obj->AddComponent<TourPlayer>();
    p->Play(std::move(tour), std::move(screenshotDir));
    return p;
}

void TourPlayer::Play(Tour tour, std::string dir) {
    StopAllSequences();  // a tour played again starts afresh, with one guard watch
    // The running sequences hold references into tour_.steps, so they must be stopped before the
    // tour is replaced.
    tour_ = std::move(tour);
    screenshotDir_ = std::move(dir);
    failures_.clear();
    finished_ = false;
    watched_.clear();
    step_ = 0;
    startTime_ = Clock::current->unscaledTime;
    startFrame_ = Clock::current->frameCount;
    TourRecord::Start();
    for (auto& g : tour_.guards) Watch(g);
    StartSequence(IE_Play());
    StartSequence(IE_Guards());
}

void TourPlayer::OnDestroy() {
    TourRecord::Stop();
}

// index counts from zero and the text from one: index 0 reads "step 1".
void TourPlayer::Fail(size_t index, const TourStep& step, const std::string& why) {
    std::string line = "step " + std::to_string(index + 1) + " " + step.text + ": " + why;
    Log::Error("tour " + tour_.name + ": " + line);
    failures_.push_back(std::move(line));
}

Co TourPlayer::IE_Play() {
    for (size_t i = 0; i < tour_.steps.size(); ++i) {
        step_ = i;
        TourRecord::MarkStep();
        co_await IE_Step(tour_.steps[i], i);
    }
    Log::Info("tour " + tour_.name + ": " + std::to_string(tour_.steps.size()) + " steps, " +
              std::to_string(failures_.size()) + " failed");
    TourRecord::Stop();
    finished_ = true;
}

void TourPlayer::Watch(std::shared_ptr<TourGuard> guard) {
    guard->Reset();
    watched_.push_back({std::move(guard)});
}

// At the end of every frame, after the cameras and the scripts' late steps have moved things.
Co TourPlayer::IE_Guards() {
    // finished_ is read before the wait, so when the steps end while this waits, that last frame
    // is still checked.
    while (!finished_) {
        co_await EndOfFrame();
        CheckGuards();
    }
}

// A guard broken on three frames of one step logs only the first, and its line ends with "(and on
// 2 more frames of the step)". Broken again in a later step, it gets a new line.
void TourPlayer::CheckGuards() {
    std::string why;
    for (auto& w : watched_) {
        if (w.guard->Check(why)) continue;
        // brokenInStep starts at SIZE_MAX, which no step has, so a first break falls through to a
        // new line. The stored line index stays valid because failures_ only grows while a tour
        // plays.
        if (w.brokenInStep == step_) {
            failures_[w.line] =
                w.first + " (and on " + std::to_string(++w.more) + " more frames of the step)";
            continue;
        }
        char when[64];
        std::snprintf(when, sizeof when, "frame %lld (%.3f s)",
                      static_cast<long long>(Clock::current->frameCount - startFrame_),
                      Clock::current->unscaledTime - startTime_);
        const TourStep& step = tour_.steps[step_];
        w.first = "guard " + w.guard->name() + " at " + when + ", step " + std::to_string(step_ + 1) + " " +
                  step.text + ": " + why;
        Log::Error("tour " + tour_.name + ": " + w.first);
        w.brokenInStep = step_;
        w.line = failures_.size();
        w.more = 0;
        failures_.push_back(w.first);
    }
}

Co TourPlayer::IE_Step(const TourStep& step, size_t index) {
    using K = TourStep::Kind;
    std::string why;
    switch (step.kind) {
        case K::Wait:
            co_await WaitRealSeconds(step.seconds);
            break;
        case K::WaitUntil: {
            double end = Clock::current->unscaledTime + step.seconds;
            // The condition is tested before the clock, so it is tried at least once, even with
            // seconds at 0, and passes if it comes true on the very frame the time runs out.
            while (!step.condition->Holds(why)) {
                if (Clock::current->unscaledTime >= end) {
                    Fail(index, step, "timed out after " + std::to_string(step.seconds) + " s: " + why);
                    break;
                }
                co_await NextFrame();
            }
            break;
        }
        case K::Expect:
            if (!step.condition->Holds(why)) Fail(index, step, why);
            break;
        case K::Tap:
        case K::Press:
        case K::Release:
            co_await IE_Touch(step);
            break;
        case K::Drag:
            co_await IE_Drag(step);
            break;
        case K::Back: {
            auto& back = TourHooks::current().backKey;
            if (!back) {
                Fail(index, step, "no input service for the back key");
                break;
            }
            back(true);
            co_await WaitRealSeconds(step.seconds);
            back(false);
            co_await NextFrame();
            break;
        }
        case K::Screenshot: {
            auto& shot = TourHooks::current().screenshot;
            // With no directory the step's name is the whole path. With "shots", a name like
            // "a.png" lands inside that directory, while an absolute name replaces it.
            std::string path = screenshotDir_.empty()
                                   ? step.name
                                   : (std::filesystem::path(screenshotDir_) / step.name).string();
            std::string err;
            if (!shot)
                Fail(index, step, "no renderer for screenshots");
            else if (!shot(path, err))
                Fail(index, step, err);
            co_await NextFrame();
            break;
        }
        case K::Guard:
            Watch(step.guard);
            break;
        case K::Set:
            if (!SetField(step, why)) Fail(index, step, why);
            break;
        case K::Load:
            if (!SceneManager::current || !SceneManager::current->LoadScene(step.name))
                Fail(index, step, "scene \"" + step.name + "\" cannot be loaded");
            co_await NextFrame();
            co_await NextFrame();
            break;
    }
}

// A registered field set as a scene file would set it: a tour's way to frame a picture (a wider
// view, a camera held still), not to play.
bool TourPlayer::SetField(const TourStep& step, std::string& why) {
    SceneObject* o = SceneObject::Find(step.object);
    // The comma fills why first and then returns false. Further down, only the first component of
    // the wanted type is set.
    if (!o) return why = "no active object \"" + step.object + "\"", false;
    for (auto& c : o->components()) {
        if (!c->type() || c->type()->name() != step.type) continue;
        std::string err;
        if (!SetFieldJson(*c, step.field, step.value, &err)) return why = step.object + ": " + err, false;
        return true;
    }
    return why = step.object + " has no " + step.type, false;
}

// Tries the target's forms in order: a screen point is taken as it is and needs no camera, while a
// world point or an object is projected. screen is written only on success.
bool TourPlayer::Locate(const TourTarget& t, Vector2& screen, std::string& why) const {
    auto& hooks = TourHooks::current();
    if (t.screen) return screen = *t.screen, true;
    if (!hooks.worldToScreen) return why = "no camera to place the touch", false;
    std::optional<Vector3> world;
    if (t.world) {
        world = Vector3(*t.world);
    } else {
        SceneObject* o = SceneObject::Find(t.object);
        if (!o) return why = "no active object \"" + t.object + "\"", false;
        // A missing tapPoint hook and a hook that finds no point both end at the object's own
        // position.
        world = hooks.tapPoint ? hooks.tapPoint(*o) : std::optional<Vector3>(o->transform().position());
        if (!world) world = o->transform().position();
    }
    auto s = hooks.worldToScreen(*world);
    if (!s) return why = t.Describe() + " is not in front of a camera", false;
    screen = *s;
    return true;
}

Co TourPlayer::IE_Touch(const TourStep& step) {
    using K = TourStep::Kind;
    auto& hooks = TourHooks::current();
    // The step must be an element of tour_.steps, not a copy: its distance from the first one is
    // its index, so the third step gives 2.
    size_t index = static_cast<size_t>(&step - tour_.steps.data());
    Vector2 at;
    std::string why;
    if (!hooks.touchDown || !hooks.touchUp) {
        Fail(index, step, "no input service for touches");
        co_return;
    }
    if (!Locate(step.target, at, why)) {
        Fail(index, step, why);
        co_return;
    }
    // A Tap passes both tests, a Press skips the up and a Release skips the down, so a finger
    // pressed in one step stays down until a later step lifts it.
    if (step.kind != K::Release) hooks.touchDown(kTourFinger, at);
    // A child's tap lasts a few frames; the touch camera sees press and release on separate frames.
    co_await NextFrame();
    co_await NextFrame();
    if (step.kind != K::Press) hooks.touchUp(kTourFinger, at);
    co_await NextFrame();
}

Co TourPlayer::IE_Drag(const TourStep& step) {
    auto& hooks = TourHooks::current();
    size_t index = static_cast<size_t>(&step - tour_.steps.data());
    Vector2 from, to;
    std::string why;
    if (!hooks.touchDown || !hooks.touchMove || !hooks.touchUp) {
        Fail(index, step, "no input service for touches");
        co_return;
    }
    // Both ends are found before the finger goes down, so a failure here leaves no touch held.
    if (!Locate(step.target, from, why) || !Locate(step.to, to, why)) {
        Fail(index, step, why);
        co_return;
    }
    hooks.touchDown(kTourFinger, from);
    co_await NextFrame();
    double start = Clock::current->unscaledTime;
    for (;;) {
        // The share of the way follows the clock, not the frame count: with seconds at 0.5, being
        // 0.2 s in gives 0.4. A length of zero or less skips the division and jumps to the end at
        // once.
        float k = step.seconds <= 0
                      ? 1.f
                      : static_cast<float>((Clock::current->unscaledTime - start) / step.seconds);
        if (k > 1) k = 1;
        hooks.touchMove(kTourFinger, Vector2::Lerp(from, to, k));
        if (k >= 1) break;
        co_await NextFrame();
    }
    co_await NextFrame();
    hooks.touchUp(kTourFinger, to);
    co_await NextFrame();
}

}  // namespace dino
