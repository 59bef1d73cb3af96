/*
 * Exercises the web client against a test server and a fixed device clock: time sync, text and
 * image requests, and the waiting helpers. The server is started once for the suite, while the
 * clock and the confirmation counter are set up for each test. Replies arrive in real time but are
 * handled as frames run, so tests wait through Pump, which alternates frames with short sleeps. A
 * sync resolves its promise first and then runs the timeConfirm callbacks, whether or not the
 * reply was usable.
 */
#include "src/Common/BaseWebControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "CommonFixture.h"
#include "TimeServer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/util/Image.h"
#include "engine/web/Web.h"
#include "src/Common/TimeMgr.h"

namespace {

using Common::Promise;
using Common::TimeMgr;
using Common::TimeUtil;
using engine::LogCapture;
using engine::LogLevel;

// The web client as a subclass sees it, with its protected operations opened for the tests.
class TestWebControl : public Common::BaseWebControl<TestWebControl> {
public:
    using WebControlCore::Run;
    using WebControlCore::SyncNewTime;
    using WebControlCore::WaitForFrame;
    using WebControlCore::WaitForSeconds;
    using WebControlCore::WebGetIE;
    using WebControlCore::WebGetTexture2DIE;
    using WebControlCore::WebPostIE;
    int initRuns = 0;

protected:
    void Init() override { ++initRuns; }
};

// Far from every time the server cases expect, so comparing the clock with it tells whether a
// reply was applied.
const Common::DateTime kDeviceTime = TimeUtil::Make(2000, 1, 1, 12, 0, 0);

class WebControlTest : public common_test::CommonTest {
protected:
    static void SetUpTestSuite() {
        engine::ImageData image;
        // Width and height differ so that swapping them would show in the texture test. The buffer
        // takes 3 * 2 pixels of 4 bytes, 24 in all.
        image.width = 3;
        image.height = 2;
        image.rgba.assign(3 * 2 * 4, 200);
        const auto png = engine::EncodePng(image);
        server_ = std::make_unique<common_test::TimeServer>(std::string(png.begin(), png.end()));
    }
    static void TearDownTestSuite() {
        // Requests still in flight are cancelled before the server they talk to is destroyed.
        engine::Web::CancelAll();
        server_.reset();
    }
    void SetUp() override {
        common_test::CommonTest::SetUp();
        ASSERT_TRUE(server_->ok());
        TimeUtil::SetDeviceClock([] { return kDeviceTime; });
        // The list belongs to the TimeMgr singleton, so a test that calls ResetAll has to add this
        // callback again, or confirms_ would stay at 0 and Sync would wait until its time limit.
        TimeMgr::Instance().timeConfirm.push_back([this] { ++confirms_; });
    }
    void TearDown() override {
        engine::Web::CancelAll();
        common_test::CommonTest::TearDown();
    }

    static std::string Url(const std::string& path) { return server_->Url(path); }
    static TestWebControl& Client() { return TestWebControl::Instance(); }

    // Runs frames until `done` or ten seconds of real time.
    static bool Pump(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The condition is evaluated once more, so one fulfilled by the very last frame still
        // counts, and running out of time returns false instead of hanging the test.
        return done();
    }

    // Vectors rather than single values: a promise that resolved twice would leave a second
    // element and fail the comparison.
    struct Outcome {
        std::vector<bool> results;
        std::vector<Common::DateTime> clockAtResolve;
        std::vector<int> confirmsAtResolve;
    };
    // Waits for the confirmation and not for the promise, because the confirmation comes last.
    // confirms_ must be 0 on entry, or the wait ends at once with nothing recorded. The two extra
    // frames give a wrong second resolution the chance to appear.
    Outcome Sync(const std::string& url) {
        Outcome out;
        auto promise = Client().SyncNewTime(url, false);
        promise->Then([&, this](bool ok) {
            out.results.push_back(ok);
            out.clockAtResolve.push_back(TimeMgr::Instance().NowTime());
            out.confirmsAtResolve.push_back(confirms_);
        });
        EXPECT_TRUE(Pump([&] { return confirms_ > 0; })) << url;
        Frames(2);
        return out;
    }

    int confirms_ = 0;

private:
    static inline std::unique_ptr<common_test::TimeServer> server_;
};

TEST_F(WebControlTest, GoodTimeRepliesSetTheClockAsUniversalTime) {
    struct Case {
        const char* path;
        Common::DateTime expected;
    };
    // Replies count seconds from the epoch: 5 gives 00:00:05 on 1 January 1970, and one second
    // below zero gives 23:59:59 on the day before.
    const Case cases[] = {
        {"/time/good", TimeUtil::Make(2023, 11, 14, 22, 13, 20)},
        {"/time/zero", TimeUtil::Epoch()},
        {"/time/plus", TimeUtil::Make(1970, 1, 1, 0, 0, 5)},
        {"/time/negative", TimeUtil::Make(1969, 12, 31, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Without a reset the manager would still be synced from the previous case, and a reply
        // that did nothing could pass.
        engine::SingletonRegistry::ResetAll();
        confirms_ = 0;
        TimeMgr::Instance().timeConfirm.push_back([this] { ++confirms_; });
        LogCapture log;
        const Outcome out = Sync(Url(c.path));
        EXPECT_EQ(out.results, std::vector<bool>{true});
        ASSERT_EQ(out.clockAtResolve.size(), 1u);
        EXPECT_EQ(out.clockAtResolve[0], c.expected);
        EXPECT_EQ(out.confirmsAtResolve, std::vector<int>{0});  // confirmed after the callbacks
        EXPECT_EQ(confirms_, 1);
        EXPECT_TRUE(TimeMgr::Instance().isTimeConfirm);
        EXPECT_TRUE(TimeMgr::Instance().IsSynced());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

TEST_F(WebControlTest, BadTimeRepliesKeepTheClockLogAndStillConfirm) {
    struct Case {
        std::string url;
        std::vector<const char*> logged;
    };
    common_test::ClosedPort closed;
    // Two kinds of failure are told apart by their logs. A reply that arrives but cannot be parsed
    // logs only the time error with its reason, while a request that fails logs the web error as
    // well.
    const Case cases[] = {
        {Url("/time/range"), {"获取网络时间失败 ", "too large"}},  // the reply is 32-bit
        {Url("/time/fraction"), {"获取网络时间失败 ", "not in a correct format"}},
        {Url("/time/extra"), {"获取网络时间失败 "}},
        {Url("/time/empty"), {"获取网络时间失败 "}},
        {Url("/time/garbage"), {"获取网络时间失败 "}},
        {Url("/broken"), {"Web失败 ", "获取网络时间失败"}},
        {closed.Url(), {"Web失败 ", "获取网络时间失败"}},
        {"not a url", {"Web失败 ", "获取网络时间失败"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        engine::SingletonRegistry::ResetAll();
        confirms_ = 0;
        TimeMgr::Instance().timeConfirm.push_back([this] { ++confirms_; });
        LogCapture log;
        const Outcome out = Sync(c.url);
        // The promise resolves once with false, the clock stays on device time and the
        // confirmation still fires, so code waiting for it is not left hanging.
        EXPECT_EQ(out.results, std::vector<bool>{false});
        EXPECT_EQ(out.clockAtResolve, std::vector<Common::DateTime>{kDeviceTime});
        EXPECT_EQ(confirms_, 1);
        EXPECT_FALSE(TimeMgr::Instance().IsSynced());
        for (const char* text : c.logged) EXPECT_TRUE(log.Contains(text)) << text;
    }
}

TEST_F(WebControlTest, ASlowReplyDoesNotHoldUpTheFrames) {
    bool done = false;
    bool result = false;
    Client().SyncNewTime(Url("/time/slow"), false)->Then([&](bool ok) {
        done = true;
        result = ok;
    });
    const int64_t startFrame = engine::Time::frameCount;
    Frames(3);
    // Three frames have passed and the reply is still outstanding, so the request did not block
    // the loop.
    EXPECT_FALSE(done);
    EXPECT_EQ(engine::Time::frameCount, startFrame + 3);
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_TRUE(result);
    // The day after the epoch, not the device's year 2000, shows that the late reply was applied.
    EXPECT_EQ(TimeUtil::ToDay(TimeMgr::Instance().NowTime()), "19700102");
}

TEST_F(WebControlTest, AThrowingCallbackCannotMakeTheSyncResolveTwice) {
    std::vector<bool> seen;
    auto promise = Client().SyncNewTime(Url("/time/good"), false);
    promise->Then([&](bool ok) { seen.push_back(ok); });
    // Added after the recording callback, so the throw comes when true has already been delivered.
    // If the sync took that exception for its own failure, it would resolve again and `seen` would
    // hold true, false.
    promise->Then([](bool) { throw std::runtime_error("caller broke"); });
    LogCapture log;
    ASSERT_TRUE(Pump([&] { return confirms_ > 0; }));
    Frames(2);
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_EQ(confirms_, 1);
    EXPECT_TRUE(TimeMgr::Instance().IsSynced());
    EXPECT_TRUE(log.Contains("caller broke"));
    EXPECT_FALSE(log.Contains("获取网络时间失败"));
}

TEST_F(WebControlTest, TheDevicePathSettlesBeforeReturning) {
    // With true as the second argument the device clock is the source and the address is not used.
    // No frame runs before the checks, so everything has to be settled within the call.
    auto promise = Client().SyncNewTime("http://unused", true);
    EXPECT_EQ(confirms_, 1);
    EXPECT_TRUE(promise->IsResolved());
    std::vector<bool> seen;
    // Then on a promise that is already resolved calls back immediately.
    promise->Then([&](bool ok) { seen.push_back(ok); });
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_TRUE(TimeMgr::Instance().IsSynced());
    EXPECT_EQ(TimeMgr::Instance().NowTime(), kDeviceTime);
    EXPECT_EQ(Client().initRuns, 1);
}

TEST_F(WebControlTest, RequestRoutinesResolveWithBodyOrError) {
    using TextPromise = Common::WebControlCore::TextPromise;
    struct Result {
        bool done = false, ok = false;
        std::string body;
    };
    auto run = [](engine::Routine routine, const std::shared_ptr<TextPromise>& promise) {
        // The result is shared with the callback, since the promise belongs to the caller and can
        // outlive this lambda's locals. The callback is attached before the routine starts so that
        // no resolution is missed.
        auto result = std::make_shared<Result>();
        promise->Then([result](bool ok, const std::string& body) { *result = {true, ok, body}; });
        Client().Run(std::move(routine));
        EXPECT_TRUE(Pump([&] { return result->done; }));
        return *result;
    };
    auto get = std::make_shared<TextPromise>();
    Result r = run(TestWebControl::WebGetIE(get, Url("/text")), get);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.body, "hello web");

    auto post = std::make_shared<TextPromise>();
    r = run(TestWebControl::WebPostIE(post, Url("/echo"), {{"a", "1"}, {"b", "x y"}}), post);
    EXPECT_TRUE(r.ok);
    // Form encoding keeps the given order of the fields, joins them with & and turns the space in
    // "x y" into a plus sign.
    EXPECT_EQ(r.body, "a=1&b=x+y");

    LogCapture log;
    auto failed = std::make_shared<TextPromise>();
    r = run(TestWebControl::WebGetIE(failed, Url("/broken")), failed);
    EXPECT_FALSE(r.ok);
    // A failed request still delivers a body, the text "Error", so callers must look at ok before
    // using it.
    EXPECT_EQ(r.body, "Error");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Web失败 " + Url("/broken")));

    // A routine that is never started sends nothing and resolves nothing.
    auto idle = std::make_shared<TextPromise>();
    { auto unused = TestWebControl::WebGetIE(idle, Url("/text")); }
    Frames(3);
    EXPECT_FALSE(idle->IsResolved());
}

TEST_F(WebControlTest, ImageRequestsDecodeIntoATexture) {
    using TexturePromise = Common::WebControlCore::TexturePromise;
    auto promise = std::make_shared<TexturePromise>();
    Client().Run(TestWebControl::WebGetTexture2DIE(promise, Url("/image.png")));
    ASSERT_TRUE(Pump([&] { return promise->IsResolved(); }));
    // LastResolution is dereferenced only after IsResolved has held, as there is no resolution to
    // read before that.
    auto [ok, texture] = *promise->LastResolution();
    EXPECT_TRUE(ok);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);

    LogCapture log;
    auto bad = std::make_shared<TexturePromise>();
    // This address answers successfully, but with text. The decoding step is what fails, and it
    // gives false with a null texture.
    Client().Run(TestWebControl::WebGetTexture2DIE(bad, Url("/text")));
    ASSERT_TRUE(Pump([&] { return bad->IsResolved(); }));
    EXPECT_FALSE(std::get<0>(*bad->LastResolution()));
    EXPECT_EQ(std::get<1>(*bad->LastResolution()), nullptr);
    EXPECT_TRUE(log.Contains("Web失败 "));
}

TEST_F(WebControlTest, WaitingHelpers) {
    std::vector<std::string> calls;
    Client().WaitForFrame([&] { calls.push_back("frame@" + std::to_string(engine::Time::frameCount)); });
    Client().WaitForSeconds(0.5f, [&] { calls.push_back("seconds"); });
    EXPECT_TRUE(calls.empty());
    const int64_t frame = engine::Time::frameCount;
    Frames(1);
    ASSERT_EQ(calls.size(), 1u);
    // The callback runs in the next frame, never inside the call: registered at frame n, it
    // records n + 1.
    EXPECT_EQ(calls[0], "frame@" + std::to_string(frame + 1));
    // The delay follows engine time, so running 0.6 simulated seconds is enough to pass the 0.5
    // requested.
    engine::Engine::Instance().RunSeconds(0.6);
    EXPECT_EQ(calls.back(), "seconds");
}

}  // namespace
