#include "platform/device/ProgramUrlOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/device/AddressPolicy.h"
#include "platform/log/Log.h"

namespace dino {
namespace {

std::string FindProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0 ? program : "";
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        size_t end = std::min(dirs.find(':'), dirs.size());
        std::string candidate = std::string(end ? dirs.substr(0, end) : ".") + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == dirs.size()) return "";
        dirs.remove_prefix(end + 1);
    }
}

// Everything between fork and exec is async-signal-safe: the game has other threads (audio, curl),
// and a forked child of a threaded process may not allocate or take locks.
[[noreturn]] void RunDetached(const char* path, char* const argv[]) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
        setsid();  // the opener outlives us and never gets our terminal's signals
        int devnull = open("/dev/null", O_RDONLY);
        if (devnull >= 0) dup2(devnull, STDIN_FILENO);
        close_range(3, ~0u, 0);  // no game file or socket leaks into the browser
        execv(path, argv);
        _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
}

void Open(const std::string& program, const std::string& address) {
    std::string path = FindProgram(program);
    if (path.empty()) {
        Log::Error("Cannot open the address " + PrintableAddress(address) + ": the program \"" + program +
                   "\" was not found");
        return;
    }
    std::string arg0 = program, arg1 = address;
    char* const argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t child = fork();
    if (child < 0) {
        Log::Error("Cannot open the address " + PrintableAddress(address) +
                   ": fork failed: " + std::strerror(errno));
        return;
    }
    if (child == 0) RunDetached(path.c_str(), argv);
    // The middle process exits at once, so the opener is reparented and never becomes our zombie.
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Log::Error("Cannot open the address " + PrintableAddress(address) + ": could not start \"" + path +
                   "\"");
    else
        Log::Info("Opened the address " + PrintableAddress(address) + " with " + path);
}

}  // namespace

Device::UrlOpener ProgramUrlOpener(std::string program) {
    return [program = std::move(program)](const std::string& address) { Open(program, address); };
}

}  // namespace dino
