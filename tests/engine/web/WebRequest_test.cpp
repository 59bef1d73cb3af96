/*
 * Sends GET, form, texture and download requests to the fixture's server and checks the result,
 * status, body and error text they leave behind. A request is built first, then given its limits,
 * headers and callbacks, and only then sent, since later settings are ignored. Completion is
 * delivered by Web::Poll, which the wait functions drive; tests that care about the exact moment
 * call Poll themselves. The suite names are aliases of one fixture class, so they differ only in
 * how the tests are grouped.
 */
#include "engine/web/WebRequest.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "WebFixture.h"
#include "engine/core/Log.h"

namespace {

using engine::Web;
using engine::WebRequest;
using Result = engine::WebRequest::Result;
using ::testing::HasSubstr;
using webtest::TestServer;
using webtest::WebTest;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so callers that must tell absent from empty check for existence separately.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A port that is bound but not listening: connecting to it is refused at once.
class ClosedPort {
public:
    // Port 0 lets the system pick a free port, and getsockname reads back which one it was. If a
    // step fails, port_ stays 0, which the test checks before it builds an address.
    ClosedPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof(addr);
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
    }
    // The socket stays open for the object's whole life, which keeps the port taken so that no
    // other program can start listening on it during the test.
    ~ClosedPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    [[nodiscard]] int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// --- Replies ----------------------------------------------------------------------------------

using WebGetTest = WebTest;

TEST_F(WebGetTest, TextBodiesArriveVerbatim) {
    struct Case {
        const char* path;
        const char* body;
    };
    const Case cases[] = {
        {"/text", "hello web"},
        {"/number", " +5 "},  // white space and sign are the caller's to parse
        {"/redirect-text", "hello web"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Run(WebRequest::Get(Url(c.path)));
        EXPECT_TRUE(r->isDone());
        EXPECT_EQ(r->result(), Result::Success);
        // The redirected case also expects 200: the code is that of the final reply, not of the
        // redirect.
        EXPECT_EQ(r->responseCode(), 200);
        EXPECT_EQ(r->text(), c.body);
        EXPECT_EQ(r->error(), "");
        EXPECT_FLOAT_EQ(r->progress(), 1.0f);
    }
}

TEST_F(WebGetTest, BinaryAndLargeBodiesAreKeptByteForByte) {
    auto garbage = Run(WebRequest::Get(Url("/garbage")));
    EXPECT_EQ(garbage->result(), Result::Success);
    EXPECT_EQ(garbage->text(), TestServer::Garbage());

    auto large = Run(WebRequest::Get(Url("/large")));
    EXPECT_EQ(large->result(), Result::Success);
    EXPECT_EQ(large->expectedBytes(), static_cast<int64_t>(TestServer::kLargeSize));
    EXPECT_EQ(large->downloadedBytes(), TestServer::kLargeSize);
    // Compared inside EXPECT_TRUE so that a mismatch does not print the whole body, as EXPECT_EQ
    // would.
    EXPECT_TRUE(large->text() == server().large());

    auto chunked = Run(WebRequest::Get(Url("/large-chunked")));
    EXPECT_EQ(chunked->result(), Result::Success);
    // A chunked reply announces no length, and -1 stands for unknown; that is why the announced
    // size is signed while the downloaded count is not.
    EXPECT_EQ(chunked->expectedBytes(), -1);
    EXPECT_TRUE(chunked->text() == server().large());
}

// A reply with an error status is still a complete reply: its code and body stay readable, and an
// empty body is as valid as a filled one. Only the result and the error text tell it from a
// success.
TEST_F(WebGetTest, ErrorStatusIsProtocolErrorWithBodyKept) {
    struct Case {
        const char* path;
        long code;
        const char* body;
    };
    const Case cases[] = {
        {"/missing", 404, "not here"}, {"/broken", 500, "server trouble"}, {"/nowhere", 404, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Run(WebRequest::Get(Url(c.path)));
        EXPECT_EQ(r->result(), Result::ProtocolError);
        EXPECT_EQ(r->responseCode(), c.code);
        EXPECT_EQ(r->text(), c.body);
        EXPECT_THAT(r->error(), HasSubstr(std::to_string(c.code)));
    }
}

TEST_F(WebGetTest, BodyBeyondTheLimitFails) {
    struct Case {
        const char* path;
        uint64_t limit;
    };
    // The limits are 1 MiB (1 << 20 = 1048576 bytes) for the two large bodies, 4 bytes for the 9
    // bytes of "hello web", and the class default for the last case.
    const Case cases[] = {
        {"/large", 1u << 20},          // announced length over the limit
        {"/large-chunked", 1u << 20},  // no length: stopped while arriving
        {"/text", 4},
        {"/huge", WebRequest::kDefaultMaxBodyBytes},  // the default limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = WebRequest::Get(Url(c.path));
        // Has to come before Run, which sends the request and thereby freezes its settings.
        r->SetMaxBodyBytes(c.limit);
        Run(r);
        EXPECT_EQ(r->result(), Result::DataProcessingError);
        EXPECT_THAT(r->error(), HasSubstr("too large"));
        // What arrived before the limit was hit is dropped, so a caller never sees a cut-off body
        // as if it were whole.
        EXPECT_EQ(r->text(), "");
        // The count stays within the limit too: bytes that would pass it are not added.
        EXPECT_LE(r->downloadedBytes(), c.limit);
    }
}

TEST_F(WebGetTest, ResponseOverTheTotalTimeOutFails) {
    auto r = WebRequest::Get(Url("/slow"));
    // This limit covers the whole request, unlike the separate connect time-out; connecting to the
    // local server works, and it is the reply that takes too long.
    r->SetTimeout(0.3);
    const auto start = std::chrono::steady_clock::now();
    Run(r);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r->result(), Result::ConnectionError);
    EXPECT_THAT(r->error(), HasSubstr("timed out"));
    EXPECT_EQ(r->responseCode(), 0);
    // Loose enough for a busy machine, yet well under the fixture's 10 s wait, so it is the 0.3 s
    // limit that ended the request.
    EXPECT_LT(seconds, 4.0);
}

TEST_F(WebGetTest, RefusedConnectionIsConnectionError) {
    // Kept alive until the end of the test, so the port cannot be reused while the request is
    // trying it.
    ClosedPort closed;
    ASSERT_GT(closed.port(), 0);
    auto r = Run(WebRequest::Get("http://127.0.0.1:" + std::to_string(closed.port()) + "/text"));
    EXPECT_EQ(r->result(), Result::ConnectionError);
    EXPECT_EQ(r->responseCode(), 0);
    EXPECT_EQ(r->text(), "");
    EXPECT_FALSE(r->error().empty());
}

TEST_F(WebGetTest, OnlyHttpAddressesAreFetched) {
    const std::string port = std::to_string(server().port());
    // Covers other schemes, no scheme, an empty address, a scheme without a host, and control
    // characters inside the path. The last entry passes the length 6 explicitly: a plain literal
    // would end at the NUL and leave the ordinary path /te, which would test nothing.
    const std::string refused[] = {
        "ftp://127.0.0.1:" + port + "/text",
        "file:///etc/passwd",
        "gopher://127.0.0.1:" + port + "/",
        "127.0.0.1:" + port + "/text",
        "",
        "http://",
        "http://127.0.0.1:" + port + "/te\r\nxt",
        std::string("http://127.0.0.1:") + port + std::string("/te\0xt", 6),
    };
    for (const auto& url : refused) {
        SCOPED_TRACE(url);
        auto r = WebRequest::Get(url);
        // A refused address needs no transfer, yet Send still does not complete it. Callers can
        // rely on completion coming from a poll even for a request that fails at once, and here a
        // single poll is enough.
        r->Send();
        EXPECT_FALSE(r->isDone()) << "completion belongs to the poll";
        Web::Poll();
        EXPECT_TRUE(r->isDone());
        EXPECT_EQ(r->result(), Result::ConnectionError);
        EXPECT_EQ(r->text(), "");
    }
    // A redirect may not leave http either.
    auto redirected = Run(WebRequest::Get(Url("/redirect-file")));
    EXPECT_EQ(redirected->result(), Result::ConnectionError);
    // On Unix the user table names root, so the word in the body would mean that the redirect to a
    // local file had been followed.
    EXPECT_THAT(redirected->text(), ::testing::Not(HasSubstr("root")));

    // The scheme is matched without regard to case.
    auto upper = Run(WebRequest::Get("HTTP://127.0.0.1:" + port + "/text"));
    EXPECT_EQ(upper->result(), Result::Success);
}

// --- Headers and forms ------------------------------------------------------------------------

using WebSendTest = WebTest;

TEST_F(WebSendTest, PostSendsTheFormUrlEncodedInOrder) {
    struct Case {
        WebRequest::Form form;
        const char* wire;
    };
    // In the first case the & and = inside the value become %26 and %3D, so they cannot pass for
    // separators, and the space becomes +. The second shows that fields go out in the given order,
    // not sorted. The third is encoded byte by byte: three UTF-8 bytes give three escapes, and a
    // literal + becomes %2B so that it does not decode to a space.
    const Case cases[] = {
        {{{"uid", "42"}, {"name", "a b&c=d"}}, "uid=42&name=a+b%26c%3Dd"},
        {{{"z", "1"}, {"a", "2"}}, "z=1&a=2"},
        {{{"text", "\xE4\xB8\xAD+%"}}, "text=%E4%B8%AD%2B%25"},
        {{{"empty", ""}}, "empty="},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wire);
        auto r = Run(WebRequest::Post(Url("/echo"), c.form));
        ASSERT_EQ(r->result(), Result::Success);
        EXPECT_EQ(r->text(), c.wire);
        const auto got = server().LastReceived();
        EXPECT_EQ(got.body, c.wire);
        EXPECT_EQ(got.contentType, "application/x-www-form-urlencoded");
        // The server decodes every field back to what was given.
        for (const auto& [name, value] : c.form) {
            auto it = got.params.find(name);
            // Must be fatal, as the next line dereferences the iterator.
            ASSERT_NE(it, got.params.end()) << name;
            EXPECT_EQ(it->second, value);
        }
    }
}

TEST_F(WebSendTest, HeadersAreSentAndLineBreaksRefused) {
    // Has to exist before the SetHeader calls, because the refusals are logged there and not when
    // the request is sent.
    engine::LogCapture log;
    auto r = WebRequest::Get(Url("/headers"));
    r->SetHeader("X-Cove-Test", "first");
    r->SetHeader("x-cove-test", "second");  // same name: replaces
    r->SetHeader("X-Cove-Test", "evil\r\nX-Injected: 1");
    r->SetHeader("X-Bad:Name", "v");
    Run(r);
    ASSERT_EQ(r->result(), Result::Success);
    const auto got = server().LastReceived();
    // One value only: the lower-case name replaced the first entry, and the refused value with a
    // line break left "second" in place instead of clearing it. The two refusals, the line break
    // and the colon in a name, account for the two warnings.
    EXPECT_EQ(got.testHeaders, std::vector<std::string>{"second"});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

// --- Images -----------------------------------------------------------------------------------

using WebTextureTest = WebTest;

TEST_F(WebTextureTest, PngIsDecoded) {
    auto r = Run(WebRequest::GetTexture(Url("/image.png")));
    ASSERT_EQ(r->result(), Result::Success);
    // Fatal, since the lines below dereference the optional.
    ASSERT_TRUE(r->image().has_value());
    const auto expected = webtest::TestPicture();
    EXPECT_EQ(r->image()->width, expected.width);
    EXPECT_EQ(r->image()->height, expected.height);
    // PNG is lossless, so the decoded pixels must equal the source exactly.
    EXPECT_EQ(r->image()->rgba, expected.rgba);
}

TEST_F(WebTextureTest, FailuresCarryNoImage) {
    struct Case {
        const char* path;
        Result result;
    };
    // The first two transfers succeed and fail only in decoding. The body of /missing is no
    // picture either, but it ends as a protocol error, so the status is judged before any
    // decoding.
    const Case cases[] = {
        {"/garbage", Result::DataProcessingError},
        {"/text", Result::DataProcessingError},
        {"/missing", Result::ProtocolError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Run(WebRequest::GetTexture(Url(c.path)));
        EXPECT_EQ(r->result(), c.result);
        EXPECT_FALSE(r->image().has_value());
        EXPECT_FALSE(r->error().empty());
    }
}

// --- Downloads --------------------------------------------------------------------------------

using WebDownloadTest = WebTest;

TEST_F(WebDownloadTest, ProgressFollowsTheAnnouncedLength) {
    const auto target = dir() / "bundles" / "ui.ab";  // the folder does not exist yet
    auto r = WebRequest::Download(Url("/file?hold=1"), target);
    std::vector<uint64_t> reported;
    int completions = 0;
    // Progress and completion callbacks run from the poll and capture locals by reference, so
    // those locals have to outlive the request's activity; the wait further down sees to that.
    r->OnProgress([&](WebRequest& req) {
        reported.push_back(req.downloadedBytes());
        EXPECT_FALSE(req.isDone());
    });
    r->OnComplete([&](WebRequest&) { ++completions; });
    r->Send();

    // With hold=1 the server sends half the file and keeps the rest back until ReleaseHeld, which
    // gives a steady state to inspect in mid-transfer.
    const uint64_t half = TestServer::kFileSize / 2;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Bounded by the clock, so a stalled transfer ends in a failed assertion below rather than in
    // a test that hangs.
    while (r->downloadedBytes() < half && std::chrono::steady_clock::now() < end) {
        Web::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One more poll after reaching the half: the count must not move while the server holds the
    // rest.
    Web::Poll();
    ASSERT_EQ(r->downloadedBytes(), half);
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(r->expectedBytes(), static_cast<int64_t>(TestServer::kFileSize));
    EXPECT_FLOAT_EQ(r->downloadProgress(), 0.5f);
    // Without a body to upload, the overall progress equals the download progress: half of the
    // announced length is 0.5.
    EXPECT_FLOAT_EQ(r->progress(), 0.5f);
    EXPECT_FALSE(std::filesystem::exists(target)) << "only the part file exists while downloading";

    server().ReleaseHeld();
    ASSERT_TRUE(Web::WaitFor(*r, kWait));
    EXPECT_EQ(r->result(), Result::Success);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(r->text(), "") << "a download keeps its body in the file";
    EXPECT_FLOAT_EQ(r->downloadProgress(), 1.0f);
    EXPECT_TRUE(ReadFile(target) == server().file());
    // The part file has to be gone after success, and the target holds the full content.
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
    ASSERT_FALSE(reported.empty());
    // Counts may repeat but never fall.
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_EQ(reported.back(), TestServer::kFileSize) << "the last bytes are reported before completion";
}

TEST_F(WebDownloadTest, FailureLeavesTheEarlierFile) {
    const auto target = dir() / "ui.ab";
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // request starts.
    std::ofstream(target) << "old version";
    struct Case {
        const char* path;
        Result result;
    };
    const Case cases[] = {{"/missing", Result::ProtocolError}, {"/slow", Result::ConnectionError}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = WebRequest::Download(Url(c.path), target);
        // Matters only to /slow, which it ends early; /missing ends by its status.
        r->SetTimeout(0.3);
        Run(r);
        EXPECT_EQ(r->result(), c.result);
        // Data goes to the part file first, so neither an error status nor a broken transfer
        // touches the earlier content, and the part file is cleaned up in both cases.
        EXPECT_EQ(ReadFile(target), "old version");
        EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
    }
}

// An existing target is replaced on success. Afterwards that same file is used as if it were a
// folder, so the path below it cannot be created and the request fails as a processing error, not
// as a connection error.
TEST_F(WebDownloadTest, SuccessOverwritesAndUnwritableTargetFails) {
    const auto target = dir() / "ui.ab";
    std::ofstream(target) << "old version";
    auto r = Run(WebRequest::Download(Url("/file"), target));
    EXPECT_EQ(r->result(), Result::Success);
    EXPECT_TRUE(ReadFile(target) == server().file());

    // A file stands where the folder should be.
    auto blocked = Run(WebRequest::Download(Url("/file"), target / "inside.ab"));
    EXPECT_EQ(blocked->result(), Result::DataProcessingError);
    EXPECT_THAT(blocked->error(), HasSubstr("Cannot write"));
}

// --- Lifetime ---------------------------------------------------------------------------------

using WebLifetimeTest = WebTest;

TEST_F(WebLifetimeTest, CompletionRunsOnceFromThePollOnly) {
    auto r = WebRequest::Get(Url("/text"));
    int calls = 0;
    int baseCalls = 0;
    r->OnComplete([&](WebRequest& req) {
        ++calls;
        EXPECT_TRUE(req.isDone());
        EXPECT_EQ(req.text(), "hello web");
    });
    // The base class has its own completion list beside the typed one; each must be called once.
    r->OnCompleted([&](engine::AsyncOperation& op) {
        ++baseCalls;
        EXPECT_TRUE(op.isDone());
    });
    r->Send();
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(Web::WaitFor(*r, kWait));
    // A poll after the end must not run the callbacks a second time.
    Web::Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(baseCalls, 1);

    int late = 0;
    r->OnComplete([&](WebRequest&) { ++late; });  // already done: at once
    EXPECT_EQ(late, 1);
}

TEST_F(WebLifetimeTest, DroppedRequestStillCompletes) {
    bool done = false;
    std::string body;
    {
        // The only handle here dies with this block, so the request lives on because Web holds it
        // while it is active. The callback copies the body out, as there is no handle left to ask
        // later.
        auto r = WebRequest::Get(Url("/text"));
        r->OnComplete([&](WebRequest& req) {
            done = true;
            body = req.text();
        });
        r->Send();
    }
    EXPECT_EQ(Web::ActiveCount(), 1u);
    EXPECT_TRUE(Web::WaitAll(kWait));
    EXPECT_TRUE(done);
    EXPECT_EQ(body, "hello web");
    EXPECT_EQ(Web::ActiveCount(), 0u);
}

TEST_F(WebLifetimeTest, AbortEndsTheRequestOnTheNextPoll) {
    auto slow = WebRequest::Get(Url("/slow"));
    int calls = 0;
    slow->OnComplete([&](WebRequest&) { ++calls; });
    slow->Send();
    Web::Poll();
    // Abort only marks the request; the result and the callback follow on the next poll, so code
    // that aborts is never re-entered by its own completion callback.
    slow->Abort();
    EXPECT_FALSE(slow->isDone());
    EXPECT_EQ(calls, 0);
    Web::Poll();
    EXPECT_TRUE(slow->isDone());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(slow->result(), Result::ConnectionError);
    EXPECT_EQ(slow->error(), "Request aborted");
    slow->Abort();  // ended: nothing more happens
    Web::Poll();
    EXPECT_EQ(calls, 1);

    // Aborted before it was sent: it ends without a transfer and cannot be sent afterwards.
    engine::LogCapture log;
    auto unsent = WebRequest::Get(Url("/text"));
    unsent->Abort();
    // Abort has used up the one chance to send, so Send only logs. The request still has to be
    // completed by a poll, which the wait below provides.
    unsent->Send();
    EXPECT_TRUE(log.Contains("already sent"));
    EXPECT_TRUE(Web::WaitFor(*unsent, kWait));
    EXPECT_EQ(unsent->result(), Result::ConnectionError);
    EXPECT_EQ(unsent->responseCode(), 0);
}

// One completion callback aborts another request, starts a third and then throws. The poll must
// catch the exception and carry on, or the other two would never end and WaitAll would report
// false.
TEST_F(WebLifetimeTest, CallbacksMaySendAbortAndThrow) {
    engine::LogCapture log;
    auto slow = WebRequest::Get(Url("/slow"))->Send();
    std::shared_ptr<WebRequest> followUp;
    auto first = WebRequest::Get(Url("/number"));
    first->OnComplete([&](WebRequest& req) {
        slow->Abort();
        followUp = WebRequest::Get(Url("/text"));
        followUp->Send();
        EXPECT_FALSE(followUp->isDone()) << "no completion from inside Send";
        // The body goes into the message, so the log check shows that this very callback threw.
        // "boom " plus " +5 " gives the two spaces looked for below.
        throw std::runtime_error("boom " + req.text());
    });
    first->Send();
    EXPECT_TRUE(Web::WaitAll(kWait));
    EXPECT_TRUE(log.Contains("boom  +5 "));
    EXPECT_EQ(slow->error(), "Request aborted");
    ASSERT_NE(followUp, nullptr);
    EXPECT_EQ(followUp->result(), Result::Success);
}

TEST_F(WebLifetimeTest, SettingsAfterSendAreIgnored) {
    engine::LogCapture log;
    auto r = WebRequest::Get(Url("/text"));
    // The defaults in seconds, read before sending so that the later check has a known value to
    // compare with.
    EXPECT_DOUBLE_EQ(r->connectTimeout(), 10.0);
    EXPECT_DOUBLE_EQ(r->timeout(), 30.0);
    r->Send();
    r->SetTimeout(1.0);
    r->SetConnectTimeout(1.0);
    r->SetHeader("X-Late", "1");
    // A limit of 1 byte would fail the 9-byte body, so the success at the end shows that the late
    // value was not taken.
    r->SetMaxBodyBytes(1);
    EXPECT_DOUBLE_EQ(r->timeout(), 30.0);
    // One warning for each of the four late setters.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
    Web::WaitFor(*r, kWait);
    EXPECT_EQ(r->result(), Result::Success);
}

}  // namespace
