#pragma once
#include <string>
#include <string_view>

namespace dino {

struct AddressCheck {
    bool allowed = false;
    std::string address;  // when allowed: trimmed, scheme in lower case; what the opener gets
    std::string reason;   // when refused: why, for the warning
};

// Only store and web addresses may leave the game: http, https, market, amzn, appmarket,
// itms-apps and itms-appss, each followed by "//" and something more. Surrounding whitespace is
// trimmed; spaces or control characters inside refuse the address, as does any other scheme
// (javascript:, file:, intent:, ...). An allowed address starts with a letter, so a program
// that receives it never mistakes it for an option.
AddressCheck CheckAddress(std::string_view address);

// The address made safe to show in a log line: control characters escaped, long ones shortened.
std::string PrintableAddress(std::string_view address);

}  // namespace dino
