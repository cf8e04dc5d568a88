#include "WaterBake.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/object/SceneObject.h"
#include "platform/reflect/Contexts.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/DataFile.h"
#include "water/Water.h"

namespace dino::waterbake {

using nlohmann::json;

namespace {

// The components CreateWater writes; the others of a water object keep their text.
const std::set<std::string, std::less<>> kBuiltTypes = {"Water", "MeshRenderer", "BoxCollider2D",
                                                        "PolygonCollider2D"};

json WriteComponent(Component& c) {
    json j;
    j["type"] = c.type()->name();
    if (!c.enabled()) j["enabled"] = false;
    WriteContext ctx;
    const bool isWater = dynamic_cast<Water*>(&c) != nullptr;
    for (const FieldInfo* f : c.type()->AllFields()) {
        // Run-time values are the script's own business: a loaded water starts them afresh.
        if (isWater && f->name.rfind("m_", 0) == 0) continue;
        json& v = j[f->name];
        f->codec->Write(f->address(c), v, ctx);
        // The mesh and material made here have no resource path: the water makes them again.
        if (f->codec->kind() == FieldKind::AssetRef && v == "") v = nullptr;
    }
    return j;
}

json WriteDetector(const SceneObject& trigger) {
    json j = json::parse(DataFile::WriteTree(trigger));
    j.erase("id");  // nothing refers to a detector
    return j;
}

bool IsWaterObject(const json& j) {
    if (!j.is_object() || j.contains("template")) return false;
    auto it = j.find("components");
    if (it == j.end() || !it->is_array()) return false;
    for (auto& c : *it)
        if (c.is_object() && c.value("type", "") == "Water") return true;
    return false;
}

class Baker {
  public:
    Baker(BakeResult& r, std::string file) : r_(r), file_(std::move(file)) {}

    // j and o are the same object as written and as read.
    void Walk(json& j, SceneObject& o) {
        const bool fromTemplate = j.contains("template");
        auto kids = j.find("children");
        const size_t written = kids != j.end() && kids->is_array() ? kids->size() : 0;
        // A template copy reads as the template's tree with the written children after its own.
        const size_t offset = o.children().size() - written;
        if (fromTemplate && HasWaterBelow(o, offset)) ++r_.templateWaters;
        for (size_t i = 0; i < written; ++i) Walk((*kids)[i], *o.children()[offset + i]);
        if (IsWaterObject(j)) Bake(j, o);
    }

  private:
    static bool HasWaterBelow(const SceneObject& o, size_t ownChildren) {
        if (o.GetComponent<Water>()) return true;
        for (size_t i = 0; i < ownChildren; ++i) {
            std::vector<Water*> found;
            o.children()[i]->GetComponentsInChildren<Water>(found, true);
            if (!found.empty()) return true;
        }
        return false;
    }

    void Bake(json& j, SceneObject& o) {
        std::vector<bool> wasTrigger;
        for (auto& ch : o.children()) wasTrigger.push_back(ch->name() == "Trigger");
        const size_t written = j["components"].size();

        o.GetComponent<Water>()->CreateWater();
        if (!o.GetComponent<Water>()->IsBuilt()) {
            r_.errors.push_back(file_ + ": \"" + o.path() +
                                "\": the water cannot be built (see the error above)");
            return;
        }
        ++r_.waters;

        json& comps = j["components"];
        for (size_t i = 1; i < o.components().size(); ++i) {
            Component& c = *o.components()[i];
            if (!c.type() || !kBuiltTypes.contains(c.type()->name())) continue;
            if (i - 1 < written)
                comps[i - 1] = WriteComponent(c);
            else
                comps.push_back(WriteComponent(c));
        }
        json children = json::array();
        if (auto kids = j.find("children"); kids != j.end())
            for (size_t i = 0; i < kids->size(); ++i)
                if (!wasTrigger[i]) children.push_back((*kids)[i]);
        for (auto& ch : o.children())
            if (ch->name() == "Trigger") children.push_back(WriteDetector(*ch));
        j["children"] = std::move(children);
    }

    BakeResult& r_;
    std::string file_;
};

}  // namespace

bool WaterBake::MentionsWater(std::string_view text) {
    return text.find("\"Water\"") != std::string_view::npos;
}

BakeResult WaterBake::BakeScene(std::string_view text, const std::string& file) {
    BakeResult r;
    SceneData scene;
    if (!DataFile::ReadScene(text, file, scene, r.errors)) return r;
    // The reader accepted it, so it parses; the objects line up one to one with the scene's roots.
    json j = json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    json& objects = j["objects"];
    Baker baker(r, file);
    for (size_t i = 0; i < objects.size(); ++i) baker.Walk(objects[i], *scene.roots[i]);
    if (!r.errors.empty()) return r;
    r.ok = true;
    if (r.waters > 0) r.text = j.dump(2) + "\n";
    return r;
}

}  // namespace dino::waterbake
