/*
 * Keeps the process-wide table of component types and uses it to reach methods and fields by name.
 * Types enter the table through their StaticType functions, often while static objects are being
 * initialised. Lookups by name start at the component's own type and climb the base pointers, so
 * the nearest definition wins. Calls then go through the stored function, while field access
 * combines the stored address function with the field's codec. A component whose type() is null is
 * treated as having no methods or fields.
 */
#include "platform/reflect/Registry.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/json/JsonText.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/reflect/Contexts.h"

namespace dino {

namespace {
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
    // A local static is built on first use, so registrations running during static initialisation
    // in other .cpp files find a working map whatever their order. A plain global could still be
    // unbuilt at that point.
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> t;
    return t;
}
}  // namespace

// Compares addresses, not names, so each type must have a single TypeInfo. A type counts as being
// itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& f : t->fields_)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& m : t->methods_)
            if (m.name == n) return &m;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base_) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    // Walks from the root down and keeps a field only if a lookup by its name would return that
    // same entry. With a and b in the base and b and c in the derived type, the result is a, the
    // derived b, then c.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields_)
            if (FindField(f.name) == &f) out.push_back(&f);
    return out;
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto& t = Types();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second.get();
}

void Registry::Add(TypeInfo* t) {
    auto& types = Types();
    if (types.contains(t->name())) {
        // Two types with one name would make data files ambiguous: a programmer's mistake.
        Log::Error("type registered twice: " + t->name() + " (give one of them another name)");
        delete t;
        return;
    }
    types.emplace(t->name(), std::unique_ptr<TypeInfo>(t));
}

std::vector<const TypeInfo*> Registry::All() {
    std::vector<const TypeInfo*> out;
    // The map is sorted, so the types come out in name order, not in order of registration.
    for (auto& [n, t] : Types()) out.push_back(t.get());
    return out;
}

// ---- roots of the hierarchy -------------------------------------------------------------------

const TypeInfo& Component::StaticType() {
    static const TypeInfo& t = RegisterType<Component>(
        "Component", nullptr, +[](TypeBuilder<Component>&) {});
    return t;
}

const TypeInfo& Script::StaticType() {
    // Asking for the base's type here registers Component first and supplies the pointer that
    // lookups climb.
    static const TypeInfo& t = RegisterType<Script>(
        "Script", &Component::StaticType(), +[](TypeBuilder<Script>&) {});
    return t;
}
// Forces registration at start-up, so that Script can be found by name before any code asks for
// its type.
[[maybe_unused]] static const TypeInfo& dinoRegisteredScript = Script::StaticType();

// ---- methods by name --------------------------------------------------------------------------

bool CallMethod(Component& c, std::string_view method, const MethodArg& arg) {
    const TypeInfo* t = c.type();
    const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
    if (!m) return false;
    // Copied because the conversion below writes into it and the caller's argument is const.
    MethodArg a = arg;
    using K = MethodArg::Kind;
    if (m->arg != a.kind) {
        // The cast drops the fraction, so 2.9 reaches an int method as 2.
        if (m->arg == K::Int && a.kind == K::Float)
            a.i = static_cast<int>(a.f);
        else if (m->arg == K::Float && a.kind == K::Int)
            a.f = static_cast<float>(a.i);
        else if (m->arg == K::None) { /* extra argument ignored, as animation events do */
        } else if (a.kind != K::None) {
            Log::Warning("method " + t->name() + "." + std::string(method) +
                         " takes another kind of argument");
            return false;
        }
    }
    m->call(c, a);
    return true;
}

int SendMessage(SceneObject& obj, std::string_view method, const MethodArg& arg) {
    int n = 0;
    // Works on a copy of the list, because a called method may add or remove components. The
    // handles read null for a component destroyed along the way, which the loop skips.
    std::vector<Ref<Component>> comps(obj.components().begin(), obj.components().end());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        // Only scripts have to be active and enabled; other components are called regardless.
        // Testing just before the call also skips a script that an earlier call has disabled.
        if (auto* s = dynamic_cast<Script*>(c); s && !s->isActiveAndEnabled()) continue;
        if (CallMethod(*c, method, arg)) ++n;
    }
    return n;
}

// ---- required fields ---------------------------------------------------------------------------

std::vector<std::string> UnsetRequiredFields(const Component& c) {
    std::vector<std::string> out;
    const TypeInfo* t = c.type();
    if (!t) return out;
    for (const FieldInfo* f : t->AllFields())
        if (f->required && f->unset && f->unset(c)) out.push_back(f->name);
    return out;
}

// ---- fields by name ---------------------------------------------------------------------------

bool GetFieldJson(Component& c, std::string_view field, std::string& out, std::string* error) {
    const TypeInfo* t = c.type();
    const FieldInfo* f = t ? t->FindField(field) : nullptr;
    if (!f) {
        if (error) *error = "no field '" + std::string(field) + "' on " + c.typeName();
        return false;
    }
    nlohmann::json j;
    // No ids are filled in, so IdOf gives an empty string for every target.
    WriteContext ctx;
    f->codec->Write(f->address(c), j, ctx);
    out = j.dump();
    return true;
}

bool SetFieldJson(Component& c, std::string_view field, std::string_view text, std::string* error) {
    const TypeInfo* t = c.type();
    const FieldInfo* f = t ? t->FindField(field) : nullptr;
    if (!f) {
        if (error) *error = "no field '" + std::string(field) + "' on " + c.typeName();
        return false;
    }
    nlohmann::json j;
    JsonTextError bad;
    if (!ParseJsonText(text, j, bad, JsonComments::Refused)) {
        if (error) *error = "not JSON: " + std::string(text) + " (" + bad.Located() + ")";
        return false;
    }
    // This label stands in for the file name in messages: an error on a camera's depth would begin
    // "<set Camera.depth>: (top): ".
    ReadContext ctx("<set " + c.typeName() + "." + std::string(field) + ">");
    // Both tests are needed to catch a codec that reports an error yet returns true. Only the
    // first error is passed on.
    if (!f->codec->Read(j, f->address(c), ctx) || !ctx.ok()) {
        if (error) *error = ctx.errors().empty() ? "refused" : ctx.errors().front();
        return false;
    }
    return true;
}

}  // namespace dino
