// Scene files: the data-file reader on hostile text, templates resolved from the packaged resources.
#include <string>
#include <vector>

#include "../FuzzHost.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/DataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dino::fuzz::Host();
    dino::SceneData scene;
    std::vector<std::string> errors;
    if (!dino::DataFile::ReadScene(dino::fuzz::Text(data, size), "fuzz.scene.json", scene, errors))
        dino::Log::Warning(dino::DataFile::Summary(errors));
    return 0;
}
