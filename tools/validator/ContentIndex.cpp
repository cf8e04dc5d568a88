/*
 * Loads the resources folder and then the scenes of the build list, and keeps the records that the
 * checks look up. Assets go through the registered loaders; for templates, controllers, clips and
 * scenes the JSON is also parsed here, to recover the names and positions that findings quote. A
 * file that fails becomes a finding and loading goes on with the next. Object records are plain
 * pointers into the templates and scene roots that the index holds, so they are valid only as long
 * as it lives.
 */
#include "validator/ContentIndex.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/anim/AnimatorController.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/Resources.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/DataFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"

namespace dino::validate {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kPrefabFolder = "Prefabs/";

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

bool ReadText(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Bad text gives a discarded value instead of an exception. That value is not an object, so the
// contains() tests on it answer false.
json ParseLoose(const std::string& text) {
    return json::parse(text, nullptr, false, /*ignore_comments=*/true);
}

// The loader that reads `file`: the one with the longest matching extension, so "x.prefab.json" is a
// template and not a text asset.
const AssetLoaderInfo* LoaderFor(const std::string& file, std::string& extension) {
    // `extension` must come in empty, since candidates have to be longer than it. For
    // "x.prefab.json", ".prefab.json" with 12 characters beats ".json" with 5; on equal length the
    // first loader stays.
    const AssetLoaderInfo* best = nullptr;
    for (const AssetLoaderInfo* l : AssetLoaders::All())
        for (const std::string& ext : l->extensions)
            if (EndsWith(file, ext) && ext.size() > extension.size()) best = l, extension = ext;
    return best;
}

// Records `o` and its descendants with their JSON paths. Children that came with a template copy
// precede the copy's own "children" and are named from it.
void Walk(const json* j, const SceneObject& o, const std::string& path, std::vector<ObjectInfo>& out) {
    // The parent is recorded before its children, so the list is in depth-first order.
    out.push_back({&o, path});
    const json* own =
        j && j->contains("children") && (*j)["children"].is_array() ? &(*j)["children"] : nullptr;
    size_t ownCount = own ? own->size() : 0;
    // With five children and two entries in the file's own array, three are inherited; child 3 is
    // then matched with entry 0 and named children[0].
    size_t inherited = o.children().size() >= ownCount ? o.children().size() - ownCount : 0;
    for (size_t k = 0; k < o.children().size(); ++k) {
        const SceneObject& ch = *o.children()[k];
        // Below an inherited child there is no JSON, so the path goes on by name: " > " marks the
        // step into the copy and "/" each step after it, as in "(root) > Arm/Hand".
        if (k < inherited)
            Walk(nullptr, ch, path + (j ? " > " : "/") + ch.name(), out);
        else
            Walk(&(*own)[k - inherited], ch, path + ".children[" + std::to_string(k - inherited) + "]", out);
    }
}

// If an event carries more than one of these keys, the first one tested decides: int, then float,
// then string.
MethodArg::Kind EventArg(const json& e) {
    if (e.contains("int")) return MethodArg::Kind::Int;
    if (e.contains("float")) return MethodArg::Kind::Float;
    if (e.contains("string")) return MethodArg::Kind::String;
    return MethodArg::Kind::None;
}

}  // namespace

std::string DataFileInfo::Where(const ObjectInfo& o) const {
    return file + ": " + o.jsonPath + " (" + o.object->path() + ")";
}

ContentIndex::ContentIndex() = default;
ContentIndex::~ContentIndex() {
    // Objects first, then the assets they hold; the resources cache last.
    sceneRoots_.clear();
    templates_.clear();
    controllers_.clear();
    Resources::ClearCache();
}

void ContentIndex::Load(const fs::path& resources, const fs::path& scenes, std::vector<Finding>& findings) {
    resources_ = resources;
    // The root has to be set before LoadResources, which asks Resources for assets by paths
    // relative to this folder.
    Resources::SetRoot(resources);
    std::error_code ec;
    // Without a resources folder the scenes are not read either; this one finding is the whole
    // result.
    if (!fs::is_directory(resources, ec))
        return findings.push_back(
            {NameKind::DataFile, "", "", resources.string() + ": not a resources folder"});
    LoadResources(findings);
    LoadScenes(scenes, findings);
}

void ContentIndex::LoadResources(std::vector<Finding>& findings) {
    std::vector<std::pair<std::string, const AssetLoaderInfo*>> files;
    std::map<std::string, std::string> extOf;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(resources_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string rel = it->path().lexically_relative(resources_).generic_string();
        std::string ext;
        // Files that no loader's extension matches are left out without a finding.
        if (const AssetLoaderInfo* l = LoaderFor(rel, ext)) {
            files.push_back({rel, l});
            extOf[rel] = ext;
        }
    }
    // Directory iteration has no specified order; sorting by relative path makes the load order,
    // and with it the order of findings, repeatable.
    std::sort(files.begin(), files.end());
    // The path handed on has no extension: "Prefabs/a.prefab.json" is loaded as "Prefabs/a".
    for (auto& [rel, loader] : files)
        LoadAsset(loader->assetType, rel.substr(0, rel.size() - extOf[rel].size()), rel, findings);
}

void ContentIndex::LoadAsset(const std::string& type, const std::string& path, const std::string& file,
                             std::vector<Finding>& findings) {
    std::string error;
    std::shared_ptr<Asset> asset = Resources::Load(type, path, &error);
    if (!asset) {
        findings.push_back({NameKind::DataFile, "", "", error.empty() ? file + ": cannot be loaded" : error});
        return;
    }
    // Counted before the JSON test below, so assets in other formats are included in the totals.
    ++assetCount_;
    ++countByType_[type];
    std::string text;
    if (!EndsWith(file, ".json") || !ReadText(resources_ / file, text)) return;
    json j = ParseLoose(text);
    if (auto t = std::dynamic_pointer_cast<Template>(asset)) {
        templates_.push_back(t);
        DataFileInfo info{file, path, {}};
        // An empty template still gets a file record, only without objects, so TemplateFile can
        // find it.
        if (!t->empty()) Walk(&j, t->root(), "(root)", info.objects);
        files_.push_back(std::move(info));
    } else if (auto c = std::dynamic_pointer_cast<AnimatorController>(asset)) {
        ControllerInfo info{path, c, {}};
        if (j.contains("states") && j["states"].is_object())
            for (auto& [name, state] : j["states"].items()) info.states.push_back(name);
        // The record holds a shared pointer to the controller, which Controller() later compares
        // with the one an animator uses.
        controllers_[path] = std::move(info);
    } else if (type == "AnimationClip") {
        ClipInfo info{path, {}};
        if (j.contains("events") && j["events"].is_array())
            for (size_t i = 0; i < j["events"].size(); ++i) {
                // The index i is stored with the event, so skipping a malformed entry does not
                // renumber those after it.
                const json& e = j["events"][i];
                if (e.is_object() && e.contains("method") && e["method"].is_string())
                    info.events.push_back({i, e["method"].get<std::string>(), EventArg(e)});
            }
        clips_[path] = std::move(info);
    }
}

void ContentIndex::LoadScenes(const fs::path& scenes, std::vector<Finding>& findings) {
    // This manager serves only to read the build list; the scenes themselves are read below
    // without it.
    SceneManager list;
    std::string error;
    if (!list.LoadBuildList(scenes, &error)) return findings.push_back({NameKind::DataFile, "", "", error});
    // The full list is kept, including scenes that fail to load below, so InBuildList answers for
    // the list and not for what could be read.
    buildList_ = list.buildOrder();
    for (const std::string& name : buildList_) {
        std::string shown = "Scenes/" + name + ".scene.json", text;
        if (!ReadText(scenes / (name + ".scene.json"), text)) {
            findings.push_back({NameKind::Scene, name, "Scenes/scenes.json",
                                "the build lists it but " + shown + " cannot be read"});
            continue;
        }
        SceneData data;
        std::vector<std::string> errors;
        // A scene with errors gives one finding for each error and no file record, and its objects
        // are not indexed.
        if (!DataFile::ReadScene(text, shown, data, errors)) {
            for (auto& e : errors) findings.push_back({NameKind::DataFile, "", "", e});
            continue;
        }
        json j = ParseLoose(text);
        DataFileInfo info{shown, "", {}};
        for (size_t i = 0; i < data.roots.size(); ++i) {
            // Root i is paired with entry i of "objects". Without that array Walk gets null and
            // names the children by object name instead of by array position.
            const json* oj = j.is_object() && j.contains("objects") ? &j["objects"][i] : nullptr;
            Walk(oj, *data.roots[i], "objects[" + std::to_string(i) + "]", info.objects);
        }
        files_.push_back(std::move(info));
        // Only the owning pointers move, not the objects, so the addresses that Walk recorded stay
        // valid.
        for (auto& r : data.roots) sceneRoots_.push_back(std::move(r));
    }
}

bool ContentIndex::InBuildList(std::string_view scene) const {
    return std::find(buildList_.begin(), buildList_.end(), scene) != buildList_.end();
}

const DataFileInfo* ContentIndex::TemplateFile(std::string_view resourcePath) const {
    // Scene records have an empty template path and are passed over, so even an empty request
    // cannot match one.
    for (const DataFileInfo& f : files_)
        if (!f.templatePath.empty() && f.templatePath == resourcePath) return &f;
    return nullptr;
}

std::vector<std::string> ContentIndex::PrefabTemplates() const {
    std::vector<std::string> out;
    for (const DataFileInfo& f : files_)
        if (f.templatePath.starts_with(kPrefabFolder)) out.push_back(f.templatePath);
    return out;
}

const ControllerInfo* ContentIndex::Controller(const AnimatorController* c) const {
    if (!c) return nullptr;
    auto it = controllers_.find(c->path());
    // Matching the path is not enough: the record must hold this very controller object, so
    // another instance with the same path gives null.
    return it != controllers_.end() && it->second.controller.get() == c ? &it->second : nullptr;
}

const ClipInfo* ContentIndex::Clip(std::string_view resourcePath) const {
    auto it = clips_.find(resourcePath);
    return it == clips_.end() ? nullptr : &it->second;
}

size_t ContentIndex::AssetCount(std::string_view type) const {
    auto it = countByType_.find(type);
    return it == countByType_.end() ? 0 : it->second;
}

}  // namespace dino::validate
