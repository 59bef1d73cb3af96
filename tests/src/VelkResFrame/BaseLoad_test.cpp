/*
 * Runs the start-up loader against a local HTTP server and a temporary data folder. A loader
 * compares the server's version list with the local one, fetches the bundles that differ, records
 * each success in the local list and ends in one of three states: ready for a tap, failed or
 * outdated. Most tests prepare both lists and the bundles, run a loader until its status text
 * shows an end state, and then check the files, the requests and the log. The server is shared by
 * the suite and cleared before each test.
 */
#include "src/VelkResFrame/BaseLoad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "FrameFixture.h"
#include "HotUpdateServer.h"
#include "engine/app/Application.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/web/Web.h"
#include "src/VelkResFrame/PathHelper.h"

namespace {

using engine::LogCapture;
using frame_test::HotUpdateServer;
using Mode = frame_test::HotUpdateServer::Mode;
using VelkResFrame::BaseLoad;
using VelkResFrame::Mgr::PathHelper;
using VelkResFrame::Mgr::VersionDic;

constexpr const char* kAppVersion = "1.0.0";

TEST(BaseLoadTextTest, FormatTimeGivesTwoDigitParts) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 3725 s is 1 hour, 2 minutes and 5 seconds. Hours are not wrapped into days, so 360000 s
    // gives 100 hours, and a negative time counts as zero.
    const Case cases[] = {{3725, "01:02:05"}, {0, "00:00:00"},       {59, "00:00:59"},
                          {3600, "01:00:00"}, {360000, "100:00:00"}, {-5, "00:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(BaseLoad::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(BaseLoadTextTest, RemainingTimeShowsAPlaceholderWithoutAMeasuredSpeed) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double remaining, speed;
        const char* text;
    };
    // The quotient is cut to whole seconds: 10 / 3 gives 3. In the 1e300 case both inputs are
    // finite but the division overflows to infinity, so the result needs its own check. The
    // largest int, 2147483647 s, is 596523 hours, 14 minutes and 7 seconds.
    const Case cases[] =
        {
            {10, 2, "00:00:05"},  {10, 3, "00:00:03"},       {0, 1, "00:00:00"},
            {10, 0, "--:--:--"},  {10, -1, "--:--:--"},      {10, nan, "--:--:--"},
            {nan, 1, "--:--:--"}, {inf, 1, "--:--:--"},      {1e300, 1e-300, "--:--:--"},
            {-4, 1, "00:00:00"},  {1e12, 1, "596523:14:07"},  // saturated at the largest int
        };
    for (const auto& c : cases)
        EXPECT_EQ(BaseLoad::RemainingTime(c.remaining, c.speed), c.text) << c.remaining << "/" << c.speed;
}

TEST(BaseLoadTextTest, FilesToFetchAreThoseTheLocalListLacksOrHoldsOtherwiseInServerOrder) {
    BaseLoad load;
    for (auto [name, version] : {std::pair{"c", "1"}, {"a", "2"}, {"b", "1"}, {"d", "5"}})
        load.serverUpdateDic.TryAdd(name, version);
    // Against the server's c, a, b, d: c and d are absent here, a has another version and b
    // matches. The entry z exists only locally and causes no fetch.
    load.clientUpdateDic.TryAdd("a", "1");
    load.clientUpdateDic.TryAdd("b", "1");
    load.clientUpdateDic.TryAdd("z", "1");
    EXPECT_EQ(load.GetUpdateFileName_AB(), (std::vector<std::string>{"c", "a", "d"}));
}

class BaseLoadTest : public frame_test::FrameTest {
protected:
    static void SetUpTestSuite() { server_ = std::make_unique<HotUpdateServer>(); }
    static void TearDownTestSuite() {
        // Transfers still running are cancelled before the server they talk to is destroyed.
        engine::Web::CancelAll();
        server_.reset();
    }
    void SetUp() override {
        frame_test::FrameTest::SetUp();
        ASSERT_TRUE(server_->ok());
        // Drops the lists, bundles and request records left by the previous test, since the server
        // outlives it.
        server_->Clear();
        engine::Application::SetVersion(kAppVersion);
        PathHelper::SetResServerUrl(server_->BaseUrl());
        engine::SceneManager::RegisterScene("Load", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("Main", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Load");
        Frames(1);
    }
    void TearDown() override {
        // Must come before the base's TearDown, which deletes the folder that downloads are
        // written to.
        engine::Web::CancelAll();
        frame_test::FrameTest::TearDown();
    }

    static HotUpdateServer& Server() { return *server_; }

    /// A loader with its bar and texts; it starts on the next frame.
    BaseLoad* MakeLoader() {
        auto* go = engine::GameObject::Create("HotUpdate", nullptr, true);
        auto* load = go->AddComponent<BaseLoad>();
        // The texts and the bar have to be attached before the next frame, when the loader starts
        // using them.
        load->text =
            engine::GameObject::Create("Status", go->transform(), true)->AddComponent<engine::Text>();
        load->progressPercentageText =
            engine::GameObject::Create("Percent", go->transform(), true)->AddComponent<engine::Text>();
        auto* bar = engine::GameObject::Create("Fill", go->transform(), true)->AddComponent<engine::Image>();
        // Starts empty, so a full bar at the end can only come from the loader.
        bar->SetFillAmount(0.0f);
        load->fill = bar;
        return load;
    }

    static std::string Status(const BaseLoad* load) {
        // A missing text gives an empty string, which Settled takes as still running.
        return load->text ? load->text->text() : std::string();
    }
    static bool Settled(const BaseLoad* load) {
        const std::string s = Status(load);
        // These are the three texts a loader stops at; any other status means that work is going
        // on.
        return s == BaseLoad::kTapToEnter || s == BaseLoad::kFailed || s == BaseLoad::kOutdated;
    }

    /// Frames until `done` (or 30 s of real time); `each` sees every frame.
    static bool Pump(const std::function<bool()>& done, const std::function<void()>& each = {}) {
        // The limit is in real time because the downloads use real sockets, while engine time
        // moves only with the frames. The short sleep gives the transfers time to progress between
        // frames. If the condition already holds, no frame is run and `each` is not called.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            if (each) each();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    /// Runs a new loader to its end and returns it.
    BaseLoad* RunLoader() {
        BaseLoad* load = MakeLoader();
        engine::Handle<BaseLoad> handle(load);
        // The handle turns empty if the loader is destroyed, which ends the wait early instead of
        // reading a dead object.
        EXPECT_TRUE(Pump([&] { return !handle || Settled(handle.Get()); }))
            << "last status: " << Status(load);
        return load;
    }

    static void Tap() {
        engine::InputSystem::InjectPointerDown(540, 960);
        // Press and release get a frame each, so the input code sees both states.
        Frames(1);
        engine::InputSystem::InjectPointerUp(540, 960);
        Frames(1);
    }

    [[nodiscard]] std::filesystem::path LocalList() const {
        return Dir() / "persistent" / "Version_Android.txt";
    }
    void WriteLocalList(const std::string& text) const { frame_test::WriteFile(LocalList(), text); }
    [[nodiscard]] std::string ReadLocalList() const { return frame_test::ReadFile(LocalList()); }
    [[nodiscard]] std::string Bundle(const std::string& name) const {
        return frame_test::ReadFile(Downloaded() / name);
    }
    [[nodiscard]] bool HasBundle(const std::string& name) const {
        return std::filesystem::exists(Downloaded() / name);
    }

    /// Files in the persistent folder other than the local list and the downloaded bundles.
    [[nodiscard]] std::vector<std::string> StrayFiles() const {
        std::vector<std::string> strays;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir() / "persistent")) {
            if (!entry.is_regular_file()) continue;
            if (entry.path() == LocalList()) continue;
            // A finished bundle is expected here, but a leftover .part file counts as a stray.
            // Files in deeper folders are strays too, since their parent is not the bundle folder
            // itself.
            if (entry.path().parent_path() == Downloaded() && entry.path().extension() != ".part") continue;
            strays.push_back(entry.path().string());
        }
        return strays;
    }

private:
    static inline std::unique_ptr<HotUpdateServer> server_;
};

TEST_F(BaseLoadTest, EverythingUpToDateFillsTheBarAndATapEntersTheGame) {
    WriteLocalList("a:1\nb:2\n");
    Server().SetVersionList("Version:1.0.0\na:1\nb:2\n");
    BaseLoad* load = RunLoader();
    EXPECT_EQ(Status(load), BaseLoad::kTapToEnter);
    EXPECT_TRUE(load->enterGame);
    EXPECT_EQ(load->fill->fillAmount(), 1.0f);
    // Requests() holds bundle addresses only; fetches of the version list are counted apart, by
    // ListRequests().
    EXPECT_TRUE(Server().Requests().empty());

    // Without a tap, the finished loader stays in its scene however many frames pass; these three
    // make that visible.
    Frames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Load");
    Tap();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Main");
}

TEST_F(BaseLoadTest, AnotherAppVersionStopsReadingTheListAndATapQuits) {
    WriteLocalList("a:0\n");
    // The Version line stands in the middle on purpose: a is read before it and kept, while b
    // comes after the mismatch and is not read. Although a differs from the local list, it is not
    // fetched, because the server list isn't marked as ok.
    Server().SetVersionList("a:1\nVersion:2.0.0\nb:2\n");
    LogCapture log;
    BaseLoad* load = RunLoader();
    EXPECT_EQ(Status(load), BaseLoad::kOutdated);
    EXPECT_TRUE(load->UpGame);
    EXPECT_FALSE(load->serverOk);
    EXPECT_EQ(load->serverUpdateDic.entries(), (std::vector<VersionDic::Entry>{{"a", "1"}}));
    EXPECT_TRUE(log.Contains("版本不一致 |2.0.0| |1.0.0|"));
    EXPECT_TRUE(Server().Requests().empty());
    EXPECT_FALSE(engine::Engine::Instance().QuitRequested());
    Tap();
    EXPECT_TRUE(engine::Engine::Instance().QuitRequested());
}

TEST_F(BaseLoadTest, AFirstRunFetchesEveryBundleAndRecordsExactlyTheServerEntries) {
    std::filesystem::remove(LocalList());
    // The lines end in CRLF. The carriage return must not become part of a version, or the
    // recorded local list would differ from the text expected below.
    Server().SetVersionList("Version:1.0.0\r\nui_frame:3\r\nlevel_velklevel_encrypt:7\r\nimg_cardtex:1\r\n");
    const std::string big = frame_test::PatternBytes(300000, 1);
    Server().SetBundle("ui_frame", "frame bundle");
    Server().SetBundle("level_velklevel_encrypt", big);
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    Server().SetBundle("img_cardtex", std::string("\0\1zip", 5));
    BaseLoad* load = RunLoader();
    EXPECT_EQ(Status(load), BaseLoad::kTapToEnter);
    EXPECT_EQ(Bundle("ui_frame"), "frame bundle");
    EXPECT_EQ(Bundle("level_velklevel_encrypt"), big);
    EXPECT_EQ(Bundle("img_cardtex"), std::string("\0\1zip", 5));
    // The Version line is not recorded as a bundle. A list written by the loader ends with an
    // extra empty line, which also tells it from a list the tests wrote themselves.
    EXPECT_EQ(ReadLocalList(), "ui_frame:3\nlevel_velklevel_encrypt:7\nimg_cardtex:1\n\n");
    EXPECT_EQ(Server().Requests(),
              (std::vector<std::string>{"/Android/Res/ui_frame", "/Android/Res/level_velklevel_encrypt",
                                        "/Android/Res/img_cardtex"}));
    EXPECT_EQ(load->progressPercentageText->text(), "100%");
    EXPECT_EQ(load->fill->fillAmount(), 1.0f);
    EXPECT_TRUE(StrayFiles().empty());
}

TEST_F(BaseLoadTest, AnInterruptedRunResumesWithTheMissingFilesOnly) {
    for (Mode broken : {Mode::Truncated, Mode::Error, Mode::Missing}) {
        SCOPED_TRACE(static_cast<int>(broken));
        // Removes the local list and the bundles of the previous mode, so that each mode begins as
        // a first run.
        std::filesystem::remove_all(Dir() / "persistent");
        Server().Clear();
        Server().SetVersionList("Version:1.0.0\na:1\nb:2\nc:3\n");
        Server().SetBundle("a", "A");
        Server().SetBundle("b", frame_test::PatternBytes(200000, 2), broken);
        Server().SetBundle("c", "C");
        LogCapture log;
        BaseLoad* first = RunLoader();
        // A failed file doesn't stop the ones after it.
        EXPECT_EQ(Status(first), BaseLoad::kFailed);
        EXPECT_TRUE(log.Contains("false 下载失败b"));
        EXPECT_EQ(Bundle("a"), "A");
        EXPECT_EQ(Bundle("c"), "C");
        EXPECT_FALSE(HasBundle("b"));
        EXPECT_TRUE(StrayFiles().empty());
        // Only successes are recorded, in spite of the failed end state. This is what lets the
        // next run skip a and c.
        EXPECT_EQ(ReadLocalList(), "a:1\nc:3\n\n");
        // The first loader goes away before the second is made, so the two don't work on the same
        // folder together.
        engine::Destroy(first->gameObject());

        Server().SetBundle("b", "B");
        const size_t before = Server().Requests().size();
        BaseLoad* second = RunLoader();
        EXPECT_EQ(Status(second), BaseLoad::kTapToEnter);
        const auto requests = Server().Requests();
        // Skips the requests of the first run; `before` is how many there were when the second one
        // began.
        EXPECT_EQ(std::vector<std::string>(requests.begin() + static_cast<long>(before), requests.end()),
                  std::vector<std::string>{"/Android/Res/b"});
        EXPECT_EQ(Bundle("b"), "B");
        // b is last because entries are added as files succeed, not in the order of the server's
        // list.
        EXPECT_EQ(ReadLocalList(), "a:1\nc:3\nb:2\n\n");
        engine::Destroy(second->gameObject());
        Frames(1);
    }
}

TEST_F(BaseLoadTest, ABrokenDownloadLeavesTheOlderBundleWhole) {
    WriteLocalList("b:1\n");
    frame_test::WriteFile(Downloaded() / "b", "older bundle");
    Server().SetVersionList("Version:1.0.0\nb:2\n");
    Server().SetBundle("b", frame_test::PatternBytes(100000, 3), Mode::Truncated);
    BaseLoad* load = RunLoader();
    EXPECT_EQ(Status(load), BaseLoad::kFailed);
    EXPECT_EQ(Bundle("b"), "older bundle");
    EXPECT_FALSE(std::filesystem::exists(Downloaded() / "b.part"));
    // The text is unchanged, without the extra empty line of a rewritten list. Version 1 stays
    // recorded for b, so it still differs from the server's 2 and the next run will try again.
    EXPECT_EQ(ReadLocalList(), "b:1\n");
}

TEST_F(BaseLoadTest, AServerThatCantGiveTheListLeadsToTheFailedState) {
    struct Case {
        const char* what;
        std::string url;
        int status;
    };
    const Case cases[] = {
        {"error status", Server().BaseUrl(), 500},
        {"not found", Server().BaseUrl(), 404},
        {"connection refused", "http://127.0.0.1:1", 200},
        {"the built-in address", "", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Server().Clear();
        // An error page shaped like a list must not be read as one.
        Server().SetVersionList("Version:1.0.0\na:1\n", c.status);
        Server().SetBundle("a", "A");
        PathHelper::SetResServerUrl(c.url);
        LogCapture log;
        BaseLoad* load = RunLoader();
        EXPECT_EQ(Status(load), BaseLoad::kFailed);
        // The message names the address in use, so the expected text is built after the address
        // was set for this case.
        EXPECT_TRUE(log.Contains("Velk_ WebDic Error " + PathHelper::ResServerUrl_Version()));
        EXPECT_TRUE(load->serverUpdateDic.empty());
        // One request where the address is the test server's shows that the list is not asked for
        // again after an error. The other addresses must not reach this server.
        EXPECT_EQ(Server().ListRequests(), c.url == Server().BaseUrl() ? 1 : 0);
        EXPECT_TRUE(Server().Requests().empty());
        EXPECT_FALSE(HasBundle("a"));
        engine::Destroy(load->gameObject());
        Frames(1);
    }
}

TEST_F(BaseLoadTest, BundleNamesThatWouldLeaveTheResFolderAreRefused) {
    Server().SetVersionList(
        "Version:1.0.0\n../evil:1\n/abs:1\nsub/dir:1\nback\\slash:1\n..:1\n.:1\n :1\nctl\x01:1\nok:1\n");
    // The server offers the refused names too, so a missing file is due to the refusal and not to
    // a failed download.
    for (const char* name : {"../evil", "/abs", "sub/dir", "back\\slash", "..", ".", " ", "ok"})
        Server().SetBundle(name, "x");
    LogCapture log;
    BaseLoad* load = RunLoader();
    // Refused names are dropped while the list is read, so they don't count as failed downloads
    // and the run ends normally.
    EXPECT_EQ(Status(load), BaseLoad::kTapToEnter);
    EXPECT_EQ(load->serverUpdateDic.entries(), (std::vector<VersionDic::Entry>{{"ok", "1"}}));
    EXPECT_EQ(Server().Requests(), std::vector<std::string>{"/Android/Res/ok"});
    EXPECT_TRUE(log.Contains("\"../evil\" of the server's version list would lie outside the Res folder"));
    // The log is expected to show the control byte as the four visible characters \x01, not as the
    // raw byte.
    EXPECT_TRUE(log.Contains("\"ctl\\x01\""));
    EXPECT_TRUE(StrayFiles().empty());
    EXPECT_FALSE(std::filesystem::exists(Dir() / "persistent" / "evil"));
    EXPECT_EQ(ReadLocalList(), "ok:1\n\n");
}

TEST_F(BaseLoadTest, NamesGoPercentEncodedIntoTheAddress) {
    // A raw '#' would begin the fragment and cut the path short, and a raw '%' would look like the
    // start of an escape. They become %23 and %25, the space becomes %20, and the file on disk
    // keeps the plain name.
    const std::string name = "my bundle#1%.ab";
    Server().SetVersionList("Version:1.0.0\n" + name + ":4\n");
    Server().SetBundle(name, "spaced");
    BaseLoad* load = RunLoader();
    EXPECT_EQ(Status(load), BaseLoad::kTapToEnter);
    EXPECT_EQ(Server().Requests(), std::vector<std::string>{"/Android/Res/my%20bundle%231%25.ab"});
    EXPECT_EQ(Bundle(name), "spaced");
}

TEST_F(BaseLoadTest, AMessyListIsReadAsFarAsItMakesSense) {
    const std::string garbage = frame_test::PatternBytes(20000, 5);
    // The length of 8 keeps the zero byte inside the string. Of the two x lines the first counts:
    // x is 1 here and 1 on the server, so it is current. If the last ones counted, 0 and 2 would
    // differ and x would be fetched.
    WriteLocalList(std::string("\n\n:\n\0\1\2\n", 8) + "x:1\nx:0\nVersion:5\n" +
                   frame_test::PatternBytes(3000, 9));
    // The second Version line doesn't make the app outdated, and reading goes on to y. The newline
    // before y keeps it from joining the last line of the garbage.
    Server().SetVersionList("\n\n:\n::\nonlyname\n\r\nVersion:1.0.0\nx:1\nx:2\nVersion:9\n" + garbage +
                            "\ny:7\n");
    Server().SetBundle("y", "Y");
    BaseLoad* load = RunLoader();
    // Names made of garbage may be fetched (and be missing); nothing else is certain about them.
    EXPECT_TRUE(Status(load) == BaseLoad::kTapToEnter || Status(load) == BaseLoad::kFailed) << Status(load);
    ASSERT_NE(load->serverUpdateDic.Find("x"), nullptr);
    EXPECT_EQ(*load->serverUpdateDic.Find("x"), "1");
    ASSERT_NE(load->serverUpdateDic.Find("y"), nullptr);
    EXPECT_EQ(*load->serverUpdateDic.Find("y"), "7");
    EXPECT_FALSE(load->clientUpdateDic.Contains("Version"));
    for (const auto& [name, value] : load->serverUpdateDic.entries())
        EXPECT_TRUE(PathHelper::IsSafeBundleName(name));
    // x is current, so it is not fetched; y is.
    const auto requests = Server().Requests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "/Android/Res/x"), 0);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "/Android/Res/y"), 1);
    EXPECT_EQ(Bundle("y"), "Y");
    EXPECT_TRUE(StrayFiles().empty());
}

TEST_F(BaseLoadTest, ASlowDownloadShowsItsProgress) {
    Server().SetVersionList("Version:1.0.0\nslow:1\n");
    Server().SetBundle("slow", frame_test::PatternBytes(524288, 4), Mode::Slow);
    BaseLoad* load = MakeLoader();
    std::vector<std::string> statuses;
    std::vector<std::string> percentages;
    std::vector<float> fills;
    ASSERT_TRUE(Pump([&] { return Settled(load); },
                     [&] {
                         // Only changes of the status are stored, while the percentage and the bar
                         // are stored every frame, so those two lists can be compared index by
                         // index.
                         if (statuses.empty() || statuses.back() != Status(load))
                             statuses.push_back(Status(load));
                         percentages.push_back(load->progressPercentageText->text());
                         fills.push_back(load->fill->fillAmount());
                     }));
    EXPECT_EQ(Status(load), BaseLoad::kTapToEnter);
    EXPECT_EQ(statuses.front(), BaseLoad::kChecking);
    // 524288 bytes are half of 1048576, hence the fixed total of 0.50MB. The time may still be
    // dashes here, as before a speed is known.
    const std::regex progress(
        R"(^slow 下载数量\[1/1\], 已下载资源\[\d+\.\d\dMB/0\.50MB\], 下载速度：\d+\.\d\dMB/秒, 剩余时间\(预计\): (\d\d:\d\d:\d\d|--:--:--)$)");
    // Once a second's bytes are measured, the speed and a finite remaining time show.
    const std::regex measured(
        R"(下载速度：(0\.0[1-9]|0\.[1-9]\d|[1-9]\d*\.\d\d)MB/秒, 剩余时间\(预计\): \d\d:\d\d:\d\d$)");
    int shown = 0, timed = 0;
    for (const auto& s : statuses) {
        if (std::regex_match(s, progress)) ++shown;
        if (std::regex_search(s, measured)) ++timed;
    }
    EXPECT_GE(shown, 2) << ::testing::PrintToString(statuses);
    EXPECT_GE(timed, 1) << ::testing::PrintToString(statuses);
    // Part-way reports show a percentage below 100 and a bar that matches it.
    bool partWay = false;
    for (size_t i = 0; i < percentages.size(); ++i) {
        // Frames before the first report have an empty text, and the end value is checked
        // separately below.
        if (percentages[i].empty() || percentages[i] == "100%") continue;
        partWay = true;
        // stoi stops at the percent sign, so "37%" gives 37 and the bar must be 0.37. The bar
        // follows the rounded percentage, not the exact byte ratio, which is why plain equality
        // holds.
        EXPECT_EQ(fills[i], static_cast<float>(std::stoi(percentages[i])) / 100.0f);
    }
    EXPECT_TRUE(partWay);
    EXPECT_EQ(percentages.back(), "100%");
}

TEST_F(BaseLoadTest, ALocalListThatNeverOpensEndsInTheFailedState) {
    std::filesystem::create_directories(LocalList());  // a folder where the file should be
    Server().SetVersionList("Version:1.0.0\na:1\n");
    Server().SetBundle("a", "A");
    LogCapture log;
    BaseLoad* load = MakeLoader();
    Frames(2);
    // 100 attempts have 99 pauses of 0.1 s between them, 9.9 s in all. The check below asks for
    // slightly less, as the first attempt may come before this reading. After 5 s about half the
    // attempts are used, so the status is still the checking one.
    const float started = engine::Time::time;
    engine::Engine::Instance().RunSeconds(5.0);
    EXPECT_EQ(Status(load), BaseLoad::kChecking);
    ASSERT_TRUE(Pump([&] { return Settled(load); }));
    EXPECT_EQ(Status(load), BaseLoad::kFailed);
    // 100 attempts, 0.1 s apart.
    EXPECT_GE(engine::Time::time - started, 9.8f);
    EXPECT_TRUE(log.Contains("can't be opened after 100 attempts"));
    EXPECT_FALSE(load->clientOk);
    EXPECT_FALSE(HasBundle("a"));
}

TEST_F(BaseLoadTest, ALoaderDestroyedMidDownloadWritesNothingMore) {
    Server().SetVersionList("Version:1.0.0\nslow:1\n");
    Server().SetBundle("slow", frame_test::PatternBytes(262144, 6), Mode::Slow);
    BaseLoad* load = MakeLoader();
    engine::Handle<BaseLoad> handle(load);
    // Waits until the download phase has begun; destroying the loader earlier would not test a
    // running transfer.
    ASSERT_TRUE(Pump([&] { return load->UpAssetStart; }));
    engine::Destroy(load->gameObject());
    Frames(1);
    EXPECT_FALSE(handle);
    // Lets the remaining transfers end, then runs two frames so that a late completion would have
    // its chance to write something.
    ASSERT_TRUE(engine::Web::WaitAll(10.0));
    Frames(2);
    EXPECT_FALSE(HasBundle("slow"));
    EXPECT_TRUE(StrayFiles().empty());
    // This is the content a new local list starts with. No slow:1 line was added, so the next run
    // would fetch the bundle again.
    EXPECT_EQ(frame_test::ReadFile(LocalList()), "Velk\nJask\n");
}

}  // namespace
