// Animation clips (".anim.json").
#include <string>
#include <vector>

#include "../FuzzHost.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationParser.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dino::fuzz::Host();
    std::vector<std::string> errors;
    auto clip = dino::AnimationParser::ParseClip(dino::fuzz::Text(data, size), "fuzz.anim.json", errors);
    // A rejected clip is an expected outcome, so its collected errors are logged as one summary
    // and the run still returns 0, which lets libFuzzer keep the input.
    if (!clip) dino::Log::Warning(dino::AnimationParser::Summary(errors));
    return 0;
}
