/*
 * Answers a decoder's request for another asset by trying sources in order. Resolve goes to the
 * function of the innermost Scope, or else to ResolveDefault, which walks the mounted sources and
 * ends at Resources. The current function and the mount list are shared by the whole program.
 */
#include "platform/assets/AssetResolver.h"

#include <utility>
#include <vector>

#include "platform/assets/Resources.h"

namespace dino {

namespace {
AssetResolver::Fn& Current() {
    static AssetResolver::Fn fn;
    return fn;
}

struct Mounted {
    int id;
    AssetResolver::Fn source;
};
std::vector<Mounted>& Mounts() {
    static std::vector<Mounted> m;
    return m;
}
int nextMount = 1;
}  // namespace

std::shared_ptr<Asset> AssetResolver::Resolve(std::string_view type, std::string_view path,
                                              std::string& error) {
    // A Scope's function replaces the default search, so mounts are reached only if it calls
    // ResolveDefault.
    if (Current()) return Current()(type, path, error);
    return ResolveDefault(type, path, error);
}

std::shared_ptr<Asset> AssetResolver::ResolveDefault(std::string_view type, std::string_view path,
                                                     std::string& error) {
    // A copy: decoding a mounted asset may mount or unmount (it never should, but a dangling
    // iterator is not how we want to find out).
    auto mounts = Mounts();
    // With ids 1 and 2 mounted in that order, 2 is asked first.
    for (auto it = mounts.rbegin(); it != mounts.rend(); ++it) {
        std::string err;
        if (auto a = it->source(type, path, err)) return a;
        // Going on to older sources here would hide the decoding error behind another asset of the
        // same name.
        if (!err.empty()) {
            error = std::move(err);
            return nullptr;
        }
    }
    return Resources::Load(type, path, &error);
}

int AssetResolver::Mount(Fn source) {
    Mounts().push_back({nextMount, std::move(source)});
    return nextMount++;
}

void AssetResolver::Unmount(int id) {
    std::erase_if(Mounts(), [id](const Mounted& m) { return m.id == id; });
}

// The function in force moves into previous_ and returns on destruction, so nested scopes must end
// in reverse order of creation.
AssetResolver::Scope::Scope(Fn fn) : previous_(std::move(Current())) {
    Current() = std::move(fn);
}
AssetResolver::Scope::~Scope() {
    Current() = std::move(previous_);
}

}  // namespace dino
