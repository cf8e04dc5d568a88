/*
 * Tests WebRequest and the shared WebRequests queue against a loopback server that can delay, cut,
 * enlarge, redirect or refuse its answers. A request waits in the queue, starts when there is room
 * under the cap, and ends with a body or an error text; WebRequests::Poll moves it along and runs
 * its completion handlers. The tests act as the engine by polling in a loop. The queue and its cap
 * outlive each test, so the fixture resets the cap.
 */
#include "platform/net/WebRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "NetTestSupport.h"
#include "platform/net/WebRequests.h"
#include "support/TestWebServer.h"

namespace dino::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class WebRequestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        files_.Write("hello.txt", "hello dino");
        // Holds every byte value four times, zero included, so a body cut at a zero or altered as
        // text would not match.
        for (int i = 0; i < 1024; ++i) blob_.push_back(static_cast<char>(i % 256));
        files_.Write("blob.bin", blob_);
        server_.Start();
    }
    void TearDown() override {
        server_.Stop();
        // The cap is shared by the whole process. TearDown also runs after a failed ASSERT, so a
        // test that lowered the cap cannot affect the next one.
        WebRequests::SetMaxRunning(6);
    }

    TempFolder files_;
    TestWebServer server_{files_.path()};
    std::string blob_;
};

TEST_F(WebRequestTest, DeliversTextAndBytes) {
    auto text = WebRequest::Get(server_.Url("hello.txt"));
    auto blob = WebRequest::Get(server_.Url("blob.bin"));
    ASSERT_TRUE(PollUntil([&] { return text->isDone() && blob->isDone(); }));

    EXPECT_EQ(text->error(), "");
    EXPECT_EQ(text->status(), 200);
    EXPECT_EQ(text->text(), "hello dino");
    EXPECT_EQ(blob->error(), "");
    // Must stop the test on a mismatch, because the next line reads index 255.
    ASSERT_EQ(blob->bytes().size(), blob_.size());
    // The bytes are unsigned: the last value has to read as 255, not -1.
    EXPECT_EQ(blob->bytes()[255], 255);
    EXPECT_EQ(blob->text(), blob_);
    EXPECT_FLOAT_EQ(blob->progress(), 1.0f);
}

TEST_F(WebRequestTest, CompletionHandlersRunOnceInsidePoll) {
    auto request = WebRequest::Get(server_.Url("hello.txt"));
    int calls = 0;
    request->OnCompleted([&] { ++calls; });
    EXPECT_EQ(calls, 0);  // nothing happens before the engine polls
    ASSERT_TRUE(PollUntilDone(*request));
    // Further frames after completion show that the handler is not called a second time.
    PollFrames(3);
    EXPECT_EQ(calls, 1);
}

struct HttpErrorCase {
    int forcedStatus;  // 0: serve files
    std::string path;
    long status;
};

class WebRequestHttpErrorTest : public WebRequestTest, public ::testing::WithParamInterface<HttpErrorCase> {};

TEST_P(WebRequestHttpErrorTest, StatusFromFourHundredIsAnError) {
    server_.ForceStatus(GetParam().forcedStatus);
    auto request = WebRequest::Get(server_.Url(GetParam().path));
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->status(), GetParam().status);
    EXPECT_THAT(request->error(), HasSubstr("HTTP " + std::to_string(GetParam().status)));
    EXPECT_THAT(request->error(), HasSubstr(server_.Url(GetParam().path)));
}

// The encoded dots stand for "..", a path leading out of the served folder, and must give 404. The
// forced 403 and 500 ask for a file that exists, so the status alone has to make the error.
INSTANTIATE_TEST_SUITE_P(Statuses, WebRequestHttpErrorTest,
                         ::testing::Values(HttpErrorCase{0, "missing.txt", 404},
                                           HttpErrorCase{0, "%2E%2E/hello.txt", 404},
                                           HttpErrorCase{403, "hello.txt", 403},
                                           HttpErrorCase{500, "hello.txt", 500}));

TEST_F(WebRequestTest, RefusedConnectionIsAnError) {
    // The port was free a moment ago and nothing is started on it, so the connection should be
    // refused.
    const std::string url = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/hello.txt";
    auto request = WebRequest::Get(url);
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_THAT(request->error(), StartsWith("GET " + url + ": "));
    // Leaves out the first letter to match both "Connect" and "connect".
    EXPECT_THAT(request->error(), HasSubstr("onnect"));
    // No HTTP answer arrived, so there is no status to report.
    EXPECT_EQ(request->status(), 0);
}

TEST_F(WebRequestTest, SlowAnswerHitsTheTimeLimit) {
    // The limit of 200 ms is far below the delay of 5 s, and PollUntil allows at least 2000 * 5 ms
    // = 10 s. If the limit were ignored, the answer would still arrive and the checks would fail,
    // rather than the wait running out.
    server_.SetDelay(std::chrono::seconds(5));
    auto request = WebRequest::Get(server_.Url("hello.txt"), {.timeoutMs = 200});
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_THAT(request->error(), HasSubstr("timed out"));
    EXPECT_EQ(request->text(), "");
}

TEST_F(WebRequestTest, TruncatedBodyIsAnError) {
    server_.SetTruncatedBody(true);
    auto request = WebRequest::Get(server_.Url("blob.bin"));
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_THAT(request->error(), HasSubstr(server_.Url("blob.bin")));
    EXPECT_NE(request->error(), "");
}

// The parameter says whether the server announces the body size beforehand. Without that, the
// limit can only be applied by counting bytes as they arrive.
class WebRequestSizeLimitTest : public WebRequestTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WebRequestSizeLimitTest, OversizeBodyStopsTheTransfer) {
    const bool announced = GetParam();
    // 4 MiB against a limit of 1 MiB, which is the 1048576 in the message. Part of the body may be
    // kept, but no more than the limit.
    server_.SetHugeBody(4u * 1024u * 1024u, announced);
    auto request = WebRequest::Get(server_.Url("huge.bin"), {.maxBytes = 1024u * 1024u});
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_THAT(request->error(), HasSubstr("size limit of 1048576 bytes"));
    EXPECT_LE(request->bytes().size(), 1024u * 1024u);
}

TEST_P(WebRequestSizeLimitTest, BodyWithinTheLimitArrives) {
    server_.SetHugeBody(3u * 1024u * 1024u, GetParam());
    // No limit is passed, so this also shows that the default one lets 3 MiB through.
    auto request = WebRequest::Get(server_.Url("huge.bin"));
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->bytes().size(), 3u * 1024u * 1024u);
}

INSTANTIATE_TEST_SUITE_P(AnnouncedOrStreamed, WebRequestSizeLimitTest, ::testing::Bool());

enum class Cancel { Release, DropLastReference, ReleaseBeforeStart };

class WebRequestCancelTest : public WebRequestTest, public ::testing::WithParamInterface<Cancel> {};

TEST_P(WebRequestCancelTest, CancelledRequestLeavesNothingBehind) {
    // The long delay keeps the answer from arriving before the request is cancelled.
    server_.SetDelay(std::chrono::seconds(5));
    auto request = WebRequest::Get(server_.Url("hello.txt"));
    // The handler shares ownership of the flag, so a late call would still write to valid memory,
    // even after the test has returned.
    auto completed = std::make_shared<bool>(false);
    request->OnCompleted([completed] { *completed = true; });
    // No poll has run yet, so the request is still waiting and the server must not hear of it.
    if (GetParam() == Cancel::ReleaseBeforeStart) {
        request->Release();
    } else {
        // Waits until the server has counted the request, so the other two ways cancel a transfer
        // that is really under way.
        ASSERT_TRUE(PollUntil([&] { return server_.RequestCount("/hello.txt") == 1; }));
        EXPECT_EQ(WebRequests::runningCount(), 1u);
        if (GetParam() == Cancel::Release) request->Release();
        // Dropping the caller's pointer can cancel only if the queue keeps no owning reference of
        // its own.
        if (GetParam() == Cancel::DropLastReference) request.reset();
    }
    // Checked before the next poll: cancelling has to free the slot at once, not in a later frame.
    EXPECT_EQ(WebRequests::runningCount(), 0u);
    EXPECT_EQ(WebRequests::waitingCount(), 0u);
    PollFrames(5);
    EXPECT_FALSE(*completed);
    // The pointer is null after DropLastReference. A released request never becomes done, so
    // waiting for isDone on it would not end.
    if (request) {
        EXPECT_TRUE(request->isReleased());
        EXPECT_FALSE(request->isDone());
        request->Release();  // twice is harmless
    }
    if (GetParam() == Cancel::ReleaseBeforeStart) {
        EXPECT_EQ(server_.RequestCount("/hello.txt"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, WebRequestCancelTest,
                         ::testing::Values(Cancel::Release, Cancel::DropLastReference,
                                           Cancel::ReleaseBeforeStart));

TEST_F(WebRequestTest, HandlersMayDropTheirRequestAndReleaseOthers) {
    auto first = WebRequest::Get(server_.Url("hello.txt"));
    auto second = WebRequest::Get(server_.Url("blob.bin"));
    int calls = 0;
    // The handler destroys the last outside reference to its own request while it runs, so Poll
    // has to keep the request alive until the handler returns. The null check covers the other
    // request having already been dropped.
    first->OnCompleted([&] {
        ++calls;
        first.reset();  // the last reference to the request now completing
        if (second) second->Release();
    });
    second->OnCompleted([&] {
        ++calls;
        second.reset();
        if (first) first->Release();
    });
    ASSERT_TRUE(PollUntil([&] { return calls > 0 && WebRequests::runningCount() == 0; }));
    PollFrames(3);
    // Whichever finished first cancelled the other, even when both ended in the same frame.
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestTest, HigherPriorityStartsFirstWhenTheCapIsReached) {
    // With one slot, requests finish in the order they start, so the completion list shows the
    // starting order.
    WebRequests::SetMaxRunning(1);
    std::vector<std::string> completed;
    std::vector<std::shared_ptr<WebRequest>> requests;
    const std::vector<std::pair<std::string, int>> queued = {
        {"a", 0}, {"b", 5}, {"c", 1}, {"d", 5}, {"e", -2}};
    for (const auto& [name, priority] : queued) {
        files_.Write(name + ".txt", name);
        requests.push_back(WebRequest::Get(server_.Url(name + ".txt"), {.priority = priority}));
        // The name is copied into the handler, which runs long after this loop step.
        requests.back()->OnCompleted([&completed, name = name] { completed.push_back(name); });
    }
    // Raises "a" from 0 to 3. The order becomes b and d at 5, in the order they were queued, then
    // a at 3, c at 1 and e at -2. Without this call c would come before a.
    requests[0]->SetPriority(3);  // still waiting, so it moves up
    ASSERT_TRUE(PollUntil([&] { return completed.size() == queued.size(); }));
    EXPECT_EQ(completed, (std::vector<std::string>{"b", "d", "a", "c", "e"}));
    EXPECT_EQ(server_.RequestOrder(),
              (std::vector<std::string>{"/b.txt", "/d.txt", "/a.txt", "/c.txt", "/e.txt"}));
}

TEST_F(WebRequestTest, NoMoreThanTheCapRunAtOnce) {
    WebRequests::SetMaxRunning(2);
    // Each request lasts many 5 ms frames, so counting once per frame is enough to see them
    // overlap.
    server_.SetDelay(std::chrono::milliseconds(100));
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 5; ++i) requests.push_back(WebRequest::Get(server_.Url("hello.txt")));
    std::size_t mostRunning = 0;
    ASSERT_TRUE(PollUntil([&] {
        mostRunning = std::max(mostRunning, WebRequests::runningCount());
        return std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->isDone(); });
    }));
    // Equality tests both sides: more than 2 would break the cap, and fewer would mean a slot was
    // left unused.
    EXPECT_EQ(mostRunning, 2u);
    for (auto& r : requests) EXPECT_EQ(r->error(), "");
}

struct FileCase {
    std::string name;
    bool exists;
};

class WebRequestFileTest : public WebRequestTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(WebRequestFileTest, ReadsLocalFiles) {
    // The path is absolute, so the address gets three slashes, which leaves its host part empty.
    const std::string url = "file://" + (files_.path() / GetParam().name).string();
    auto request = WebRequest::Get(url);
    ASSERT_TRUE(PollUntilDone(*request));
    if (GetParam().exists) {
        EXPECT_EQ(request->error(), "");
        EXPECT_EQ(request->text(), "hello dino");
    } else {
        EXPECT_THAT(request->error(), StartsWith("GET " + url + ": "));
        EXPECT_EQ(request->text(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, WebRequestFileTest,
                         ::testing::Values(FileCase{"hello.txt", true}, FileCase{"missing.txt", false}));

struct SchemeCase {
    std::string url;
    std::string problem;
};

class WebRequestSchemeTest : public WebRequestTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(WebRequestSchemeTest, OnlyFileAndHttpSchemesAreFetched) {
    auto request = WebRequest::Get(GetParam().url);
    // A single poll must be enough, because a refused scheme needs no connection. Polling until
    // done would hide a request that had tried one.
    WebRequests::Poll();
    ASSERT_TRUE(request->isDone());
    EXPECT_THAT(request->error(), HasSubstr(GetParam().problem));
    EXPECT_EQ(request->text(), "");
}

// The scheme is reported in lower case, so "FTP" appears as "ftp". "httpsx" begins like an allowed
// scheme, so the whole word has to be compared. A bare path or host is refused for having no
// scheme instead of being taken as a file.
INSTANTIATE_TEST_SUITE_P(
    Schemes, WebRequestSchemeTest,
    ::testing::Values(SchemeCase{"ftp://127.0.0.1/x", "scheme \"ftp\" is not allowed"},
                      SchemeCase{"gopher://127.0.0.1/x", "scheme \"gopher\" is not allowed"},
                      SchemeCase{"dict://127.0.0.1/x", "scheme \"dict\" is not allowed"},
                      SchemeCase{"FTP://127.0.0.1/x", "scheme \"ftp\" is not allowed"},
                      SchemeCase{"httpsx://127.0.0.1/x", "scheme \"httpsx\" is not allowed"},
                      SchemeCase{std::string(40, 'h') + "://x", "is not allowed"},
                      SchemeCase{"/etc/passwd", "no scheme"}, SchemeCase{"127.0.0.1/x", "no scheme"},
                      SchemeCase{"", "no scheme"}));

TEST_F(WebRequestTest, SchemeIsMatchedWithoutCase) {
    auto request = WebRequest::Get("HTTP://127.0.0.1:" + std::to_string(server_.port()) + "/hello.txt");
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "hello dino");
}

TEST_F(WebRequestTest, RedirectsAreFollowedButNeverToLocalFiles) {
    // The file exists and is readable, so following the redirect would really deliver "private". A
    // missing file would give an error either way and prove nothing.
    const auto local = files_.Write("local.txt", "private");
    server_.SetRedirect("file://" + local.string());
    auto toFile = WebRequest::Get(server_.Url("hello.txt"));
    ASSERT_TRUE(PollUntilDone(*toFile));
    EXPECT_NE(toFile->error(), "");
    EXPECT_EQ(toFile->text().find("private"), std::string::npos);

    TempFolder otherFiles;
    // This text exists only on the second server, so receiving it proves that the redirect was
    // followed.
    otherFiles.Write("moved.txt", "moved here");
    TestWebServer other(otherFiles.path());
    other.Start();
    server_.SetRedirect(other.Url("moved.txt"));
    auto toHttp = WebRequest::Get(server_.Url("hello.txt"));
    ASSERT_TRUE(PollUntilDone(*toHttp));
    EXPECT_EQ(toHttp->error(), "");
    EXPECT_EQ(toHttp->text(), "moved here");
}

// The body is supplied by the caller, so the request is finished without a poll and does not enter
// the queue.
TEST_F(WebRequestTest, AnsweredRequestIsDoneAtOnce) {
    auto request = WebRequest::Answered("http://example.invalid/a", "kept");
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->isAnswered());
    EXPECT_EQ(request->text(), "kept");
    EXPECT_EQ(WebRequests::waitingCount(), 0u);
}

TEST(WebRequestsReachability, OverrideWinsUntilCleared) {
    WebRequests::OverrideReachability(false);
    EXPECT_FALSE(WebRequests::InternetReachable());
    WebRequests::OverrideReachability(true);
    EXPECT_TRUE(WebRequests::InternetReachable());
    // The override is shared by the whole process and must be cleared for later tests. The checks
    // above use EXPECT, so a failure still reaches this line. The real answer depends on the
    // machine and is not checked.
    WebRequests::OverrideReachability(std::nullopt);
}

}  // namespace
}  // namespace dino::test
