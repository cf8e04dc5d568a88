#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Asset.h"

namespace dino {

// Where decoders find the assets an asset refers to (a sprite's texture, a template's clips).
// By default the packaged resources; while a bundle decodes its assets, the bundle's own content
// comes first (a Scope), so a bundle is self-contained.
class AssetResolver {
public:
    using Fn = std::function<std::shared_ptr<Asset>(std::string_view type, std::string_view path, std::string& error)>;

    static std::shared_ptr<Asset> Resolve(std::string_view type, std::string_view path, std::string& error);
    template <class T>
    static std::shared_ptr<T> Resolve(std::string_view path, std::string& error) {
        return std::dynamic_pointer_cast<T>(Resolve(T::kAssetType, path, error));
    }

    class Scope {
    public:
        explicit Scope(Fn fn);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Fn previous_;
    };
};

}  // namespace dino
