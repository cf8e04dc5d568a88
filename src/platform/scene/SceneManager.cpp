/*
 * Keeps the list of known scenes and switches the world from one to another. An entry's text comes
 * from a file or a registered source, DataFile turns it into SceneData, and Activate puts that
 * into the world and tells the listeners. LoadScene and LoadSceneAsync only queue a request, which
 * OnEndOfFrame carries out, while LoadSceneNow and LoadSceneFromText switch before they return.
 * Reading finishes before the switch begins, so a scene that fails to load leaves the active one
 * in place.
 */
#include "platform/scene/SceneManager.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/json/JsonText.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/DataFile.h"

namespace dino {

SceneManager* SceneManager::current = nullptr;

// The newest manager becomes current; the destructor clears the pointer only if it still refers to
// the manager being destroyed.
SceneManager::SceneManager() {
    current = this;
}
SceneManager::~SceneManager() {
    if (current == this) current = nullptr;
}

bool SceneManager::LoadBuildList(const std::filesystem::path& dir, std::string* error) {
    auto file = dir / "scenes.json";
    std::ifstream in(file);
    auto fail = [&](const std::string& m) {
        if (error) *error = file.string() + ": " + m;
        return false;
    };
    if (!in) return fail("cannot be read (the build's scene list)");
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json j;
    JsonTextError bad;
    if (!ParseJsonText(ss.str(), j, bad)) return fail(bad.Located());
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        return fail("expected { \"scenes\": [\"name\", ...] }");
    // The name "forest" maps to forest.scene.json in the same directory. The scene file is not
    // opened here, and names added before a bad entry stay in the list.
    for (auto& n : j["scenes"]) {
        if (!n.is_string()) return fail("scenes: expected scene names");
        AddScene(n.get<std::string>(), dir / (n.get<std::string>() + ".scene.json"));
    }
    return true;
}

void SceneManager::AddScene(std::string name, std::filesystem::path file) {
    // Tested before the erase below, since afterwards the name would look new and be listed twice.
    if (!Find(name)) order_.push_back(name);
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
    entries_.push_back({std::move(name), std::move(file), nullptr});
}

void SceneManager::AddSceneSource(std::string name, Source source) {
    // The packaged file stays: it is read again once the source is removed.
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name && e.source; });
    entries_.push_back({std::move(name), {}, std::move(source)});
}

void SceneManager::RemoveSceneSource(std::string_view name) {
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name && e.source; });
}

// The result points into entries_, so it holds only until an entry is added or removed.
const SceneManager::Entry* SceneManager::Find(std::string_view name) const {
    // A registered source (a downloaded scene bundle) wins over a file of the same name.
    const Entry* file = nullptr;
    for (auto& e : entries_) {
        if (e.name != name) continue;
        if (e.source) return &e;
        file = &e;
    }
    return file;
}

bool SceneManager::HasScene(std::string_view name) const {
    return Find(name) != nullptr;
}

// Both branches end with the text and a file name for messages. A source supplies the two itself,
// or returns false with error filled in.
bool SceneManager::Read(const Entry& e, SceneData& out, std::string& error) {
    std::string text, fileName;
    if (e.source) {
        if (!e.source(text, fileName, error)) return false;
    } else {
        fileName = e.file.string();
        std::ifstream in(e.file, std::ios::binary);
        if (!in) {
            error = fileName + ": cannot be read (scene \"" + e.name + "\")";
            return false;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    std::vector<std::string> errors;
    if (!DataFile::ReadScene(text, fileName, out, errors)) {
        error = DataFile::Summary(errors);
        return false;
    }
    return true;
}

void SceneManager::Activate(const std::string& name, const std::string& path, SceneData& data) {
    // Loads asked for before this switch would undo it when they activate later: they are dropped.
    std::vector<Async> stale = std::exchange(async_, {});
    auto scene = std::make_unique<Scene>(name, path);
    scene->gravity = data.gravity;
    scene->backgroundColor = data.backgroundColor;
    Scene& s = World::current->ReplaceActiveScene(std::move(scene), std::move(data.roots));
    // Iterates over a copy, because a listener may add or remove listeners while it runs. One
    // removed during this loop is therefore still called this time.
    auto listeners = listeners_;
    for (auto& [id, l] : listeners) l(s);
    // Finished last, after the switch and the listeners. async_ was emptied at the start, so a
    // load that a listener asks for is not among those dropped here.
    for (Async& a : stale) {
        std::string error =
            "scene \"" + a.op->sceneName() + "\": dropped, \"" + name + "\" was switched to first";
        Log::Warning(error);
        a.op->Finish(std::move(error));
    }
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!Find(name)) {
        Log::Error("Scene \"" + std::string(name) + "\" is not in the build's scene list");
        return false;
    }
    // Only remembers the name, so the last of several calls in a frame wins.
    pending_ = name;
    return true;
}

// Always returns an operation. For an unknown name it is already finished with an error, so the
// caller must check it and not wait for progress.
std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = name;
    if (!Find(name)) {
        Log::Error("Scene \"" + std::string(name) + "\" is not in the build's scene list");
        op->Finish("not in the build: " + std::string(name));
        return op;
    }
    async_.push_back({op, std::make_unique<SceneData>(), {}, false});
    return op;
}

bool SceneManager::LoadSceneNow(std::string_view name, std::string* error) {
    const Entry* e = Find(name);
    std::string err;
    SceneData data;
    if (!e)
        err = "Scene \"" + std::string(name) + "\" is not in the build's scene list";
    else if (Read(*e, data, err))
        return Activate(e->name, e->file.string(), data), true;
    // The message goes either to the caller or to the log, not to both.
    if (error)
        *error = err;
    else
        Log::Error(err);
    return false;
}

// The name need not be in the scene list. It also stands in for the file name in error messages,
// and the scene gets an empty path.
bool SceneManager::LoadSceneFromText(std::string_view name, std::string_view text, std::string* error) {
    SceneData data;
    std::vector<std::string> errors;
    if (!DataFile::ReadScene(text, std::string(name), data, errors)) {
        if (error)
            *error = DataFile::Summary(errors);
        else
            Log::Error(DataFile::Summary(errors));
        return false;
    }
    Activate(std::string(name), {}, data);
    return true;
}

void SceneManager::OnEndOfFrame() {
    if (!pending_.empty()) {
        // Cleared before loading, so a LoadScene call made by a listener during the switch is kept
        // for the next frame. This load runs before the asynchronous ones, and if it succeeds it
        // drops them.
        std::string name = std::exchange(pending_, {});
        LoadSceneNow(name);
    }
    // One step per operation and frame: read (progress 0.9), then activate once allowed.
    for (size_t i = 0; i < async_.size();) {
        Async& a = async_[i];
        // The whole read happens in this one step. A load asked for during a frame is read at the
        // end of it and activates at the end of the next one at the earliest.
        if (!a.read) {
            std::string err;
            const Entry* e = Find(a.op->sceneName());
            if (!e || !Read(*e, *a.data, err)) {
                Log::Error(err);
                auto op = a.op;
                async_.erase(async_.begin() + static_cast<std::ptrdiff_t>(i));
                op->Finish(err);
                continue;
            }
            // Saved now because the entry may be replaced or removed before activation.
            a.path = e->file.string();
            a.read = true;
            a.op->Progress(0.9f);
            ++i;
            continue;
        }
        // Stays loaded at 0.9 for as long as activation is held back, while operations behind it
        // in the list still get their step.
        if (!a.op->allowSceneActivation) {
            ++i;
            continue;
        }
        // Moved out and erased first: Activate empties async_, which would leave a dangling and
        // would drop this operation along with the stale ones.
        Async done = std::move(a);
        async_.erase(async_.begin() + static_cast<std::ptrdiff_t>(i));
        Activate(done.op->sceneName(), done.path, *done.data);
        done.op->Finish({});
        // The others were dropped; loads asked for during the switch take their first step next frame.
        break;
    }
}

const std::string& SceneManager::activeSceneName() const {
    return World::current->activeScene().name();
}

int SceneManager::AddSceneLoadedListener(LoadedListener l) {
    listeners_.emplace_back(nextListener_, std::move(l));
    // The counter only goes up, so an id kept after removal does not match a later listener.
    return nextListener_++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

}  // namespace dino
