// Template files (one object tree): read, and when accepted written back and read again, as a bundle
// build and a copy would.
#include <memory>
#include <string>
#include <vector>

#include "../FuzzHost.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/DataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dino::fuzz::Host();
    std::unique_ptr<dino::SceneObject> root;
    std::vector<std::string> errors;
    if (!dino::DataFile::ReadTemplate(dino::fuzz::Text(data, size), "fuzz.prefab.json", root, errors)) {
        dino::Log::Warning(dino::DataFile::Summary(errors));
        return 0;
    }
    const std::string again = dino::DataFile::WriteTree(*root);
    std::unique_ptr<dino::SceneObject> copy;
    errors.clear();
    // What the writer wrote, the reader must take back.
    if (!dino::DataFile::ReadTemplate(again, "fuzz.prefab.json (written back)", copy, errors))
        dino::Log::Error(dino::DataFile::Summary(errors));
    return 0;
}
