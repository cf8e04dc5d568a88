#include "RecipeReader.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ClipParser.h"
#include "JsonCursor.h"
#include "RecipeError.h"
#include "platform/json/JsonText.h"

namespace dino::soundgen {

using nlohmann::json;

namespace {

struct RawClip {
    std::string file;
    json value;
};

std::string Position(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < std::min(byte, text.size()); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 2, column 3: ";
// the position is reported separately, so keep only the reason.
// Other errors ("[json.exception.out_of_range.406] number overflow parsing '1e400'") have no position part.
std::string Reason(const std::string& what) {
    if (what.find("parse error") == std::string::npos) {
        const auto bracket = what.find("] ");
        return bracket == std::string::npos ? what : what.substr(bracket + 2);
    }
    const auto colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// The default parser keeps the last of two equal keys; in a recipe that is a clip silently lost, so
// watch the key events and refuse duplicates, with the path to the second one.
class DuplicateKeyGuard {
  public:
    explicit DuplicateKeyGuard(std::string file) : file_(std::move(file)) {}

    bool operator()(int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                stack_.push_back(Level{event == json::parse_event_t::array_start, {}, 0, {}});
                break;
            case json::parse_event_t::key: {
                Level& top = stack_.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second) {
                    throw RecipeError(file_, Path(),
                                      "the key \"" + top.key + "\" appears twice in one object");
                }
                break;
            }
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                stack_.pop_back();
                Advance();
                break;
            case json::parse_event_t::value:
                Advance();
                break;
        }
        return true;
    }

  private:
    struct Level {
        bool array;
        std::string key;
        int index;
        std::set<std::string> keys;
    };

    void Advance() {
        if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
    }

    std::string Path() const {
        std::string p;
        for (const Level& l : stack_) p += "/" + (l.array ? std::to_string(l.index) : l.key);
        return p;
    }

    std::string file_;
    std::vector<Level> stack_;
};

bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

}  // namespace

struct RecipeReader::Impl {
    std::map<std::string, RawClip> raw;

    void Add(const std::string& text, const std::string& file) {
        json doc;
        try {
            doc = json::parse(text, DuplicateKeyGuard(file), true, true);
        } catch (const json::exception& e) {
            const size_t offset = FindJsonFailure(text).offset;
            throw RecipeError(file, Position(text, offset == 0 ? 0 : offset - 1),
                              "bad JSON: " + Reason(e.what()));
        }
        const JsonCursor root(doc, file, "");
        root.ExpectObject({"clips", "about"});
        if (auto about = root.Find("about")) about->String();
        const JsonCursor clips = root.At("clips");
        clips.RequireObject();
        for (const std::string& name : clips.Keys()) {
            const JsonCursor clip = clips.At(name);
            if (!ValidName(name)) {
                clip.Fail("a clip name is 1-64 letters, digits, '_' or '-' (it becomes a file name)");
            }
            if (auto it = raw.find(name); it != raw.end()) {
                clip.Fail("the clip \"" + name + "\" is already defined in " + it->second.file);
            }
            raw.emplace(name, RawClip{file, clip.value()});
        }
    }

    // The clip's JSON with its base chain applied; `chain` catches loops.
    json Merged(const std::string& name, std::vector<std::string>& chain) const {
        const RawClip& clip = raw.at(name);
        const JsonCursor at(clip.value, clip.file, "/clips/" + name);
        at.RequireObject();
        if (!at.Has("base")) return clip.value;
        const JsonCursor baseAt = at.At("base");
        const std::string base = baseAt.String();
        if (!raw.count(base)) baseAt.Fail("unknown base clip \"" + base + "\"");
        if (std::find(chain.begin(), chain.end(), base) != chain.end()) {
            std::string loop;
            for (const auto& c : chain) loop += c + " -> ";
            baseAt.Fail("bases go round in a circle: " + loop + base);
        }
        chain.push_back(base);
        json merged = Merged(base, chain);
        merged.erase("usedBy");    // each clip says for itself where the game asks for it
        merged.erase("abstract");  // a clip built on a base is a real clip unless it says otherwise
        json patch = clip.value;
        patch.erase("base");
        merged.merge_patch(patch);
        return merged;
    }
};

RecipeReader::RecipeReader() : impl_(std::make_unique<Impl>()) {}
RecipeReader::~RecipeReader() = default;

void RecipeReader::AddFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecipeError(file.string(), "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    impl_->Add(text.str(), file.string());
}

void RecipeReader::AddText(const std::string& text, const std::string& fileLabel) {
    impl_->Add(text, fileLabel);
}

std::vector<ClipRecipe> RecipeReader::Clips() const {
    // A base is checked before the clips built on it, so a mistake in a base is reported there and
    // not at the first of its derived clips.
    std::map<std::string, ClipRecipe> done;
    std::function<void(const std::string&)> check = [&](const std::string& name) {
        if (done.count(name)) return;
        const RawClip& raw = impl_->raw.at(name);
        std::vector<std::string> chain{name};
        json merged = impl_->Merged(name, chain);  // validates the whole base chain's links
        if (raw.value.contains("base")) check(raw.value["base"].get<std::string>());
        ClipRecipe clip = ClipParser::Parse(name, JsonCursor(merged, raw.file, "/clips/" + name));
        clip.file = raw.file;
        merged.erase("usedBy");
        clip.digest = name + "\n" + merged.dump();
        done.emplace(name, std::move(clip));
    };
    for (const auto& entry : impl_->raw) check(entry.first);
    std::vector<ClipRecipe> clips;
    for (auto& entry : done) clips.push_back(std::move(entry.second));
    return clips;
}

}  // namespace dino::soundgen
