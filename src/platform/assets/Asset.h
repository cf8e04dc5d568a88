#pragma once
#include <cstddef>
#include <string>

namespace dino {

// Base of everything loaded by resource path: textures, sprites, clips, templates, animation
// controllers and clips, text. Each concrete type names its kind for data files and the loaders:
//     static constexpr const char* kAssetType = "Sprite";
// Assets are shared (std::shared_ptr); the resource cache holds one reference of its own.
class Asset {
  public:
    virtual ~Asset() = default;
    const std::string& path() const { return path_; }  // resource path without extension, or bundle:name
    void setPath(std::string p) { path_ = std::move(p); }
    // Approximate memory held, in bytes, for the cache's accounting.
    virtual size_t memoryBytes() const { return 0; }
    // Kept by the cache while nobody uses it: let go of what can be made again from what stays.
    virtual void TrimWhileUnused() {}

    // An asset whose source was unloaded together with its assets (a bundle unloaded with
    // unloadAllLoadedObjects). Holders keep a valid object, but its content is gone: treat it as
    // missing. Releasing twice does nothing.
    bool released() const { return released_; }
    void Release() {
        if (released_) return;
        released_ = true;
        OnRelease();
    }

  protected:
    // Frees the content (pixels, samples, text). Runs once, on the main thread.
    virtual void OnRelease() {}

  private:
    std::string path_;
    bool released_ = false;
};

}  // namespace dino
