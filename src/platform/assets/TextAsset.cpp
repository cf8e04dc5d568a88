/*
 * Registers, during static initialization, a loader that copies the bytes of a .json or .txt file
 * unchanged into a TextAsset, with no check or conversion of their encoding.
 */
#include "platform/assets/TextAsset.h"

#include "platform/assets/AssetLoader.h"

namespace dino {

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    AssetLoaders::Register({TextAsset::kAssetType,
                            {".json", ".txt"},
                            [](std::string_view, const std::vector<uint8_t>& bytes, std::string&) {
                                return std::make_shared<TextAsset>(std::string(bytes.begin(), bytes.end()));
                            }});
    return true;
}();
}  // namespace

}  // namespace dino
