// Bundles as downloaded: the zip layer and everything inside.
#include "../BundleUse.h"
#include "../FuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dino::fuzz::Host();
    dino::fuzz::UseBundle(dino::fuzz::Bytes(data, size));
    return 0;
}
