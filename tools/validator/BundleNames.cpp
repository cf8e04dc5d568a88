#include "validator/BundleNames.h"

#include "platform/assets/StreamingAssets.h"

namespace dino::validate {

std::string BundleNames::ForTemplate(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string BundleNames::FileName(std::string_view bundle) {
    return std::string(bundle) + StreamingAssets::kBundleSuffix;
}

}  // namespace dino::validate
