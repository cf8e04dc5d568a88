/*
 * Checks animation names against the loaded content in two passes that report through the context.
 * The first takes each state name found in the source, gathers the controllers it could refer to
 * and accepts the name if one of them has it. The second goes from each object's animators through
 * their controllers' states to the clips, and compares the clips' events with the methods of the
 * object's components. Both work with controller records that belong to the index, so the sets
 * built here hold plain pointers and must not outlive it.
 */
#include "validator/AnimationCheck.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/object/SceneObject.h"
#include "validator/CallShapes.h"

namespace dino::validate {

namespace {

// Ordering by path instead of by address keeps the controllers listed in a finding in the same
// order from run to run.
struct ByPath {
    bool operator()(const ControllerInfo* a, const ControllerInfo* b) const { return a->path < b->path; }
};
using Controllers = std::set<const ControllerInfo*, ByPath>;

// Adds the controllers of the object's own animators, and with `descend` those of everything below
// it. An animator whose controller has no record in the index adds nothing.
void AddAnimators(const ContentIndex& index, const SceneObject& o, bool descend, Controllers& out) {
    for (const Animator* a : o.GetComponents<Animator>())
        if (const ControllerInfo* c = index.Controller(a->runtimeAnimatorController.get())) out.insert(c);
    if (descend)
        for (const auto& ch : o.children()) AddAnimators(index, *ch, true, out);
}

void AddFile(const ContentIndex& index, const DataFileInfo& f, Controllers& out) {
    // The file's object list already contains the descendants, so descending here would only visit
    // them again.
    for (const ObjectInfo& o : f.objects) AddAnimators(index, *o.object, false, out);
}

// True when a component in the file has exactly this registered type name; components without a
// type are passed over.
bool Places(const DataFileInfo& f, const std::string& className) {
    for (const ObjectInfo& o : f.objects)
        for (const auto& c : o.object->components())
            if (c->type() && c->type()->name() == className) return true;
    return false;
}

Controllers Dinosaur(const ContentIndex& index) {
    Controllers out;
    // Descends from the tagged object, because the animator may sit on a child that does not carry
    // the tag itself.
    for (const DataFileInfo& f : index.files())
        for (const ObjectInfo& o : f.objects)
            if (o.object->CompareTag("Player")) AddAnimators(index, *o.object, true, out);
    return out;
}

Controllers ScriptWorld(const CheckContext& ctx, const NameUse& u) {
    Controllers out;
    for (const DataFileInfo& f : ctx.index.files())
        if (Places(f, u.className)) AddFile(ctx.index, f, out);
    // Template names used anywhere in the same source file widen the set. A name without a
    // template file is skipped here.
    for (const NameUse& other : ctx.uses)
        if (other.kind == NameKind::Template && other.file == u.file)
            if (const DataFileInfo* t = ctx.index.TemplateFile("Prefabs/" + other.name))
                AddFile(ctx.index, *t, out);
    return out;
}

Controllers Everything(const ContentIndex& index) {
    Controllers out;
    for (const auto& [path, c] : index.controllers()) out.insert(&c);
    return out;
}

std::string Describe(const Controllers& cs) {
    std::string s;
    size_t n = 0;
    for (const ControllerInfo* c : cs) {
        // Reached only when there is a fourth controller: five controllers give three paths and
        // "and 2 more".
        if (n++ == 3) return s + " and " + std::to_string(cs.size() - 3) + " more";
        s += (s.empty() ? "" : ", ") + c->path;
    }
    return s.empty() ? "no controller" : s;
}

// Picks the candidate controllers from the most precise source that applies, then looks for the
// state among them. `whose` is the wording of that source for the finding.
void State(CheckContext& ctx, const NameUse& u) {
    Controllers cs;
    std::string whose;
    if (!u.withinTemplate.empty()) {
        const DataFileInfo* t = ctx.index.TemplateFile("Prefabs/" + u.withinTemplate);
        if (!t) return;  // the template itself is missing, and reported as such
        AddFile(ctx.index, *t, cs);
        // The template is known here, so having no controller is itself the finding, and the
        // fallback to every controller further down is not used.
        if (cs.empty())
            return ctx.Add(NameKind::AnimationState, u.name, u.where(),
                           "the template \"" + u.withinTemplate + "\" has no animator with a controller");
        whose = "the template \"" + u.withinTemplate + "\"";
    } else if (std::regex_search(u.receiver, CallShapes::DinosaurReceiver())) {
        cs = Dinosaur(ctx.index);
        whose = "the dinosaur";
    } else {
        cs = ScriptWorld(ctx, u);
        whose = "the data that places " + u.className;
    }
    // Reached with an empty set only from the dinosaur and script branches. If the index has no
    // controllers either, the set stays empty and the name is still reported, with "no
    // controller".
    if (cs.empty()) cs = Everything(ctx.index), whose = "any controller";
    // One match is enough: a state found in one candidate passes even if the other candidates lack
    // it.
    for (const ControllerInfo* c : cs)
        if (std::find(c->states.begin(), c->states.end(), u.name) != c->states.end()) return;
    ctx.Add(NameKind::AnimationState, u.name, u.where(),
            "no such state in " + whose + " (" + Describe(cs) + ")");
}

const char* ArgName(MethodArg::Kind k) {
    switch (k) {
        case MethodArg::Kind::Int:
            return "an int";
        case MethodArg::Kind::Float:
            return "a float";
        case MethodArg::Kind::String:
            return "a string";
        default:
            return "no argument";
    }
}

// As the engine calls them: numbers convert, a method without an argument ignores one, and a
// missing argument is the default; only a string against a number (or back) is refused.
bool ArgumentFits(MethodArg::Kind method, MethodArg::Kind event) {
    using K = MethodArg::Kind;
    if (method == event || method == K::None || event == K::None) return true;
    // Only int and float remain as a differing pair that fits; a string against either one fails.
    return method != K::String && event != K::String;
}

// The first method of that name registered on the object's components; null when none.
const MethodInfo* Receiver(const SceneObject& o, const std::string& method) {
    for (const auto& c : o.components())
        if (c->type())
            if (const MethodInfo* m = c->type()->FindMethod(method)) return m;
    return nullptr;
}

// Lists the component types for the finding, so the reader can see what the animated object does
// have.
std::string ComponentNames(const SceneObject& o) {
    std::string s;
    for (const auto& c : o.components())
        if (c->type()) s += (s.empty() ? "" : ", ") + c->type()->name();
    return s.empty() ? "none" : s;
}

void Events(CheckContext& ctx) {
    // Several states or animators can lead to the same clip, so an event is handled once per
    // object, and its finding names the first state that led there. Another object playing the
    // same clip is checked again, since its components may differ.
    std::set<std::tuple<const SceneObject*, std::string, size_t>> done;
    for (const DataFileInfo& f : ctx.index.files())
        for (const ObjectInfo& o : f.objects)
            for (const Animator* a : o.object->GetComponents<Animator>()) {
                const ControllerInfo* c = ctx.index.Controller(a->runtimeAnimatorController.get());
                if (!c) continue;
                for (const std::string& stateName : c->states) {
                    const AnimatorState* s = c->controller->Find(stateName);
                    // A state that is not found, one without a clip and a clip that has no record
                    // all end as null and are skipped.
                    const ClipInfo* clip = s && s->clip ? ctx.index.Clip(s->clip->path()) : nullptr;
                    if (!clip) continue;
                    for (const ClipEvent& e : clip->events) {
                        if (!done.insert({o.object, clip->path, e.index}).second) continue;
                        // The event's index is its position in the file's array, so the location
                        // still fits when malformed entries before it were left out.
                        std::string where =
                            clip->path + ".anim.json: events[" + std::to_string(e.index) + "].method";
                        std::string played =
                            " (state " + stateName + " of " + c->path + ", played by " + f.Where(o) + ")";
                        const MethodInfo* m = Receiver(*o.object, e.method);
                        if (!m)
                            ctx.Add(NameKind::EventReceiver, e.method, where,
                                    "no component of the animated object registers this method (it has " +
                                        ComponentNames(*o.object) + ")" + played);
                        else if (!ArgumentFits(m->arg, e.arg))
                            ctx.Add(NameKind::EventReceiver, e.method, where,
                                    std::string("the method takes ") + ArgName(m->arg) +
                                        ", the event gives " + ArgName(e.arg) + played);
                    }
                }
            }
}

}  // namespace

// Findings come in a fixed order: states first, in the order of the uses, then events in the order
// of the index's files.
void AnimationCheck::Run(CheckContext& ctx) {
    for (const NameUse& u : ctx.uses)
        if (u.kind == NameKind::AnimationState) State(ctx, u);
    Events(ctx);
}

}  // namespace dino::validate
