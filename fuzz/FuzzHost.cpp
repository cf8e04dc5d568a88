#include "FuzzHost.h"

#include <cstdlib>

#include "platform/assets/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "runtime/Runtime.h"

namespace dino::fuzz {

Engine& Host() {
    static Engine* engine = [] {
        // DINO_FUZZ_LOG=1 shows the log, to see what a reader said about an input.
        const char* show = std::getenv("DINO_FUZZ_LOG");
        Log::SetStderrEnabled(show && *show == '1');
        Log::SetStackTraces(false);
        const char* resources = std::getenv("DINO_FUZZ_RESOURCES");
        Resources::SetRoot(resources && *resources ? resources : DINO_FUZZ_RESOURCES);
        // Leaked on purpose: static destruction order at exit is not what a target is about.
        auto* e = new Engine();
        InstallRuntime(*e, RuntimeOptions{});
        return e;
    }();
    return *engine;
}

}  // namespace dino::fuzz
