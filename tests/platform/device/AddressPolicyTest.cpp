/*
 * Pins down which addresses CheckAddress lets through and in what form, and how PrintableAddress
 * renders an address for messages. An accepted address comes back normalised with its scheme in
 * lower case; a refused one comes back as an empty address plus a reason.
 */
#include "platform/device/AddressPolicy.h"

#include <gtest/gtest.h>

using namespace dino;

// The scheme is compared as a whole, so "httpx" and "http-s" fail although they begin like an
// allowed one. An allowed scheme alone is not enough either: "//" and something after it must
// follow. Whitespace is trimmed at the ends but refused in the middle, and control characters are
// refused as well.
TEST(AddressPolicy, OnlyStoreAndWebSchemesPass) {
    struct Case {
        // A std::string rather than a C string, because the last case contains a null byte. Its
        // explicit length of 25 is made of 20 characters of address, the null and the four letters
        // of "tail"; without it the string would end at the null and be an allowed address.
        std::string in;
        bool allowed;
        std::string out;  // what the opener receives when allowed
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.dino", true,
         "https://play.google.com/store/apps/details?id=com.example.dino"},
        {"http://example.com/", true, "http://example.com/"},
        {"market://details?id=com.example.dino", true, "market://details?id=com.example.dino"},
        {"amzn://apps/android?p=com.example.dino", true, "amzn://apps/android?p=com.example.dino"},
        {"appmarket://details?id=com.example.dino", true, "appmarket://details?id=com.example.dino"},
        {"itms-apps://itunes.apple.com/app/id123", true, "itms-apps://itunes.apple.com/app/id123"},
        {"itms-appss://apps.apple.com/app/id123", true, "itms-appss://apps.apple.com/app/id123"},
        {"HTTPS://Example.com/Path", true, "https://Example.com/Path"},  // scheme lower-cased, rest kept
        {"Market://details?id=x", true, "market://details?id=x"},
        {"  https://example.com/\n", true, "https://example.com/"},  // surrounding whitespace trimmed
        {"https://例子.测试/路径", true, "https://例子.测试/路径"},
        {"javascript:alert(1)", false, ""},
        {"JavaScript://%0Aalert(1)", false, ""},
        {"file:///etc/passwd", false, ""},
        {"intent://scan/#Intent;scheme=zxing;end", false, ""},
        {"data:text/html,<script>", false, ""},
        {"httpx://example.com", false, ""},
        {"http-s://example.com", false, ""},
        {"example.com/page", false, ""},  // missing scheme
        {"//example.com/page", false, ""},
        {"://example.com", false, ""},
        {"-https://example.com", false, ""},
        {"", false, ""},
        {"   ", false, ""},
        {"https:", false, ""},
        {"https://", false, ""},
        {"https:example.com", false, ""},
        {"https://exa mple.com", false, ""},
        {"https://example.com/\x01", false, ""},
        {"https://example.com/\x7F", false, ""},
        {std::string("https://example.com/\0tail", 25), false, ""},
    };
    for (auto& c : cases) {
        AddressCheck check = CheckAddress(c.in);
        // Failure messages go through PrintableAddress, as some inputs hold control characters
        // that would garble the output.
        EXPECT_EQ(check.allowed, c.allowed) << PrintableAddress(c.in) << ": " << check.reason;
        if (c.allowed) {
            EXPECT_EQ(check.address, c.out) << PrintableAddress(c.in);
        } else {
            EXPECT_TRUE(check.address.empty());
            EXPECT_FALSE(check.reason.empty()) << PrintableAddress(c.in);
        }
    }
}

TEST(AddressPolicy, RefusalNamesTheSchemeAndTheAllowedOnes) {
    AddressCheck check = CheckAddress("FILE:///etc/passwd");
    // The input has the scheme in capitals, but the reason quotes it in lower case, in the form in
    // which it was compared.
    EXPECT_NE(check.reason.find("\"file\""), std::string::npos) << check.reason;
    EXPECT_NE(check.reason.find("itms-appss"), std::string::npos) << check.reason;
}

TEST(AddressPolicy, PrintableAddressEscapesControlsAndShortens) {
    // Line feed is byte 10 and becomes \x0A, the double quote is byte 34 and becomes \x22.
    // Escaping the quote keeps the surrounding quotes unambiguous.
    EXPECT_EQ(PrintableAddress("a\nb\"c"), "\"a\\x0Ab\\x22c\"");
    std::string longAddress = "https://example.com/" + std::string(500, 'x');
    std::string shown = PrintableAddress(longAddress);
    // The input has 520 characters. The dots come after the closing quote, so they cannot be taken
    // for a part of the address.
    EXPECT_LT(shown.size(), 210u);
    EXPECT_TRUE(shown.ends_with("\"...")) << shown;
}
