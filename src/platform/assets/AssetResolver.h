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
//
// Mounted sources sit between the two: a loaded scene bundle mounts its content for as long as it is
// loaded, because its scene is read later by the scene manager, outside any Scope of the bundle.
class AssetResolver {
  public:
    using Fn = std::function<std::shared_ptr<Asset>(std::string_view type, std::string_view path,
                                                    std::string& error)>;

    static std::shared_ptr<Asset> Resolve(std::string_view type, std::string_view path, std::string& error);
    template <class T>
    static std::shared_ptr<T> Resolve(std::string_view path, std::string& error) {
        return std::dynamic_pointer_cast<T>(Resolve(T::kAssetType, path, error));
    }
    // What Resolve answers with no Scope in force: the mounted sources, newest first, then the
    // resources. A Scope's function calls this for what its bundle does not hold.
    static std::shared_ptr<Asset> ResolveDefault(std::string_view type, std::string_view path,
                                                 std::string& error);

    // A mounted source answers null with an empty error for what it does not hold (the next source is
    // asked), and null with an error for what it holds but cannot decode. Returns an id for Unmount.
    static int Mount(Fn source);
    static void Unmount(int id);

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
