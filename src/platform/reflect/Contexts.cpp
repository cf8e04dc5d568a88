/*
 * Tracks where a read has got to, which errors it met and which ids it has seen. Each pushed step
 * saves the old path length and Pop cuts back to it, so pushes and pops must pair up.
 */
#include "platform/reflect/Contexts.h"

#include "platform/object/SceneObject.h"

namespace dino {

void ReadContext::Error(std::string_view m) {
    errors_.push_back(file_ + ": " + (path_.empty() ? std::string("(top)") : path_) + ": " + std::string(m));
}

void ReadContext::Push(std::string_view key) {
    marks_.push_back(path_.size());
    if (!path_.empty()) path_ += '.';
    path_ += key;
}

void ReadContext::PushIndex(size_t i) {
    marks_.push_back(path_.size());
    path_ += '[' + std::to_string(i) + ']';
}

void ReadContext::Pop() {
    path_.resize(marks_.back());
    marks_.pop_back();
}

void ReadContext::DeferRef(void* field, const FieldCodec& codec, std::string id) {
    // The path is saved now because path_ will have moved on by the time the reference is
    // resolved.
    fixups_.push_back({field, &codec, std::move(id), path_});
}

void ReadContext::DefineId(const std::string& id, SceneObject* obj) {
    if (!ids_.emplace(id, obj).second) Error("duplicate id \"" + id + "\" (ids are unique within a file)");
}

std::string WriteContext::IdOf(const Object* target) const {
    auto it = ids.find(target);
    return it == ids.end() ? std::string{} : it->second;
}

}  // namespace dino
