/*
 * Turns JSON text into detached object trees and back, with the reflected types deciding which
 * component fields exist and which codec handles each. Reading goes from Parse to a Reader, which
 * walks the JSON recursively while one ReadContext tracks the path, collects errors and records
 * ids. An error does not stop that walk, so one pass can report several problems, and the caller's
 * output is assigned only when none were collected. References are resolved after the whole tree
 * is built, because a field may name an object that comes later. Writing likewise hands out ids to
 * the whole tree before it emits the first field.
 */
#include "platform/scene/DataFile.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/assets/AssetResolver.h"
#include "platform/json/JsonText.h"
#include "platform/object/Layers.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Contexts.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Template.h"

namespace dino {

using nlohmann::json;

namespace {

// A key outside these sets is reported as an error, so a misspelt key fails the file instead of
// being ignored. A new key read by Object or Header must be added here and to the template set
// below.
const std::set<std::string, std::less<>> kObjectKeys = {
    "id", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
const std::set<std::string, std::less<>> kTemplateUseKeys = {
    "template", "id",    "name",       "tag",      "layer",     "active", "position",
    "rotation", "scale", "components", "children", "overrides", "set"};
// What "set" may change on an object inside a copy besides its components' fields.
const std::set<std::string, std::less<>> kInnerHeaderKeys = {"name",     "tag",      "layer", "active",
                                                             "position", "rotation", "scale"};

// MakeContext installs this as the context's loadAsset, through which FromTemplate finds templates
// by path.
std::shared_ptr<Asset> LoadFromResources(std::string_view type, std::string_view path, std::string& error) {
    return AssetResolver::Resolve(type, path, error);
}

// Runs `fn` with the context's path extended by `key`.
template <class Fn>
void At(ReadContext& ctx, std::string_view key, Fn&& fn) {
    // An early return inside fn leaves only the lambda, so Pop still runs and the path stays
    // balanced for the errors that follow.
    ctx.Push(key);
    fn();
    ctx.Pop();
}

// Builds SceneObject trees against one shared ReadContext. The methods report a problem and carry
// on where they can, so a returned object does not prove the JSON was valid: the caller has to
// check the context as well.
class Reader {
  public:
    explicit Reader(ReadContext& ctx) : ctx_(ctx) {}

    std::unique_ptr<SceneObject> Object(const json& j) {
        if (!j.is_object()) {
            ctx_.Error("expected an object ({ \"name\": ..., \"components\": [...] })");
            return nullptr;
        }
        bool fromTemplate = j.contains("template");
        const auto& allowed = fromTemplate ? kTemplateUseKeys : kObjectKeys;
        for (auto& [k, v] : j.items())
            if (!allowed.contains(k))
                At(ctx_, k, [&] {
                    ctx_.Error(fromTemplate ? "unknown key of a template copy" : "unknown key of an object");
                });

        std::unique_ptr<SceneObject> obj =
            fromTemplate ? FromTemplate(j) : std::make_unique<SceneObject>("New Object");
        // Null comes only from FromTemplate here, which has already reported why.
        if (!obj) return nullptr;
        // The context gets a raw pointer, so the tree must stay alive until ResolveRefs has run.
        // For a template copy the id names the root of the copy.
        if (auto it = j.find("id"); it != j.end()) {
            if (it->is_string() && !it->get<std::string>().empty())
                ctx_.DefineId(it->get<std::string>(), obj.get());
            else
                At(ctx_, "id", [&] { ctx_.Error("expected a non-empty string"); });
        }
        // Header touches just the keys that are present, so a copy keeps its template's name, tag
        // and pose wherever the file is silent.
        Header(j, *obj);
        if (auto it = j.find("components"); it != j.end())
            At(ctx_, "components", [&] { Components(*it, *obj); });
        // The order decides who wins. "overrides" runs after "components", so it can also reach a
        // component added by this file, and "set" runs last, so its "" entry beats "overrides" on
        // the same field.
        if (fromTemplate) {
            if (auto it = j.find("overrides"); it != j.end())
                At(ctx_, "overrides", [&] { Overrides(*it, *obj); });
            if (auto it = j.find("set"); it != j.end())
                At(ctx_, "set", [&] { Set(*it, *obj, j["template"]); });
        }
        // Children are added after "set" has looked up its paths, so "set" reaches the template's
        // inner objects but not the children listed here.
        if (auto it = j.find("children"); it != j.end()) {
            At(ctx_, "children", [&] {
                if (!it->is_array()) return ctx_.Error("expected an array of objects");
                for (size_t i = 0; i < it->size(); ++i) {
                    ctx_.PushIndex(i);
                    // A child that could not be built has reported its error already; its siblings
                    // are still read so that their errors show up too.
                    if (auto ch = Object((*it)[i])) obj->AddChildDetached(std::move(ch));
                    ctx_.Pop();
                }
            });
        }
        return obj;
    }

  private:
    // Returns a clone of the template's root, so the header, overrides and "set" applied
    // afterwards change the copy and not the loaded template. Returns null after reporting an
    // error.
    std::unique_ptr<SceneObject> FromTemplate(const json& j) {
        std::unique_ptr<SceneObject> obj;
        At(ctx_, "template", [&] {
            const json& t = j["template"];
            if (!t.is_string()) return ctx_.Error("expected a template's resource path");
            std::string err;
            auto asset =
                std::dynamic_pointer_cast<Template>(ctx_.loadAsset("Template", t.get<std::string>(), err));
            // The cast also gives null for an asset of another type, so err may have no text to
            // append.
            if (!asset)
                return ctx_.Error("missing template \"" + t.get<std::string>() + "\"" +
                                  (err.empty() ? "" : ": " + err));
            if (asset->empty()) return ctx_.Error("template \"" + t.get<std::string>() + "\" was released");
            obj = CloneDetached(asset->root());
        });
        return obj;
    }

    // Serves whole objects and the inner objects that "set" reaches. Each key is optional, and a
    // missing one leaves the object's present value alone.
    void Header(const json& j, SceneObject& o) {
        Field(j, "name", StringCodec(), [&](const std::string* s) { o.setName(*s); });
        Field(j, "tag", StringCodec(), [&](const std::string* s) { o.setTag(*s); });
        Field(j, "active", BoolCodec(), [&](const bool* b) { o.SetActive(*b); });
        if (auto it = j.find("layer"); it != j.end()) {
            At(ctx_, "layer", [&] {
                // A number is range-checked while a string is looked up as a name: 3 means layer
                // 3, but "3" in quotes means a layer called 3.
                if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < Layers::kCount)
                    o.setLayer(it->get<int>());
                else if (it->is_string() && Layers::NameToLayer(it->get<std::string>()) >= 0)
                    o.setLayer(Layers::NameToLayer(it->get<std::string>()));
                else
                    ctx_.Error("expected a layer number 0..31 or a layer name");
            });
        }
        Field(j, "position", Vector3Codec(), [&](const Vector3* v) { o.transform().setLocalPosition(*v); });
        Field(j, "rotation", RotationCodec(),
              [&](const Quaternion* q) { o.transform().setLocalRotation(*q); });
        // A single number scales x and y and leaves z at 1, so 2 gives (2, 2, 1). A vector goes
        // through the codec instead.
        if (auto it = j.find("scale"); it != j.end() && it->is_number()) {
            float s = it->get<float>();
            o.transform().setLocalScale({s, s, 1});
        } else {
            Field(j, "scale", Vector3Codec(), [&](const Vector3* v) {
                // A z of 0 becomes 1, so [2, 3, 0] gives (2, 3, 1) and does not flatten the
                // object's depth.
                o.transform().setLocalScale({v->x, v->y, v->z == 0 ? 1 : v->z});
            });
        }
    }

    // Reads an optional header key through a codec into a temporary, then applies it.
    template <class T>
    void Field(const json& j, const char* key, const FieldCodec& codec,
               const std::function<void(const T*)>& apply) {
        auto it = j.find(key);
        if (it == j.end()) return;
        At(ctx_, key, [&] {
            // The temporary keeps a value the codec refuses from reaching the object, since apply
            // runs only when Read returns true.
            T v{};
            if (codec.Read(*it, &v, ctx_)) apply(&v);
        });
    }
    // Works out T from the lambda's own parameter, so callers need not name it: a lambda taking
    // const Vector3* gives Arg = Vector3. Wrapping the lambda in std::function then selects the
    // overload above.
    template <class Fn>
    void Field(const json& j, const char* key, const FieldCodec& codec, Fn&& apply) {
        using Arg = std::remove_cvref_t<
            std::remove_pointer_t<typename decltype(std::function(std::declval<Fn>()))::argument_type>>;
        Field<Arg>(j, key, codec, std::function<void(const Arg*)>(apply));
    }

    void Components(const json& list, SceneObject& o) {
        if (!list.is_array()) return ctx_.Error("expected an array of components");
        // A bad entry is reported under its own index and the loop goes on with the next one.
        for (size_t i = 0; i < list.size(); ++i) {
            ctx_.PushIndex(i);
            Component(list[i], o);
            ctx_.Pop();
        }
    }

    // Checks run from shape to type name to creatable type, and the component is made only after
    // they pass. contains("type") must come before j["type"], because the const operator[] of
    // nlohmann::json requires the key to exist.
    void Component(const json& j, SceneObject& o) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            return ctx_.Error("expected a component: { \"type\": \"TypeName\", field: value, ... }");
        std::string typeName = j["type"].get<std::string>();
        if (typeName == "Transform")
            return ctx_.Error("Transform is given by the object's position, rotation and scale");
        const TypeInfo* t = Registry::Find(typeName);
        // Reported under "type", so the path in the message points at the wrong value and not just
        // at the component.
        if (!t) return At(ctx_, "type", [&] { ctx_.Error("unknown type \"" + typeName + "\""); });
        if (!t->canCreate())
            return At(ctx_, "type", [&] { ctx_.Error("type \"" + typeName + "\" cannot be created"); });
        // Attached before its fields are read, so the object already owns the component when a
        // field turns out to be bad.
        dino::Component* c = o.AttachDetached(t->Create());
        ReadFields(j, *c, *t, true);
    }

    // The lambdas below capture loop bindings by name: clang 14 cannot capture structured bindings.
    void ReadFields(const json& j, dino::Component& c, const TypeInfo& t, bool skipType) {
        // With skipType, "type" is the entry's type name and not a field; override blocks pass
        // false, so there it is looked up like any other field. "enabled" is handled before the
        // registered fields and therefore hides a field of that name.
        for (auto& [k, v] : j.items()) {
            if (skipType && k == "type") continue;
            At(ctx_, k, [&, &k = k, &v = v] {
                if (k == "enabled") {
                    if (v.is_boolean())
                        c.setEnabled(v.get<bool>());
                    else
                        ctx_.Error("expected true or false");
                    return;
                }
                // FindField decides what a file may set. The codec then writes straight into the
                // component, without a temporary as in Field, so a failed read shows only through
                // the context.
                const FieldInfo* f = t.FindField(k);
                if (!f) return ctx_.Error("unknown field of " + t.name());
                f->codec->Read(v, f->address(c), ctx_);
            });
        }
    }

    // "overrides": { "TypeName": { field: value } } set fields of the first such component of a copy.
    void Overrides(const json& j, SceneObject& o) {
        if (!j.is_object()) return ctx_.Error("expected { \"TypeName\": { field: value } }");
        for (auto& [typeName, fields] : j.items())
            At(ctx_, typeName,
               [&, &typeName = typeName, &fields = fields] { OverrideComponent(typeName, fields, o); });
    }

    // "set": { "Inner/Path": { "position": ..., "TypeName": { field: value } } } changes objects inside
    // a copy, found by their names from the copy's root ("" is the root itself). Lower-case keys are
    // the object's own (position, active, ...); capitalised keys name one of its components.
    void Set(const json& j, SceneObject& copy, const json& templatePath) {
        if (!j.is_object())
            return ctx_.Error("expected { \"Inner/Path\": { \"TypeName\": { field: value } } }");
        // nlohmann::json iterates in key order, and each path is looked up when its turn comes. If
        // entry "A" sets "name" to "B", a later entry has to say "B/C", because "A/C" is no longer
        // found.
        for (auto& [path, entry] : j.items()) {
            At(ctx_, path, [&, &path = path, &entry = entry] {
                Transform* t = path.empty() ? &copy.transform() : copy.transform().Find(path);
                if (!t)
                    return ctx_.Error("the copy \"" + copy.name() + "\" of " +
                                      templatePath.get<std::string>() + " has no object \"" + path + "\"");
                if (!entry.is_object()) return ctx_.Error("expected { \"TypeName\": { field: value } }");
                SceneObject& inner = t->gameObject();
                // Header picks out its own keys and the loop below takes the remaining ones as
                // type names, so a key such as "children" is treated as a component type here.
                Header(entry, inner);
                for (auto& [key, value] : entry.items())
                    if (!kInnerHeaderKeys.contains(key))
                        At(ctx_, key,
                           [&, &key = key, &value = value] { OverrideComponent(key, value, inner); });
            });
        }
    }

    // Shared by "overrides" and "set". It changes an existing component and does not add one, so a
    // type the object lacks is an error.
    void OverrideComponent(const std::string& typeName, const json& fields, SceneObject& o) {
        const TypeInfo* t = Registry::Find(typeName);
        dino::Component* target = nullptr;
        // IsA lets a base type's name match a derived component, and the first match in component
        // order is kept. Components without type information are passed over.
        for (auto& c : o.components())
            if (t && c->type() && c->type()->IsA(*t)) target = target ? target : c.get();
        if (!target) return ctx_.Error("\"" + o.name() + "\" has no " + typeName);
        if (!fields.is_object()) return ctx_.Error("expected { field: value }");
        // Uses the component's actual type, so fields of the derived type can be set even when the
        // file names its base.
        ReadFields(fields, *target, *target->type(), false);
    }

    ReadContext& ctx_;
};

bool Parse(std::string_view text, const std::string& file, json& out, std::vector<std::string>& errors) {
    JsonTextError bad;
    if (ParseJsonText(text, out, bad)) return true;
    errors.push_back(file + ": line " + std::to_string(bad.line) + ", column " + std::to_string(bad.column) +
                     ": bad JSON: " + bad.message);
    return false;
}

ReadContext MakeContext(const std::string& file) {
    ReadContext ctx(file);
    ctx.loadAsset = LoadFromResources;
    return ctx;
}

}  // namespace

bool DataFile::ReadScene(std::string_view text, const std::string& file, SceneData& out,
                         std::vector<std::string>& errors) {
    json j;
    if (!Parse(text, file, j, errors)) return false;
    ReadContext ctx = MakeContext(file);
    // Filled locally and moved to out at the very end, so a refused file leaves the caller's scene
    // data as it was.
    SceneData data;
    if (!j.is_object()) {
        ctx.Error("expected a scene: { \"objects\": [...] }");
    } else {
        for (auto& [k, v] : j.items()) {
            // Handled separately below, because a missing "objects" must be reported too and this
            // loop sees only keys that exist.
            if (k == "objects") continue;
            At(ctx, k, [&, &k = k, &v = v] {
                if (k == "gravity")
                    Vector2Codec().Read(v, &data.gravity, ctx);
                else if (k == "backgroundColor")
                    ColorCodec().Read(v, &data.backgroundColor, ctx);
                else
                    ctx.Error("unknown key of a scene");
            });
        }
        Reader r(ctx);
        At(ctx, "objects", [&] {
            auto it = j.find("objects");
            // The key is required, but an empty array is accepted and gives a scene without roots.
            if (it == j.end() || !it->is_array()) return ctx.Error("expected an array of objects");
            for (size_t i = 0; i < it->size(); ++i) {
                ctx.PushIndex(i);
                if (auto o = r.Object((*it)[i])) data.roots.push_back(std::move(o));
                ctx.Pop();
            }
        });
        // Runs once the last root is read, so the first object may refer to the last, and while
        // data still owns the objects the ids point to.
        ctx.ResolveRefs();
    }
    // Appended, so messages the caller already holds are kept.
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    if (!ctx.ok()) return false;
    out = std::move(data);
    return true;
}

bool DataFile::ReadTemplate(std::string_view text, const std::string& file, std::unique_ptr<SceneObject>& out,
                            std::vector<std::string>& errors) {
    json j;
    if (!Parse(text, file, j, errors)) return false;
    ReadContext ctx = MakeContext(file);
    // The Reader is a temporary, but the ids live in ctx and the objects in root, which is what
    // ResolveRefs needs.
    auto root = Reader(ctx).Object(j);
    ctx.ResolveRefs();
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    if (!ctx.ok() || !root) return false;
    out = std::move(root);
    return true;
}

namespace {
// Numbers objects parent first. A root whose first child has a child of its own gives o1, o2, o3,
// and the root's second child gets o4. The counter is passed by reference so that ids do not
// repeat between branches. A component shares its owner's id, so a reference to either is written
// as the same object.
void AssignIds(const SceneObject& o, WriteContext& ctx, int& next) {
    std::string id = "o" + std::to_string(next++);
    ctx.ids[&o] = id;
    for (auto& c : o.components()) ctx.ids[c.get()] = id;
    for (auto& ch : o.children()) AssignIds(*ch, ctx, next);
}

// Expects AssignIds to have covered the tree. Header values equal to the defaults tested here are
// left out, so reading them back relies on a new SceneObject starting with those same values.
json WriteObject(const SceneObject& o, WriteContext& ctx) {
    json j;
    j["id"] = ctx.IdOf(&o);
    j["name"] = o.name();
    if (o.tag() != "Untagged") j["tag"] = o.tag();
    if (o.layer() != 0) j["layer"] = o.layer();
    if (!o.activeSelf()) j["active"] = false;
    Transform& t = o.transform();
    Vector3 p = t.localPosition(), s = t.localScale();
    Quaternion r = t.localRotation();
    if (!(p == Vector3{})) Vector3Codec().Write(&p, j["position"], ctx);
    if (!(r == Quaternion{})) RotationCodec().Write(&r, j["rotation"], ctx);
    if (!(s == Vector3{1, 1, 1})) Vector3Codec().Write(&s, j["scale"], ctx);
    json comps = json::array();
    // Component 0 is the Transform, already written as position, rotation and scale, and the
    // reader refuses a "Transform" entry.
    for (size_t i = 1; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        // Without type information there is neither a name nor a field list to write, so the
        // component is missing from the output.
        if (!c.type()) continue;
        json cj;
        cj["type"] = c.type()->name();
        if (!c.enabled()) cj["enabled"] = false;
        // Fields are written even at their default values, unlike the header keys.
        for (const FieldInfo* f : c.type()->AllFields()) f->codec->Write(f->address(c), cj[f->name], ctx);
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    if (!o.children().empty()) {
        json ch = json::array();
        for (auto& c : o.children()) ch.push_back(WriteObject(*c, ctx));
        j["children"] = std::move(ch);
    }
    return j;
}
}  // namespace

std::string DataFile::WriteTree(const SceneObject& root) {
    WriteContext ctx;
    int next = 1;
    AssignIds(root, ctx, next);
    return WriteObject(root, ctx).dump(2);
}

std::string DataFile::Summary(const std::vector<std::string>& errors) {
    std::string s;
    // Seven errors give five lines and "... and 2 more"; an empty list gives an empty string.
    for (size_t i = 0; i < errors.size() && i < 5; ++i) s += (i ? "\n" : "") + errors[i];
    if (errors.size() > 5) s += "\n... and " + std::to_string(errors.size() - 5) + " more";
    return s;
}

}  // namespace dino
