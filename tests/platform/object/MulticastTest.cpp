#include "platform/object/Multicast.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace dino;

namespace {

// Handlers write what they heard into one log, so order and count show together.
class MulticastTest : public ::testing::Test {
  protected:
    std::vector<std::string> heard;
    Multicast<int> list;
    // A handler that logs `name` and the argument.
    Multicast<int>::Handler Log(std::string name) {
        return [this, name](int v) { heard.push_back(name + std::to_string(v)); };
    }
};

TEST_F(MulticastTest, CallsEveryHandlerInTheOrderAdded) {
    Object owner;
    list.Add(Log("a"));
    list.Add(owner, Log("b"));
    list.Add(Log("c"));
    list.Invoke(1);
    list.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "c1", "a2", "b2", "c2"}));
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(MulticastTest, AnEmptyHandlerIsIgnored) {
    Object owner;
    list.Add(nullptr);
    list.Add(owner, nullptr);
    EXPECT_TRUE(list.empty());
    list.Invoke(1);  // nothing to call, nothing thrown
}

// An owner destroyed before the call, or by an earlier handler of the same call, silences its handler;
// the entry is dropped at the end of the call.
TEST_F(MulticastTest, ADeadOwnersHandlerIsSkippedAndDropped) {
    struct Case {
        const char* what;
        bool killedByEarlierHandler;
    };
    for (Case c : {Case{"destroyed before the call", false}, Case{"destroyed by an earlier handler", true}}) {
        SCOPED_TRACE(c.what);
        heard.clear();
        Multicast<int> l;
        auto owner = std::make_unique<Object>();
        if (c.killedByEarlierHandler) l.Add([&](int) { owner.reset(); });
        l.Add(*owner, Log("owned"));
        l.Add(Log("free"));
        if (!c.killedByEarlierHandler) owner.reset();
        const size_t before = l.size();
        l.Invoke(1);
        EXPECT_EQ(heard, std::vector<std::string>{"free1"});
        EXPECT_EQ(l.size(), before - 1);
        l.Invoke(2);
        EXPECT_EQ(heard, (std::vector<std::string>{"free1", "free2"}));
    }
}

TEST_F(MulticastTest, AHandlerAddedDuringTheCallRunsFromTheNextOne) {
    bool added = false;
    list.Add([&](int v) {
        heard.push_back("adder" + std::to_string(v));
        // Enough additions to move the list under the loop.
        if (!added)
            for (int i = 0; i < 32; ++i) list.Add(i == 0 ? Log("late") : [](int) {});
        added = true;
    });
    list.Add(Log("b"));
    list.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"adder1", "b1"}));
    list.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"adder1", "b1", "adder2", "b2", "late2"}));
}

// A handler that invokes the list again: the inner call runs every handler, and a dead owner's entry
// is only dropped once the outer call is done, so the outer loop still calls the handlers after it.
TEST_F(MulticastTest, NestedInvokeRunsEveryHandlerAndCompactsOnlyAtTheEnd) {
    auto owner = std::make_unique<Object>();
    list.Add(*owner, Log("dead"));
    list.Add([&](int v) {
        heard.push_back("outer" + std::to_string(v));
        if (v == 1) list.Invoke(2);
    });
    list.Add(Log("last"));
    owner.reset();
    list.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"outer1", "outer2", "last2", "last1"}));
    EXPECT_EQ(list.size(), 2u);
}

// A handler may destroy the holder of the list (a button whose click closes its dialog).
TEST_F(MulticastTest, AHandlerMayDestroyTheListItRunsIn) {
    auto holder = std::make_unique<Multicast<int>>();
    holder->Add([&](int v) {
        heard.push_back("closer" + std::to_string(v));
        holder.reset();
    });
    holder->Add(Log("after"));
    holder->Invoke(1);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"closer1", "after1"}));
}

TEST_F(MulticastTest, ReferenceArgumentsReachTheHandlersUncopied) {
    Multicast<std::string&> names;
    names.Add([](std::string& s) { s += "a"; });
    names.Add([](std::string& s) { s += "b"; });
    std::string s;
    names.Invoke(s);
    EXPECT_EQ(s, "ab");
}

}  // namespace
