#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/CoreTypes.h"
#include "platform/assets/Asset.h"
#include "platform/object/Script.h"

namespace dino {

// Packaged resources by folder and name ("Audios/" + "touch_blinking"). A missing asset is no error
// here (the callers say what it means for them); a file that is there but cannot be decoded is
// logged as an error naming the file.
class MgrResource : public Script {
    DINO_COMPONENT(MgrResource)
  public:
    // Folder prefix + name; nothing for a value outside the table.
    static std::optional<std::string> PathOf(std::string_view objectName, ResourceRoot type);

    // The first asset type (in the order of the registered loaders) that has a file at the path.
    std::shared_ptr<Asset> Load(std::string_view objectName, ResourceRoot type);
    // Only an asset of type T.
    template <class T>
    std::shared_ptr<T> Load(std::string_view objectName, ResourceRoot type) {
        return std::dynamic_pointer_cast<T>(LoadTyped(objectName, type, T::kAssetType));
    }

  private:
    static std::shared_ptr<Asset> LoadTyped(std::string_view objectName, ResourceRoot type,
                                            std::string_view assetType);
};

}  // namespace dino
