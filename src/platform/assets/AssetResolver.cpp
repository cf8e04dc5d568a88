#include "platform/assets/AssetResolver.h"

#include "platform/assets/Resources.h"

namespace dino {

namespace {
AssetResolver::Fn& Current() {
    static AssetResolver::Fn fn;
    return fn;
}
}  // namespace

std::shared_ptr<Asset> AssetResolver::Resolve(std::string_view type, std::string_view path, std::string& error) {
    if (Current()) return Current()(type, path, error);
    return Resources::Load(type, path, &error);
}

AssetResolver::Scope::Scope(Fn fn) : previous_(std::move(Current())) { Current() = std::move(fn); }
AssetResolver::Scope::~Scope() { Current() = std::move(previous_); }

}  // namespace dino
