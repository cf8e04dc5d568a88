// Bundles with a sound zip layer (good checksums) around hostile files: the input is the files
// (BundleEntries), zipped here, so mutations reach the manifest and the assets.
#include <string>
#include <vector>

#include "../BundleEntries.h"
#include "../BundleUse.h"
#include "../FuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dino::fuzz::Host();
    std::vector<std::uint8_t> zip;
    std::string error;
    if (!dino::ZipArchive::Build(dino::fuzz::BundleEntries::Parse(data, size), zip, error)) return 0;
    dino::fuzz::UseBundle(zip);
    return 0;
}
