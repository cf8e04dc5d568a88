/*
 * Decides whether an address may be opened, and makes addresses fit for a log line. CheckAddress
 * trims the text, refuses blanks and control characters inside it, then checks the scheme against
 * a fixed list and requires "//" and something more after it. The first failed test gives the
 * reason, and only a passing address is returned in the result.
 */
#include "platform/device/AddressPolicy.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace dino {
namespace {

constexpr std::string_view kAllowedSchemes[] = {"http",      "https",     "market",    "amzn",
                                                "appmarket", "itms-apps", "itms-appss"};

bool IsSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
// Taking an unsigned char matters: bytes of 0x80 and up, as in UTF-8 text, would be negative as
// signed chars and count as controls.
bool IsControlOrSpace(unsigned char c) {
    return c <= ' ' || c == 0x7F;
}
bool IsSchemeChar(unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string AllowedList() {
    std::string out;
    for (auto s : kAllowedSchemes) out += (out.empty() ? "" : ", ") + std::string(s);
    return out;
}

AddressCheck Refuse(std::string reason) {
    return {false, {}, std::move(reason)};
}

}  // namespace

AddressCheck CheckAddress(std::string_view raw) {
    std::string_view a = Trim(raw);
    if (a.empty()) return Refuse("the address is empty");
    if (std::any_of(a.begin(), a.end(), [](unsigned char c) { return IsControlOrSpace(c); }))
        return Refuse("the address contains spaces or control characters");
    size_t colon = a.find(':');
    // colon > 0 rules out an empty scheme such as ":x", and the first character must be a letter,
    // so "1http:" fails too.
    bool schemeOk =
        colon != std::string_view::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(a[0])) &&
        std::all_of(a.begin(), a.begin() + colon, [](unsigned char c) { return IsSchemeChar(c); });
    if (!schemeOk) return Refuse("the address has no scheme (allowed: " + AllowedList() + ")");
    // Lowered before the lookup because the list is in lower case: "HTTPS" matches as "https".
    std::string scheme(a.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (std::find(std::begin(kAllowedSchemes), std::end(kAllowedSchemes), scheme) ==
        std::end(kAllowedSchemes))
        return Refuse("the scheme \"" + scheme + "\" is not allowed (allowed: " + AllowedList() + ")");
    std::string_view rest = a.substr(colon + 1);
    // Size 2 means the slashes are all there is. The same message covers a missing "//", as in
    // "market:x".
    if (!rest.starts_with("//") || rest.size() == 2) return Refuse("nothing follows \"" + scheme + "://\"");
    // Just the scheme changes case; the rest may be case-sensitive and is passed on as it came.
    return {true, scheme + ":" + std::string(rest), {}};
}

// The cut is made at 200 input bytes, before escaping, so the result can be longer: a newline
// becomes the four characters \x0A. Quotes and backslashes are escaped too, so the closing quote
// and the escapes stay unambiguous.
std::string PrintableAddress(std::string_view address) {
    constexpr size_t kMaxShown = 200;
    std::string out = "\"";
    for (unsigned char c : address.substr(0, kMaxShown)) {
        if (c < ' ' || c == 0x7F || c == '"' || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += address.size() > kMaxShown ? "\"..." : "\"";
    return out;
}

}  // namespace dino
