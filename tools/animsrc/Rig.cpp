/*
 * Flattens a prefab template's tree into a list of parts with slash-joined paths, then answers
 * name lookups on that list. Load opens the template and hands its children to a TemplateReader,
 * which recurses depth first and adds parts to the rig being built. Where a child copies another
 * template, that file is opened on the spot and the child's own fields are laid over it. The root
 * object itself does not become a part, so paths start at its children.
 */
#include "animsrc/Rig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "animsrc/SourceError.h"

namespace dino::animsrc {

namespace {

using nlohmann::json;

// Holds a reference to the rig it fills, so it must not outlive it.
class TemplateReader {
  public:
    TemplateReader(const std::filesystem::path& resources, Rig& rig) : resources_(resources), rig_(rig) {}

    json Open(const std::string& templatePath) {
        const std::filesystem::path file = resources_ / (templatePath + ".prefab.json");
        std::ifstream in(file, std::ios::binary);
        if (!in) throw SourceError(file.string() + ": cannot read the template \"" + templatePath + "\"");
        std::stringstream text;
        text << in.rdbuf();
        try {
            return json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
        } catch (const json::exception& e) {
            throw SourceError(file.string() + ": not valid JSON: " + e.what());
        }
    }

    // A child entry: its own transform over the one of the template it copies, if any.
    void Child(const json& entry, const std::string& parentPath, int depth) {
        // Stops a template that contains itself from recursing without end. Top-level children
        // have depth 0, so nine levels pass.
        if (depth > 8) throw SourceError("templates nest too deep under \"" + parentPath + "\"");
        json base = entry.contains("template") ? Open(entry["template"].get<std::string>()) : json::object();
        // The entry's own name wins, then the copied template's, then "object".
        std::string name = entry.value("name", base.value("name", std::string("object")));
        RigPart p;
        p.path = parentPath.empty() ? name : parentPath + "/" + name;
        // Base first, entry second, so the entry overrides only what it states: a template scale
        // of [2, 2] survives an entry that gives just a position.
        for (const json* j : {static_cast<const json*>(&base), &entry}) Transform(*j, p);
        // An entry's component list replaces the template's whole list, with no merging. The
        // conditional yields a temporary copy, which the const reference keeps alive.
        const json& comps =
            entry.contains("components") ? entry["components"] : base.value("components", json::array());
        for (const json& c : comps)
            if (c.value("type", "") == "SpriteRenderer") Renderer(c, p);
        // Added before its children, so a parent precedes them in parts().
        rig_.Add(p);
        // Unlike components, children add up: the template's come first, then the entry's.
        for (const json* j : {static_cast<const json*>(&base), &entry})
            if (j->contains("children"))
                for (const json& ch : (*j)["children"]) Child(ch, p.path, depth + 1);
    }

  private:
    static void Transform(const json& j, RigPart& p) {
        // Values past the second are ignored, and a shorter array leaves the earlier value
        // standing.
        if (auto it = j.find("position"); it != j.end() && it->size() >= 2)
            p.x = (*it)[0].get<double>(), p.y = (*it)[1].get<double>();
        if (auto it = j.find("scale"); it != j.end() && it->size() >= 2)
            p.sx = (*it)[0].get<double>(), p.sy = (*it)[1].get<double>();
        if (auto it = j.find("rotation"); it != j.end() && it->is_number()) p.rot = it->get<double>();
        if (auto it = j.find("active"); it != j.end() && it->is_boolean()) p.active = it->get<bool>();
    }

    static void Renderer(const json& c, RigPart& p) {
        p.hasRenderer = true;
        p.sprite = c.value("sprite", std::string());
        p.order = c.value("sortingOrder", 0);
        p.enabled = c.value("enabled", true);
        // Only the fourth colour component is kept; without a four-element colour alpha stays as
        // it was.
        if (auto it = c.find("color"); it != c.end() && it->is_array() && it->size() == 4)
            p.alpha = (*it)[3].get<double>();
    }

    std::filesystem::path resources_;
    Rig& rig_;
};

}  // namespace

Rig Rig::Load(const std::filesystem::path& resources, const std::string& templatePath,
              const std::string& figure) {
    Rig rig;
    rig.figure_ = figure;
    TemplateReader reader(resources, rig);
    json root = reader.Open(templatePath);
    try {
        // Layout faults such as a numeric name surface as JSON exceptions and are rethrown naming
        // the top template, even when a nested one caused them.
        for (const json& ch : root.value("children", json::array())) reader.Child(ch, "", 0);
    } catch (const json::exception& e) {
        throw SourceError((resources / (templatePath + ".prefab.json")).string() +
                          ": unexpected layout: " + e.what());
    }
    if (!rig.Find(figure))
        throw SourceError((resources / (templatePath + ".prefab.json")).string() + ": no child \"" + figure +
                          "\" (the dinosaur double)");
    return rig;
}

// A full path match wins outright, so a top-level "Head" is found despite a "Dino/Head". The
// pointer goes into parts_, so a later Add may invalidate it.
const RigPart* Rig::Find(const std::string& name, bool* ambiguous) const {
    if (ambiguous) *ambiguous = false;
    for (const RigPart& p : parts_)
        if (p.path == name) return &p;
    const RigPart* found = nullptr;
    for (const RigPart& p : parts_) {
        size_t slash = p.path.rfind('/');
        // Parts without a slash were already compared in the first pass.
        if (slash == std::string::npos || p.path.substr(slash + 1) != name) continue;
        if (found) {
            if (ambiguous) *ambiguous = true;
            return nullptr;
        }
        found = &p;
    }
    return found;
}

bool Rig::InFigure(const RigPart& p) const {
    // The added slash keeps "Dino2" out of the figure "Dino".
    return p.path == figure_ || p.path.rfind(figure_ + "/", 0) == 0;
}

std::string Rig::Names() const {
    std::string out;
    for (const RigPart& p : parts_) out += (out.empty() ? "" : ", ") + p.path;
    return out;
}

}  // namespace dino::animsrc
