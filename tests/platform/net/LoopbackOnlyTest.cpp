/*
 * Tests a switch, read from an environment variable, that confines requests to this machine. The
 * tests cover which addresses count as local, which values turn the switch on, and what a
 * WebRequest does while it is on: an outside address ends the process, a loopback one runs
 * normally.
 */
#include "platform/net/LoopbackOnly.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "NetTestSupport.h"
#include "platform/net/WebRequest.h"
#include "support/TestWebServer.h"

namespace dino::test {
namespace {

// Sets the variable for one test and puts back what the run had (CTest sets it for every test).
class LoopbackOnlyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The text is copied because a later setenv may invalidate the pointer from getenv. An
        // unset variable stays nullopt, so TearDown removes it again instead of leaving it empty.
        if (const char* v = std::getenv(LoopbackOnly::kVariable)) saved_ = v;
    }
    void TearDown() override { Set(saved_); }
    static void Set(const std::optional<std::string>& value) {
        if (value)
            ::setenv(LoopbackOnly::kVariable, value->c_str(), 1);
        else
            ::unsetenv(LoopbackOnly::kVariable);
    }

  private:
    std::optional<std::string> saved_;
};

TEST_F(LoopbackOnlyTest, OnlyAddressesOfThisMachineAreLocal) {
    const struct {
        const char* url;
        bool local;
    } cases[] = {
        {"http://127.0.0.1:9/ad/", true},
        {"https://127.200.3.4/AdConfig.json", true},
        {"HTTP://LocalHost:8765/ad/", true},
        {"http://[::1]:8080/x", true},
        {"http://user@127.0.0.1/x", true},
        {"file:///data/game/StreamingAssets/egg.dinobnd", true},
        {"https://promo.pebblehatch.example/ad/", false},
        {"http://10.255.255.53/", false},
        {"http://128.0.0.1/", false},
        {"http://[::2]/", false},
        {"http://localhost.example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://127.0.0.1@promo.example/", false},  // the host is after the "@"
        {"http://", false},
        {"not an address", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LoopbackOnly::IsLocal(c.url), c.local) << c.url;
}

TEST_F(LoopbackOnlyTest, AnyValueButEmptyOrZeroTurnsItOn) {
    const struct {
        std::optional<std::string> value;
        bool enabled;
    } cases[] = {{std::nullopt, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const auto& c : cases) {
        Set(c.value);
        EXPECT_EQ(LoopbackOnly::Enabled(), c.enabled) << c.value.value_or("(unset)");
    }
}

TEST_F(LoopbackOnlyTest, ARequestOffThisMachineEndsTheProcessNamingTheAddress) {
    // The threadsafe style runs the test binary afresh for the child process instead of continuing
    // after a bare fork, which is unreliable once threads exist. The child repeats this test from
    // its start, so it sets the variable too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Set("1");
    // The expected text is a regular expression, hence the escaped dots in the address.
    EXPECT_DEATH(
        {
            auto request = WebRequest::Get("http://promo.invalid/ad/AdConfig.json");
            PollUntilDone(*request);
        },
        "DINO_NET_LOOPBACK_ONLY is set: a request for \"http://promo\\.invalid/ad/AdConfig\\.json\" would "
        "leave this machine");
}

TEST_F(LoopbackOnlyTest, RequestsOnThisMachineRunAsUsual) {
    Set("1");
    TempFolder files;
    files.Write("hello.txt", "hello dino");
    TestWebServer server{files.path()};
    server.Start();
    auto request = WebRequest::Get(server.Url("hello.txt"));
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "hello dino");
    server.Stop();
}

}  // namespace
}  // namespace dino::test
