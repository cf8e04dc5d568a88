/*
 * Builds and runs the checks that a tour repeats frame after frame. TourGuard::Parse makes either
 * a limit on an object's movement or a condition that must hold, and may add a "while" condition
 * that says when the guard applies. Check works out whether the guard is on watch and passes that
 * to Frame, which is called in both cases so that a guard with memory can keep it current. The
 * movement limit compares one Check with the one before, so it means "per frame" only if Check
 * runs once a frame.
 */
#include "tour/TourGuard.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/math/Vector2.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace dino {

using nlohmann::json;

namespace {

// Three decimals keep messages short: 0.12345 reads "0.123".
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// The object's world position changes by no more than a step a frame: a view or a figure that
// should glide does not jump.
class MaxStepGuard : public TourGuard {
  public:
    enum class Axis { X, Y, XY };
    MaxStepGuard(std::string path, Axis axis, float perFrame)
        : path_(std::move(path)), axis_(axis), perFrame_(perFrame) {}
    // Forgets the last object, so the next frame only sets a new starting point.
    void Reset() override { last_ = nullptr; }

  protected:
    bool Frame(bool watched, std::string& why) override {
        SceneObject* o = SceneObject::Find(path_);
        if (!o) {
            // When the object comes back, its first frame is a new start, not a jump from where it
            // vanished.
            last_ = nullptr;
            if (!watched) return true;
            return why = "no active object \"" + path_ + "\"", false;
        }
        Vector2 now = o->transform().position().xy(), before = lastAt_;
        // Another object under the same path (the next scene's camera) is not a move.
        bool compare = last_.get() == o;
        // Stored on unwatched frames as well. If x goes from 0 to 5 off watch and to 5.1 on the
        // first watched frame, the move is 0.1, not 5.1.
        last_ = o;
        lastAt_ = now;
        if (!compare || !watched) return true;
        float moved = Along(now - before);
        if (moved <= perFrame_) return true;
        why = path_ + " " + AxisName() + " moved " + Number(moved) + " in one frame (" + Show(before) +
              " -> " + Show(now) + "), more than " + Number(perFrame_);
        return false;
    }

  private:
    float Along(Vector2 d) const {
        // XY measures the straight line: a move of (3, 4) is 5 and breaks a limit of 4.5 that
        // neither axis breaks alone.
        return axis_ == Axis::X ? std::fabs(d.x) : axis_ == Axis::Y ? std::fabs(d.y) : d.Magnitude();
    }
    const char* AxisName() const { return axis_ == Axis::X ? "x" : axis_ == Axis::Y ? "y" : "position"; }
    std::string Show(Vector2 p) const {
        if (axis_ == Axis::X) return Number(p.x);
        if (axis_ == Axis::Y) return Number(p.y);
        return "(" + Number(p.x) + ", " + Number(p.y) + ")";
    }

    std::string path_;
    Axis axis_;
    float perFrame_;
    Ref<SceneObject> last_;  // the object seen on the frame before, if any
    Vector2 lastAt_;
};

// A condition that holds on every frame watched.
class AlwaysGuard : public TourGuard {
  public:
    explicit AlwaysGuard(std::unique_ptr<TourCondition> condition) : condition_(std::move(condition)) {}

  protected:
    // Off watch the condition is not evaluated at all, and `why` stays as it was.
    bool Frame(bool watched, std::string& why) override { return !watched || condition_->Holds(why); }

  private:
    std::unique_ptr<TourCondition> condition_;
};

std::unique_ptr<TourGuard> Fail(std::string& error, const std::string& path, const std::string& what) {
    error = path + ": " + what;
    return nullptr;
}

std::unique_ptr<TourGuard> ParseMaxStep(const json& j, const std::string& path, std::string& error) {
    const json& object = j["maxStep"];
    if (!object.is_string() || object.get<std::string>().empty())
        return Fail(error, path + ".maxStep", "expected an object name or path");
    auto step = j.find("perFrame");
    // Zero is allowed and means the object may not move at all.
    if (step == j.end() || !step->is_number() || step->get<float>() < 0)
        return Fail(error, path, "a maxStep guard needs \"perFrame\": the most it may move in one frame");
    auto axis = MaxStepGuard::Axis::XY;
    if (auto a = j.find("axis"); a != j.end()) {
        std::string name = a->is_string() ? a->get<std::string>() : "";
        if (name == "x")
            axis = MaxStepGuard::Axis::X;
        else if (name == "y")
            axis = MaxStepGuard::Axis::Y;
        else if (name != "xy")
            return Fail(error, path + ".axis", "expected \"x\", \"y\" or \"xy\"");
    }
    return std::make_unique<MaxStepGuard>(object.get<std::string>(), axis, step->get<float>());
}

}  // namespace

// Without a "while" the guard is always on watch. A "while" that does not hold is no failure, so
// its reason is thrown away.
bool TourGuard::Check(std::string& why) {
    std::string unused;
    return Frame(!while_ || while_->Holds(unused), why);
}

std::unique_ptr<TourGuard> TourGuard::Parse(const json& j, const std::string& path, std::string& error) {
    if (!j.is_object()) return Fail(error, path, "expected a guard object");
    std::unique_ptr<TourGuard> guard;
    if (j.contains("maxStep")) {
        guard = ParseMaxStep(j, path, error);
    } else if (j.contains("always")) {
        auto c = TourCondition::Parse(j["always"], path + ".always", error);
        if (c) guard = std::make_unique<AlwaysGuard>(std::move(c));
    } else {
        return Fail(error, path, "unknown guard " + j.dump() + " (expected \"maxStep\" or \"always\")");
    }
    // The parser that failed has already filled in `error`.
    if (!guard) return nullptr;
    if (j.contains("while")) {
        guard->while_ = TourCondition::Parse(j["while"], path + ".while", error);
        if (!guard->while_) return nullptr;
    }
    auto name = j.find("name");
    if (name != j.end() && !name->is_string()) return Fail(error, path + ".name", "expected a string");
    // An unnamed guard goes by its own JSON text.
    guard->name_ = name != j.end() ? name->get<std::string>() : j.dump();
    return guard;
}

}  // namespace dino
