// Animator controllers (".controller.json"); their clips come from the packaged resources.
#include <string>
#include <vector>

#include "../FuzzHost.h"
#include "platform/anim/AnimationParser.h"
#include "platform/anim/AnimatorController.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dino::fuzz::Host();
    std::vector<std::string> errors;
    // Only the parse is exercised: the controller is dropped on return without being played. The
    // errors vector is fresh for each input, so a summary never mixes two inputs.
    auto controller =
        dino::AnimationParser::ParseController(dino::fuzz::Text(data, size), "fuzz.controller.json", errors);
    if (!controller) dino::Log::Warning(dino::AnimationParser::Summary(errors));
    return 0;
}
