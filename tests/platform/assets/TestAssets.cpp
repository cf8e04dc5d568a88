/*
 * Registers the Holder script's asset fields by name, so that prefab JSON can fill them, and two
 * loaders that turn file bytes into a Blob.
 */
#include "TestAssets.h"

#include "platform/assets/AssetLoader.h"

namespace dino {

DINO_REGISTER(Holder, Script) {
    t.Field("_Blob", &Holder::_Blob);
    t.Field("_Text", &Holder::_Text);
    t.Field("_Nested", &Holder::_Nested);
}

namespace test {

void RegisterBlobLoader() {
    AssetLoaders::Register({Blob::kAssetType,
                            {".blob"},
                            [](std::string_view, const std::vector<uint8_t>& bytes,
                               std::string& error) -> std::shared_ptr<Asset> {
                                // The comma sets the error first and then returns null, so an
                                // empty file fails with a message.
                                if (bytes.empty()) return error = "an empty blob", nullptr;
                                return std::make_shared<Blob>(bytes);
                            }});
}

// Unlike the plain loader, this one accepts empty files; the final true marks its assets to be
// kept when unused.
void RegisterKeptBlobLoader() {
    AssetLoaders::Register(
        {kKeptBlob,
         {".kblob"},
         [](std::string_view, const std::vector<uint8_t>& bytes, std::string&) -> std::shared_ptr<Asset> {
             return std::make_shared<Blob>(bytes);
         },
         true});
}

}  // namespace test
}  // namespace dino
