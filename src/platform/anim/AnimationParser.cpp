// The JSON formats of animation clips and animator controllers. Comments (// and /* */) are
// allowed, trailing commas are not. Unknown keys are errors, so a typo never goes unnoticed.
//
// Clip, "<resource path>.anim.json":
//   {
//     "length": 1.2,                     // seconds, required
//     "loop": true,                      // optional, default false
//     "curves": [                        // optional
//       { "path": "Body/Head",           // optional: "" (the default) is the animator's own object
//         "property": "localPosition.y",
//         "interpolation": "smooth",     // optional: "step", "linear" (the default) or "smooth"
//         "keys": [[0, 0], [0.6, 0.25], [1.2, 0]] },
//       { "property": "SpriteRenderer.sprite",
//         "keys": [[0, "Textures/dino/walk_0"], [0.1, "Textures/dino/walk_1"]] },
//       { "property": "SpriteRenderer.color.a", "keys": [[0, 1], [0.5, 0.2, "step"], [0.8, 1]] }
//     ],
//     "events": [                        // optional
//       { "time": 0.3, "method": "Land" },
//       { "time": 0.8, "method": "TryingToPull", "int": 2 }  // or "float": 0.5, or "string": "jump"
//     ]
//   }
//   A key is [time, value] or [time, value, interpolation towards the next key]. Key times increase
//   and lie within 0..length, as do event times. Values: a number for local positions (world
//   units), the Euler z angle (degrees), scales, float and int fields and colour channels; true or
//   false for "active", "<Type>.enabled" and bool fields; [r, g, b] or [r, g, b, a] in 0..1, or
//   "#RRGGBB[AA]", for a whole colour; a resource path (or null) for an asset field. On/off and
//   asset curves always step. The property names are listed in CurveProperty.h.
//
// Controller, "<resource path>.controller.json":
//   {
//     "default": "Idle",                          // optional: without it nothing plays until asked
//     "states": {
//       "Idle": { "clip": "Animations/dino/idle" },
//       "Jump": { "clip": "Animations/dino/jump", // the clip's resource path, required
//                 "speed": 1.5,                   // optional, default 1, not negative
//                 "loop": false,                  // optional: overrides the clip's own flag
//                 "next": "Idle" }                // optional: follows when a non-looping clip ends
//     }
//   }
#include "platform/anim/AnimationParser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/AssetResolver.h"
#include "platform/json/JsonText.h"
#include "platform/object/Component.h"
#include "platform/reflect/Contexts.h"
#include "platform/reflect/FieldTypes.h"
#include "platform/reflect/Registry.h"

namespace dino {

using nlohmann::json;

namespace {

constexpr const char* kClipExtension = ".anim.json";
constexpr const char* kControllerExtension = ".controller.json";

// Runs fn with key on the context's path, so errors reported inside name that place. A return
// inside fn leaves only the lambda, so the Pop still runs and the path stays balanced.
template <class Fn>
void At(ReadContext& ctx, std::string_view key, Fn&& fn) {
    ctx.Push(key);
    fn();
    ctx.Pop();
}

template <class Fn>
void AtIndex(ReadContext& ctx, size_t i, Fn&& fn) {
    ctx.PushIndex(i);
    fn();
    ctx.Pop();
}

bool ParseJson(std::string_view text, ReadContext& ctx, json& out) {
    JsonTextError bad;
    if (ParseJsonText(text, out, bad)) return true;
    ctx.Error("not valid JSON: " + bad.Located());
    return false;
}

// Reports each key of j that is not in known, at that key's own path, and goes on, so several
// typos show up in one run. The message lists the known keys, for a clip "length, loop, curves,
// events".
void CheckKeys(const json& j, std::initializer_list<std::string_view> known, std::string_view what,
               ReadContext& ctx) {
    for (auto& [k, v] : j.items()) {
        if (std::find(known.begin(), known.end(), k) != known.end()) continue;
        std::string list;
        for (auto n : known) list += (list.empty() ? "" : ", ") + std::string(n);
        At(ctx, k, [&] { ctx.Error("unknown key of " + std::string(what) + " (known: " + list + ")"); });
    }
}

// A number within lo..hi, read into `out`; false after reporting.
bool ReadNumber(const json& j, float lo, float hi, float& out, ReadContext& ctx, std::string_view what) {
    if (!j.is_number()) return ctx.Error("expected " + std::string(what)), false;
    float v = j.get<float>();
    // Both bounds are inclusive, and out is written only on success, so a caller's default
    // survives a bad value.
    if (!std::isfinite(v) || v < lo || v > hi) return ctx.Error("expected " + std::string(what)), false;
    out = v;
    return true;
}

bool ReadInterpolation(const json& j, const CurveProperty& p, Interpolation& out, ReadContext& ctx) {
    static const std::map<std::string, Interpolation, std::less<>> kNames = {
        {"step", Interpolation::Step}, {"linear", Interpolation::Linear}, {"smooth", Interpolation::Smooth}};
    // The type is checked first because get<std::string> throws on other JSON types; a non-string
    // ends up in the same error as an unknown name.
    auto it = j.is_string() ? kNames.find(j.get<std::string>()) : kNames.end();
    if (it == kNames.end()) return ctx.Error("expected \"step\", \"linear\" or \"smooth\""), false;
    // Discrete values have nothing in between: halfway from asset index 0 to 2, a linear blend
    // would give 1, an unrelated asset. An explicit "linear" is therefore an error rather than
    // being ignored.
    if (p.discrete() && it->second != Interpolation::Step)
        return ctx.Error("an on/off or asset property only steps from key to key"), false;
    out = it->second;
    return true;
}

// Shared by both formats: Parse hands it to the context as the asset loading hook, and
// ControllerReader calls it directly for a state's clip.
std::shared_ptr<Asset> ResolveAsset(std::string_view type, std::string_view path, std::string& error) {
    return AssetResolver::Resolve(type, path, error);
}

// ---- clips ------------------------------------------------------------------------------------

class ClipReader {
  public:
    ClipReader(ReadContext& ctx, AnimationClip& clip) : ctx_(ctx), clip_(clip) {}

    // The length is read before curves and events wherever it stands in the file, because Time
    // checks their times against it. An error in one curve or event does not stop the others from
    // being read, so one run can report several.
    void Read(const json& j) {
        if (!j.is_object())
            return ctx_.Error(
                "expected a clip: { \"length\": seconds, \"curves\": [...], \"events\": [...] }");
        CheckKeys(j, {"length", "loop", "curves", "events"}, "a clip", ctx_);
        if (auto it = j.find("length"); it == j.end())
            ctx_.Error("missing \"length\" (the clip's duration in seconds)");
        else
            At(ctx_, "length", [&] {
                lengthOk_ = ReadNumber(*it, 0, 1e6f, clip_.length, ctx_, "a duration in seconds, 0 or more");
            });
        if (auto it = j.find("loop"); it != j.end())
            At(ctx_, "loop", [&] { CodecOf<bool>().Read(*it, &clip_.loop, ctx_); });
        List(j, "curves", "an array of curves", [&](const json& c) { Curve(c); });
        List(j, "events", "an array of events", [&](const json& e) { Event(e); });
        // Events may be written in any order. The sort must be stable to keep file order for equal
        // times: A at 0.8, B at 0.3 and C at 0.8 become B, A, C.
        std::stable_sort(clip_.events.begin(), clip_.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

  private:
    // A missing key counts as an empty list; a value that is not an array is an error at the key.
    // Each element is read with its own index on the path, so its errors can be told apart.
    template <class Fn>
    void List(const json& j, const char* key, const char* expected, Fn&& fn) {
        auto it = j.find(key);
        if (it == j.end()) return;
        At(ctx_, key, [&] {
            if (!it->is_array()) return ctx_.Error(std::string("expected ") + expected);
            for (size_t i = 0; i < it->size(); ++i) AtIndex(ctx_, i, [&] { fn((*it)[i]); });
        });
    }

    // A time within the clip; out of range only reported once the length itself is known.
    bool Time(const json& j, float& out) {
        // Without a valid length, clip_.length is still its default 0, and checking against it
        // would reject every time above 0 on top of the real error.
        if (!lengthOk_) return ReadNumber(j, 0, 1e6f, out, ctx_, "a time in seconds");
        return ReadNumber(j, 0, clip_.length, out, ctx_,
                          "a time in seconds within the clip's length (0.." + Text(clip_.length) + ")");
    }

    // %g drops trailing zeros, so 1.2 prints as 1.2 where std::to_string would give 1.200000.
    static std::string Text(float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        return buf;
    }

    // The order of steps matters: the property decides the default interpolation, which
    // interpolations are allowed and how key values are read, so it is parsed before them, and a
    // bad property ends the curve. A bad path or interpolation is reported and reading goes on to
    // the keys.
    void Curve(const json& j) {
        if (!j.is_object())
            return ctx_.Error("expected a curve: { \"property\": ..., \"keys\": [[time, value], ...] }");
        CheckKeys(j, {"path", "property", "interpolation", "keys"}, "a curve", ctx_);
        AnimationCurve c;
        if (auto it = j.find("path"); it != j.end()) {
            At(ctx_, "path", [&] {
                if (it->is_string())
                    c.path = it->get<std::string>();
                else
                    ctx_.Error(
                        "expected a child path such as \"Body/Head\" (\"\" for the animator's own object)");
            });
        }
        if (!Property(j, c)) return;
        Interpolation interp = c.property.discrete() ? Interpolation::Step : Interpolation::Linear;
        if (auto it = j.find("interpolation"); it != j.end())
            At(ctx_, "interpolation", [&] { ReadInterpolation(*it, c.property, interp, ctx_); });
        auto keys = j.find("keys");
        if (keys == j.end() || !keys->is_array() || keys->empty()) {
            auto complain = [&] { ctx_.Error("expected at least one key: [[time, value], ...]"); };
            return keys == j.end() ? complain() : At(ctx_, "keys", complain);
        }
        // The indices point into one curve's own asset values, so an entry left from the curve
        // before would name a wrong or missing value in this one.
        assetIndex_.clear();
        At(ctx_, "keys", [&] {
            for (size_t i = 0; i < keys->size(); ++i) AtIndex(ctx_, i, [&] { Key((*keys)[i], c, interp); });
        });
        clip_.curves.push_back(std::move(c));
    }

    // Fills propertyName and property. The result comes back through ok because a return in the
    // lambda only leaves the lambda; ok stays false when the value is not a string.
    bool Property(const json& j, AnimationCurve& c) {
        auto it = j.find("property");
        if (it == j.end()) return ctx_.Error("missing \"property\" (such as \"localPosition.x\")"), false;
        bool ok = false;
        At(ctx_, "property", [&] {
            std::string err;
            if (!it->is_string())
                return ctx_.Error("expected a property name such as \"SpriteRenderer.color.a\"");
            c.propertyName = it->get<std::string>();
            if (!(ok = CurveProperty::Parse(c.propertyName, c.property, err))) ctx_.Error(err);
        });
        return ok;
    }

    void Key(const json& j, AnimationCurve& c, Interpolation interp) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3)
            return ctx_.Error(
                "expected a key: [time, value] or [time, value, \"step\" | \"linear\" | \"smooth\"]");
        Keyframe k;
        k.interpolation = interp;
        bool ok = true;
        AtIndex(ctx_, 0, [&] {
            ok = Time(j[0], k.time);
            // Strictly increasing times keep the divisor b.time - a.time in AnimationCurve::Sample
            // above zero and the keys sorted for the binary search in KeyIndexAt. The comparison
            // is with the last key accepted: after 0 and 0.6, a key at 0.6 or 0.5 is refused.
            if (ok && !c.keys.empty() && k.time <= c.keys.back().time)
                ok = false, ctx_.Error("key times must increase (the previous key is at " +
                                       Text(c.keys.back().time) + ")");
        });
        // Value stands before ok so that it runs even after a bad time, and both mistakes are
        // reported.
        AtIndex(ctx_, 1, [&] { ok = Value(j[1], c, k) && ok; });
        if (j.size() == 3)
            AtIndex(ctx_, 2, [&] { ok = ReadInterpolation(j[2], c.property, k.interpolation, ctx_) && ok; });
        if (ok) c.keys.push_back(k);
    }

    // Stores the JSON value in the keyframe's four floats in the form the property's kind calls
    // for; kinds with a single number use value[0] and leave the rest 0.
    bool Value(const json& j, AnimationCurve& c, Keyframe& k) {
        switch (c.property.kind) {
            case PropertyKind::Active:
            case PropertyKind::Enabled:
            case PropertyKind::Bool: {
                bool b = false;
                if (!CodecOf<bool>().Read(j, &b, ctx_)) return false;
                k.value[0] = b ? 1.f : 0.f;
                return true;
            }
            case PropertyKind::Int: {
                int i = 0;
                if (!CodecOf<int>().Read(j, &i, ctx_)) return false;
                k.value[0] = static_cast<float>(i);
                return true;
            }
            case PropertyKind::Color: {
                Color col;
                if (!CodecOf<Color>().Read(j, &col, ctx_)) return false;
                k.value = {col.r, col.g, col.b, col.a};
                return true;
            }
            case PropertyKind::Asset:
                return AssetValue(j, c, k);
            default:
                return CodecOf<float>().Read(j, &k.value[0], ctx_);
        }
    }

    // The asset is resolved here, once; equal paths of one curve share one value.
    bool AssetValue(const json& j, AnimationCurve& c, Keyframe& k) {
        const CurveProperty& p = c.property;
        // The JSON text is the cache key, so null and the string "null" stay apart: the latter's
        // text includes its quotes. Keys with walk_0, walk_1 and walk_0 get the indices 0, 1 and 0
        // and need only two holders.
        std::string text = j.dump();
        if (auto it = assetIndex_.find(text); it != assetIndex_.end()) {
            k.value[0] = static_cast<float>(it->second);
            return true;
        }
        if (!p.component->canCreate()) {
            ctx_.Error(p.component->name() + " cannot be created, so " + c.propertyName + " cannot be keyed");
            return false;
        }
        // The field's own codec needs a real component to write into, so a detached one is made to
        // own the value. If the read fails, the holder is freed and nothing is cached, so the same
        // bad path is read again at its next key.
        std::unique_ptr<Component> holder = p.component->Create();
        if (!p.field->codec->Read(j, p.field->address(*holder), ctx_)) return false;
        size_t index = c.AddAssetValue(std::move(holder));
        assetIndex_.emplace(std::move(text), index);
        k.value[0] = static_cast<float>(index);
        return true;
    }

    // Goes through all parts before deciding, so one event can report a bad time, a missing method
    // and a bad argument together. It joins the clip only if all of them are good.
    void Event(const json& j) {
        if (!j.is_object())
            return ctx_.Error("expected an event: { \"time\": seconds, \"method\": \"Name\" }");
        CheckKeys(j, {"time", "method", "int", "float", "string"}, "an event", ctx_);
        AnimationEvent e;
        bool ok = true;
        if (auto it = j.find("time"); it == j.end())
            ok = false, ctx_.Error("missing \"time\" (seconds)");
        else
            At(ctx_, "time", [&] { ok = Time(*it, e.time); });
        auto m = j.find("method");
        if (m == j.end())
            ok = false, ctx_.Error("missing \"method\" (the name of the method to call)");
        else
            At(ctx_, "method", [&] {
                if (m->is_string() && !m->get<std::string>().empty())
                    e.method = m->get<std::string>();
                else
                    ok = false, ctx_.Error("expected the name of a method");
            });
        ok = Argument(j, e.arg) && ok;
        if (ok) clip_.events.push_back(std::move(e));
    }

    bool Argument(const json& j, MethodArg& arg) {
        // contains yields a bool, so the sum is the number of argument keys present; 0 is fine and
        // leaves arg as it was.
        int given = static_cast<int>(j.contains("int")) + j.contains("float") + j.contains("string");
        if (given > 1)
            return ctx_.Error("an event takes at most one argument: \"int\", \"float\" or \"string\""), false;
        bool ok = true;
        // The field pointer's type selects the codec, so one lambda serves the three kinds. It may
        // assign ok outright because the check above lets at most one key through.
        auto read = [&](const char* key, MethodArg::Kind kind, auto* field) {
            auto it = j.find(key);
            if (it == j.end()) return;
            arg.kind = kind;
            At(ctx_, key,
               [&] { ok = CodecOf<std::remove_pointer_t<decltype(field)>>().Read(*it, field, ctx_); });
        };
        read("int", MethodArg::Kind::Int, &arg.i);
        read("float", MethodArg::Kind::Float, &arg.f);
        read("string", MethodArg::Kind::String, &arg.s);
        return ok;
    }

    ReadContext& ctx_;
    AnimationClip& clip_;
    bool lengthOk_ = false;
    std::map<std::string, size_t> assetIndex_;  // a key's JSON text -> its asset value
};

// ---- controllers ------------------------------------------------------------------------------

class ControllerReader {
  public:
    ControllerReader(ReadContext& ctx, AnimatorController& c) : ctx_(ctx), c_(c) {}

    // Works in a fixed order: add the states, check each "next", then set the default. Names can
    // only be looked up once the states exist, so without any states it stops early.
    void Read(const json& j) {
        if (!j.is_object())
            return ctx_.Error("expected a controller: { \"default\": ..., \"states\": { ... } }");
        CheckKeys(j, {"default", "states"}, "a controller", ctx_);
        auto states = j.find("states");
        if (states == j.end() || !states->is_object() || states->empty()) {
            auto complain = [&] {
                ctx_.Error("expected at least one state: { \"Idle\": { \"clip\": \"Animations/...\" } }");
            };
            return states == j.end() ? complain() : At(ctx_, "states", complain);
        }
        At(ctx_, "states", [&] {
            // Bindings captured by name: clang 14 cannot capture structured bindings.
            for (auto& [name, s] : states->items())
                At(ctx_, name, [&, &name = name, &s = s] { State(name, s); });
            // A second pass, because a state may name one added after it: Idle with "next": "Jump"
            // would fail if it were checked while only Idle exists.
            for (auto& [name, s] : states->items()) At(ctx_, name, [&, &s = s] { CheckNext(s); });
        });
        if (auto it = j.find("default"); it != j.end())
            At(ctx_, "default", [&] {
                if (!it->is_string()) return ctx_.Error("expected the name of a state");
                // The name is set first and then looked up; a null defaultState() means that no
                // state has it, and defaultStateName() still gives it for the message.
                c_.setDefaultState(it->get<std::string>());
                if (!c_.defaultState()) NoSuchState(c_.defaultStateName());
            });
    }

  private:
    void State(const std::string& name, const json& j) {
        if (!j.is_object())
            return ctx_.Error("expected a state: { \"clip\": ..., \"speed\", \"loop\", \"next\" }");
        CheckKeys(j, {"clip", "speed", "loop", "next"}, "a state", ctx_);
        // Added before its fields are read, so a state with a bad clip or speed still exists by
        // name and does not cause a second error in the states that lead to it.
        AnimatorState& s = c_.AddState(name, nullptr);
        if (auto it = j.find("clip"); it == j.end())
            ctx_.Error("missing \"clip\" (the resource path of an animation clip)");
        else
            At(ctx_, "clip", [&] { s.clip = Clip(*it); });
        if (auto it = j.find("speed"); it != j.end())
            At(ctx_, "speed", [&] { ReadNumber(*it, 0, 1e6f, s.speed, ctx_, "a speed factor, 0 or more"); });
        if (auto it = j.find("loop"); it != j.end())
            At(ctx_, "loop", [&] {
                bool b = false;
                // s.loop is assigned only when the key is present and valid; otherwise it stays as
                // AddState left it, and the clip's own flag is not overridden.
                if (CodecOf<bool>().Read(*it, &b, ctx_)) s.loop = b;
            });
        if (auto it = j.find("next"); it != j.end())
            At(ctx_, "next", [&] {
                if (it->is_string() && !it->get<std::string>().empty())
                    s.next = it->get<std::string>();
                else
                    ctx_.Error("expected the name of a state");
            });
    }

    std::shared_ptr<AnimationClip> Clip(const json& j) {
        if (!j.is_string() || j.get<std::string>().empty())
            return ctx_.Error("expected the resource path of an animation clip"), nullptr;
        std::string path = j.get<std::string>(), err;
        auto clip =
            std::dynamic_pointer_cast<AnimationClip>(ResolveAsset(AnimationClip::kAssetType, path, err));
        // A failed lookup and an asset of another type both end as null here, so one check covers
        // both; err adds the reason when the resolver gave one.
        if (!clip) ctx_.Error("missing AnimationClip \"" + path + "\"" + (err.empty() ? "" : ": " + err));
        return clip;
    }

    void CheckNext(const json& j) {
        auto it = j.is_object() ? j.find("next") : j.end();
        // A missing "next" is fine, and State has already reported a malformed one, so this
        // returns silently instead of repeating the error.
        if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) return;
        At(ctx_, "next", [&] {
            if (!c_.Find(it->get<std::string>())) NoSuchState(it->get<std::string>());
        });
    }

    void NoSuchState(const std::string& name) {
        ctx_.Error("no state \"" + name + "\" in this controller (states: " + c_.StateNames() + ")");
    }

    ReadContext& ctx_;
    AnimatorController& c_;
};

std::shared_ptr<Asset> DecodeClip(std::string_view path, const std::vector<uint8_t>& bytes,
                                  std::string& error) {
    std::vector<std::string> errors;
    // A view of the bytes without a copy; that is enough because bytes outlives the parse.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto clip = AnimationParser::ParseClip(text, std::string(path) + kClipExtension, errors);
    if (!clip) error = AnimationParser::Summary(errors);
    return clip;
}

std::shared_ptr<Asset> DecodeController(std::string_view path, const std::vector<uint8_t>& bytes,
                                        std::string& error) {
    std::vector<std::string> errors;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto controller =
        AnimationParser::ParseController(text, std::string(path) + kControllerExtension, errors);
    if (!controller) error = AnimationParser::Summary(errors);
    return controller;
}

// The loaders are registered as a side effect of initialising this constant, with no explicit
// call; nothing reads the value itself. AssetLoaders::Register must therefore work during static
// initialisation.
[[maybe_unused]] const bool kRegistered = [] {
    AssetLoaders::Register({AnimationClip::kAssetType, {kClipExtension}, DecodeClip});
    AssetLoaders::Register({AnimatorController::kAssetType, {kControllerExtension}, DecodeController});
    return true;
}();

// The frame both formats share: Reader needs a constructor taking (ReadContext&, T&) and a
// Read(const json&) that fills the asset in place. The asset is returned only if the context is
// still ok at the end, so callers get null instead of a half-read one.
template <class T, class Reader>
std::shared_ptr<T> Parse(std::string_view text, const std::string& file, std::vector<std::string>& errors) {
    ReadContext ctx(file);
    ctx.loadAsset = ResolveAsset;
    auto asset = std::make_shared<T>();
    json j;
    if (ParseJson(text, ctx, j)) Reader(ctx, *asset).Read(j);
    errors = ctx.errors();
    return ctx.ok() ? asset : nullptr;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationParser::ParseClip(std::string_view text, const std::string& file,
                                                          std::vector<std::string>& errors) {
    return Parse<AnimationClip, ClipReader>(text, file, errors);
}

std::shared_ptr<AnimatorController> AnimationParser::ParseController(std::string_view text,
                                                                     const std::string& file,
                                                                     std::vector<std::string>& errors) {
    return Parse<AnimatorController, ControllerReader>(text, file, errors);
}

std::string AnimationParser::Summary(const std::vector<std::string>& errors) {
    constexpr size_t kShown = 5;
    std::string out;
    // With 7 errors this gives five of them and then "(2 more errors)"; with 5 or fewer, just the
    // errors, separated by line breaks. An empty list gives an empty string.
    for (size_t i = 0; i < errors.size() && i < kShown; ++i) out += (i ? "\n" : "") + errors[i];
    if (errors.size() > kShown) out += "\n(" + std::to_string(errors.size() - kShown) + " more errors)";
    return out;
}

}  // namespace dino
