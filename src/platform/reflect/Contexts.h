#pragma once
// Bookkeeping while reading, writing and copying reflected data. Heavy: include only in the .cpp
// files of the data-file code.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/reflect/FieldCodec.h"

namespace dino {

class Object;
class SceneObject;

// Reading one data file. Errors name the file and the JSON path; reading goes on after an error so
// that one pass reports everything, and the caller refuses the file if any error was reported.
class ReadContext {
  public:
    using AssetLoad = std::function<std::shared_ptr<Asset>(std::string_view type, std::string_view path,
                                                           std::string& error)>;

    explicit ReadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    void Error(std::string_view message);
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }

    // The JSON path of what is being read: "objects[2].components[0].size".
    void Push(std::string_view key);
    void PushIndex(size_t i);
    void Pop();
    const std::string& path() const { return path_; }

    // A reference "#id" to resolve once the whole file is read.
    void DeferRef(void* field, const FieldCodec& codec, std::string id);
    void DefineId(const std::string& id, SceneObject* obj);
    bool HasId(const std::string& id) const { return ids_.contains(id); }
    // Resolves every deferred reference, reporting dangling ones and targets of the wrong type.
    void ResolveRefs();

    AssetLoad loadAsset;

  private:
    struct Fixup {
        void* field;
        const FieldCodec* codec;
        std::string id;
        std::string path;
    };
    std::string file_;
    std::string path_;
    std::vector<size_t> marks_;
    std::vector<std::string> errors_;
    std::vector<Fixup> fixups_;
    std::unordered_map<std::string, SceneObject*> ids_;
};

// Writing a tree back to JSON: every object of the tree gets an id; references to objects outside
// the tree are written as null with a warning.
class WriteContext {
  public:
    std::string IdOf(const Object* target) const;        // empty when outside the written tree
    std::unordered_map<const Object*, std::string> ids;  // objects and components -> object id
};

// Copying a tree: references to objects and components inside the tree point to their copies.
class CopyContext {
  public:
    Object* Remap(Object* original) const {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
    std::unordered_map<const Object*, Object*> map;
};

}  // namespace dino
