/*
 * Parses the command line, starts the game and runs it, turning each outcome into an exit status.
 */
#include <cstdio>

#include "app/GameHost.h"
#include "app/GameOptions.h"

int main(int argc, char** argv) {
    dino::GameOptions options;
    // A status here may be 0: --help ends the program without being a failure.
    if (auto status = dino::ParseGameOptions(argc, argv, options)) return *status;
    dino::GameHost host(std::move(options));
    if (!host.Start()) return 1;
    return host.Run();
}
