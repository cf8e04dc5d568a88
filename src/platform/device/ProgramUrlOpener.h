#pragma once
#include <string>

#include "platform/device/Device.h"

namespace dino {

// An opener that starts `program` (looked up in PATH unless it holds a '/') with the address as its
// only argument, through fork and exec: no shell ever parses the address. The program runs
// detached; the game does not wait for it. Desktop only, and only when the game is told to open
// addresses for real (`Device::SetUrlOpener(ProgramUrlOpener())`).
Device::UrlOpener ProgramUrlOpener(std::string program = "xdg-open");

}  // namespace dino
