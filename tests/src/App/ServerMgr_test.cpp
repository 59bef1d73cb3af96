// The app's web client against a local server: GETs through promises, the asset base address,
// and the network-time synchronisation that counts a failure as success once the clock was
// synchronised before.

#include "src/App/ServerMgr.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "ShellFixture.h"
#include "engine/web/Web.h"
#include "src/App/TBL_Server.h"
#include "src/Common/TimeMgr.h"
#include "src/Common/TimeServer.h"

namespace {

using App::GameModelEvent;
using App::ServerMgr;

class ServerMgrTest : public shell_test::ShellTest {
protected:
    static void SetUpTestSuite() { server_ = std::make_unique<common_test::TimeServer>(""); }
    static void TearDownTestSuite() {
        engine::Web::CancelAll();
        server_.reset();
    }
    void SetUp() override {
        shell_test::ShellTest::SetUp();
        ASSERT_TRUE(server_->ok());
        SetToday(2000, 1, 1);
    }
    void TearDown() override {
        engine::Web::CancelAll();
        shell_test::ShellTest::TearDown();
    }

    /// The server table with these addresses for the asset base and the time service.
    static void Servers(const std::string& assets, const std::string& time) {
        App::TBL_Server::Instance().RestartLoadData(R"([{"Key": 1, "Url": ")" + assets +
                                                    R"("}, {"Key": 2, "Url": ")" + time + R"("}])");
    }
    static std::string Url(const std::string& path) { return server_->Url(path); }

    // Runs frames until `done` or ten seconds of real time.
    static bool Pump(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    /// One network synchronisation, run to its end; its result.
    bool Sync() {
        auto promise = ServerMgr::Instance().SyncNewTime(false);
        EXPECT_TRUE(Pump([&] { return promise->IsResolved(); }));
        return promise->IsResolved() && std::get<0>(*promise->LastResolution());
    }

    static inline std::unique_ptr<common_test::TimeServer> server_;
};

TEST_F(ServerMgrTest, AGetAnswersThroughItsPromise) {
    auto good = ServerMgr::Instance().WebGet(Url("/text"));
    auto bad = ServerMgr::Instance().WebGet(Url("/broken"));
    EXPECT_FALSE(good->IsResolved());
    ASSERT_TRUE(Pump([&] { return good->IsResolved() && bad->IsResolved(); }));
    EXPECT_EQ(*good->LastResolution(), std::make_tuple(true, std::string("hello web")));
    EXPECT_FALSE(std::get<0>(*bad->LastResolution()));
}

TEST_F(ServerMgrTest, ANamedAssetIsFetchedBelowTheBaseAddress) {
    Servers(Url("/"), Url("/time/good"));
    auto promise = ServerMgr::Instance().GetAB("text");
    ASSERT_TRUE(Pump([&] { return promise->IsResolved(); }));
    EXPECT_EQ(*promise->LastResolution(), std::make_tuple(true, std::string("hello web")));
}

TEST_F(ServerMgrTest, NetworkTimeIsAnnouncedWhenTheClockIsSynchronised) {
    common_test::ClosedPort closed;
    Servers(Url("/"), closed.Url());
    // A first failure: the clock was never synchronised, nothing is announced.
    EXPECT_FALSE(Sync());
    EXPECT_EQ(events.Count(GameModelEvent::Get_Time), 0);
    EXPECT_FALSE(Common::TimeMgr::Instance().IsSynced());

    // A retry that succeeds.
    Servers(Url("/"), Url("/time/good"));
    EXPECT_TRUE(Sync());
    EXPECT_EQ(events.Count(GameModelEvent::Get_Time), 1);
    const auto now = Common::TimeMgr::Instance().GetUtcNowTime();
    ASSERT_TRUE(now.has_value());
    EXPECT_GE(*now, 1700000000);
    EXPECT_LE(*now, 1700000010);

    // A failed retry after that still counts: the clock stays synchronised.
    Servers(Url("/"), Url("/time/garbage"));
    EXPECT_FALSE(Sync());
    EXPECT_EQ(events.Count(GameModelEvent::Get_Time), 2);
}

TEST_F(ServerMgrTest, DeviceTimeIsAnnouncedOnceAndAtOnce) {
    auto promise = ServerMgr::Instance().SyncNewTime(true);
    EXPECT_TRUE(promise->IsResolved());
    EXPECT_EQ(events.Count(GameModelEvent::Get_Time), 1);
    Frames(3);
    EXPECT_EQ(events.Count(GameModelEvent::Get_Time), 1);
}

TEST_F(ServerMgrTest, WithoutATimeRowTheSynchronisationFailsQuietly) {
    App::TBL_Server::Instance().RestartLoadData("[]");
    EXPECT_FALSE(Sync());
    EXPECT_EQ(events.Count(GameModelEvent::Get_Time), 0);
}

}  // namespace
