#pragma once
#include <string>
#include <string_view>

namespace dino {

// Test runs make no requests off this machine. With DINO_NET_LOOPBACK_ONLY set in the environment
// (CTest sets it for every test it runs), a request for any address outside this machine ends the
// process with one line naming the address, before a name is looked up or a byte is sent: a test
// that would reach for the network fails at once instead of passing on what a resolver answered.
// Unset (the shipped game), nothing changes.
class LoopbackOnly {
  public:
    static constexpr const char* kVariable = "DINO_NET_LOOPBACK_ONLY";

    // Whether the variable is set to anything but "" or "0"; read on every call, so a test may set it.
    static bool Enabled();
    // Whether `url` stays on this machine: file:// addresses, and hosts localhost, 127.x.x.x and ::1.
    // An address that cannot be read has no host of this machine.
    static bool IsLocal(std::string_view url);
    // The line the process ends with for `url`.
    static std::string Refusal(std::string_view url);
    // Before a transfer of `url` starts: ends the process (abort) when enabled and `url` is not local.
    static void Check(std::string_view url);
};

}  // namespace dino
