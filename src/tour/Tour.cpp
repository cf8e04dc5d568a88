/*
 * Turns a JSON script into a Tour. Load reads the file as text and hands it to Parse, which takes
 * the top-level settings, then the guards, then each step through ReadStep; conditions and guards
 * are built by their own parsers. Reading stops at the first mistake, and the message gains its
 * prefixes on the way up, so it names the file, the step and the key. The tour is built in a local
 * and moved to the caller only at the end, so a malformed script leaves the caller's Tour as it
 * was.
 */
#include "tour/Tour.h"
#include "platform/json/JsonText.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace dino {

using nlohmann::json;

// The object name wins over a screen point, and that over a world point. A screen point (10, 20)
// reads "screen (10.000000, 20.000000)".
std::string TourTarget::Describe() const {
    if (!object.empty()) return object;
    auto p = screen ? *screen : world ? *world : Vector2{};
    return std::string(screen ? "screen" : "world") + " (" + std::to_string(p.x) + ", " +
           std::to_string(p.y) + ")";
}

namespace {

// Takes exactly two numbers; on anything else `out` keeps its old value.
bool Point(const json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

bool ReadTarget(const json& j, TourTarget& t) {
    if (j.is_string()) return t.object = j.get<std::string>(), !t.object.empty();
    if (!j.is_object()) return false;
    Vector2 p;
    // A malformed "screen" is no error yet: the world point is still tried, and the target fails
    // only when neither can be read.
    if (j.contains("screen") && Point(j["screen"], p)) return t.screen = p, true;
    if (j.contains("world") && Point(j["world"], p)) return t.world = p, true;
    return false;
}

// A key that is missing or holds no number gives the fallback without an error: "timeout": "5"
// still means 10 seconds for waitUntil.
float Seconds(const json& s, const char* key, float fallback) {
    auto it = s.find(key);
    return it != s.end() && it->is_number() ? it->get<float>() : fallback;
}

// The first known key in the order tested here decides the kind, so a step with both "wait" and
// "tap" is a wait and its tap is ignored. A new kind's place in this chain therefore matters.
bool ReadStep(const json& s, const std::string& at, TourStep& step, std::string& error) {
    using K = TourStep::Kind;
    // Taken before any check. It is the compact dump, so spacing and key order may differ from the
    // script.
    step.text = s.dump();
    auto target = [&](const char* key, TourTarget& t) {
        if (ReadTarget(s[key], t)) return true;
        error = at + "." + key + ": expected an object name, {\"screen\": [x, y]} or {\"world\": [x, y]}";
        return false;
    };
    auto condition = [&](const char* key) {
        step.condition = TourCondition::Parse(s[key], at + "." + key, error);
        return step.condition != nullptr;
    };
    if (!s.is_object()) return error = at + ": expected a step object", false;
    if (s.contains("wait")) {
        if (!s["wait"].is_number() || s["wait"].get<float>() < 0)
            return error = at + ".wait: expected seconds", false;
        step.kind = K::Wait;
        step.seconds = s["wait"].get<float>();
        return true;
    }
    if (s.contains("waitUntil"))
        return step.kind = K::WaitUntil, step.seconds = Seconds(s, "timeout", 10), condition("waitUntil");
    if (s.contains("expect")) return step.kind = K::Expect, condition("expect");
    if (s.contains("tap")) return step.kind = K::Tap, target("tap", step.target);
    if (s.contains("press")) return step.kind = K::Press, target("press", step.target);
    if (s.contains("release")) return step.kind = K::Release, target("release", step.target);
    // Both lambdas read s[key] on a const json, where a missing key is undefined behaviour, so
    // "to" must be tested before target() asks for it.
    if (s.contains("drag")) {
        step.kind = K::Drag;
        step.seconds = Seconds(s, "seconds", 0.5f);
        if (!s.contains("to")) return error = at + ": a drag needs \"to\"", false;
        return target("drag", step.target) && target("to", step.to);
    }
    if (s.contains("guard")) {
        step.kind = K::Guard;
        step.guard = TourGuard::Parse(s["guard"], at + ".guard", error);
        return step.guard != nullptr;
    }
    if (s.contains("back")) return step.kind = K::Back, step.seconds = Seconds(s, "seconds", 0.1f), true;
    if (s.contains("screenshot") && s["screenshot"].is_string())
        return step.kind = K::Screenshot, step.name = s["screenshot"].get<std::string>(), true;
    if (s.contains("set")) {
        const json& set = s["set"];
        const std::string f = set.is_object() ? set.value("field", "") : "";
        // The first dot splits type from field: "A.b.c" gives type "A" and field "b.c", while "A."
        // and ".b" are refused for an empty half.
        const size_t dot = f.find('.');
        if (!set.is_object() || !set.contains("object") || !set["object"].is_string() ||
            dot == std::string::npos || dot == 0 || dot + 1 == f.size() || !set.contains("value"))
            return error = at + ": a set needs \"field\": \"Type.field\", \"object\" and \"value\"", false;
        step.kind = K::Set;
        step.object = set["object"].get<std::string>();
        step.type = f.substr(0, dot);
        step.field = f.substr(dot + 1);
        // Kept as JSON text, so a string value keeps its quotes and can be told from a number.
        step.value = set["value"].dump();
        return true;
    }
    if (s.contains("load") && s["load"].is_string())
        return step.kind = K::Load, step.name = s["load"].get<std::string>(), true;
    return error = at + ": unknown step " + s.dump(), false;
}

}  // namespace

bool Tour::Parse(const std::string& text, const std::string& file, Tour& out, std::string& error) {
    json j;
    JsonTextError bad;
    if (!ParseJsonText(text, j, bad)) return error = file + ": not a JSON object: " + bad.Located(), false;
    if (!j.is_object()) return error = file + ": not a JSON object", false;
    Tour t;
    t.name = j.value("name", file);
    t.scene = j.value("scene", "");
    t.maxSeconds = Seconds(j, "maxSeconds", 600);
    t.lang = j.value("lang", "");
    t.firstLaunch = j.value("firstLaunch", false);
    if (j.contains("args")) {
        if (!j["args"].is_array()) return error = file + ": \"args\" must be a list of strings", false;
        for (const auto& a : j["args"]) {
            if (!a.is_string()) return error = file + ": \"args\" must be a list of strings", false;
            t.args.push_back(a.get<std::string>());
        }
    }
    if (j.contains("guards")) {
        if (!j["guards"].is_array()) return error = file + ": \"guards\" must be a list of guards", false;
        for (size_t i = 0; i < j["guards"].size(); ++i) {
            std::shared_ptr<TourGuard> g =
                TourGuard::Parse(j["guards"][i], "guards[" + std::to_string(i) + "]", error);
            // The guard parser has already put its path into `error`, so only the file goes in
            // front, as in "tour.json: guards[0].axis: expected ...".
            if (!g) return error = file + ": " + error, false;
            t.guards.push_back(std::move(g));
        }
    }
    if (!j.contains("steps") || !j["steps"].is_array())
        return error = file + ": expected \"steps\": [...]", false;
    for (size_t i = 0; i < j["steps"].size(); ++i) {
        TourStep step;
        if (!ReadStep(j["steps"][i], "steps[" + std::to_string(i) + "]", step, error)) {
            error = file + ": " + error;
            return false;
        }
        t.steps.push_back(std::move(step));
    }
    out = std::move(t);
    return true;
}

bool Tour::Load(const std::string& file, Tour& out, std::string& error) {
    std::ifstream in(file);
    if (!in) return error = file + ": cannot be read", false;
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file, out, error);
}

}  // namespace dino
