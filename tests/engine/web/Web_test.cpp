/*
 * Checks the parts of Web that stand apart from a single reply: form encoding, the address filter,
 * and how polling behaves in the frame loop, across an engine reset, inside callbacks and at a
 * time-out. The first two are plain functions and need no server. The others use the shared
 * fixture, often with the slow page, so that a request is surely still active when the behaviour
 * is checked.
 */
#include "engine/web/Web.h"

#include <gtest/gtest.h>

#include <chrono>

#include "WebFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using engine::Web;
using engine::WebRequest;
using Result = engine::WebRequest::Result;
using webtest::WebTest;

TEST(WebEncodeFormTest, EncodesEveryReservedByte) {
    struct Case {
        WebRequest::Form form;
        const char* encoded;
    };
    // Letters, digits and * - . _ pass unchanged, a space becomes +, and other bytes become % with
    // two upper-case hex digits; ~ is escaped as well. The explicit length 4 keeps the leading NUL
    // in the string. Repeated names are kept, and an empty pair still yields its =.
    const Case cases[] = {
        {{}, ""},
        {{{"a", "1"}}, "a=1"},
        {{{"a", "1"}, {"a", "2"}}, "a=1&a=2"},
        {{{"k", "Az09*-._"}}, "k=Az09*-._"},
        {{{"k", " "}}, "k=+"},
        {{{"k", "~!#$&'()+,/:;=?@[]"}}, "k=%7E%21%23%24%26%27%28%29%2B%2C%2F%3A%3B%3D%3F%40%5B%5D"},
        {{{"k", std::string("\0\x01\x7F\xFF", 4)}}, "k=%00%01%7F%FF"},
        {{{"\xE9\x87\x91\xE5\xB8\x81", "1"}}, "%E9%87%91%E5%B8%81=1"},
        {{{"", ""}}, "="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Web::EncodeForm(c.form), c.encoded);
    }
}

TEST(WebUrlTest, OnlyAbsoluteHttpAddresses) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // A host is required after the two slashes, and leading spaces or control characters are
    // refused wherever they stand. The length 10 keeps the NUL and the b after it.
    const Case cases[] = {
        {"http://example.com/", true},      {"https://example.com/a?b=c", true},
        {"HtTpS://example.com", true},      {"http://", false},
        {"https:/example.com", false},      {"ftp://example.com/", false},
        {"file:///etc/passwd", false},      {"javascript:alert(1)", false},
        {" http://example.com", false},     {"http://example.com/\n", false},
        {"http://exa\tmple.com", false},    {std::string("http://a\0b", 10), false},
        {"http://example.com/\x7F", false}, {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Web::IsAllowedUrl(c.url), c.allowed) << c.url;
    }
}

using WebPollTest = WebTest;

TEST_F(WebPollTest, TheFrameLoopCompletesRequests) {
    auto r = WebRequest::Get(Url("/text"))->Send();
    auto& engine = engine::Engine::Instance();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // No call to Web::Poll here: RunFrame has to do the polling itself.
    while (!r->isDone() && std::chrono::steady_clock::now() < end) {
        engine.RunFrame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->text(), "hello web");
}

TEST_F(WebPollTest, EngineResetDropsRequestsInFlight) {
    int calls = 0;
    auto r = WebRequest::Get(Url("/slow"));
    r->OnComplete([&](WebRequest&) { ++calls; });
    r->Send();
    Web::Poll();
    EXPECT_EQ(Web::ActiveCount(), 1u);
    engine::Engine::Instance().Reset();
    EXPECT_EQ(Web::ActiveCount(), 0u);
    Web::Poll();
    // A reset ends the request without completing it: result and error are set, but isDone stays
    // false and no callback runs, not even one added later. Waiting for it can therefore only
    // return false.
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(r->result(), Result::ConnectionError);
    EXPECT_EQ(r->error(), "Request aborted");
    r->OnComplete([&](WebRequest&) { ++calls; });
    EXPECT_FALSE(Web::WaitFor(*r, 0.1));
    EXPECT_EQ(calls, 0);
}

TEST_F(WebPollTest, WaitingFromACallbackIsRefused) {
    engine::LogCapture log;
    // Starts as true, so only a refused WaitAll can turn it false.
    bool nestedResult = true;
    auto slow = WebRequest::Get(Url("/slow"));
    slow->SetTimeout(2.0);
    slow->Send();
    auto r = WebRequest::Get(Url("/text"));
    r->OnComplete([&](WebRequest&) {
        nestedResult = Web::WaitAll(5.0);
        Web::Poll();  // does nothing from inside a poll
    });
    r->Send();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Web::WaitFor(*r, 10.0));
    // Had the callback really waited, it would have taken until the slow request's 2 s limit, or
    // the full 5 s; under 1.5 s means it was refused without waiting.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.5);
    EXPECT_FALSE(nestedResult);
    EXPECT_TRUE(log.Contains("WaitAll called from a web callback"));
    EXPECT_FALSE(slow->isDone());
}

TEST_F(WebPollTest, WaitAllGivesUpAtItsTimeOut) {
    auto slow = WebRequest::Get(Url("/slow"))->Send();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Web::WaitAll(0.2));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 0.2);
    EXPECT_LT(seconds, 2.0);
    EXPECT_FALSE(slow->isDone());
    // Even a wait of zero reports false while a request is active.
    EXPECT_TRUE(Web::WaitAll(0.0) == false);
}

}  // namespace
