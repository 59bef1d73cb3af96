// The shell's small dialogs with the shipped templates: the rating window's stars, its disabled
// submit button and the two outcomes, the account-change window opened by the platform
// message route, and the network-error window's retry of the time request.

#include "src/App/ShellWindows.h"

#include <chrono>
#include <string>
#include <thread>

#include "ShellFixture.h"
#include "WindowFixture.h"
#include "engine/web/Web.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/AppScenes.h"
#include "src/App/GamePrefs.h"
#include "src/App/ShellRoutes.h"
#include "src/App/TBL_Server.h"
#include "src/Common/TimeMgr.h"
#include "src/VelkResFrame/UINotice.h"
#include "support/LocalHttpServer.h"

namespace {

using App::GamePrefs;
using App::UIRateUs;
using VelkResFrame::UIMgr;

class ShellWindowsTest : public app_test::WindowTest {
protected:
    void SetUp() override {
        app_test::WindowTest::SetUp();
        // A skip in the base SetUp returns from that function alone. Without this check the setup
        // below would go on without the window fixture being ready.
        if (IsSkipped()) return;
        engine::DesktopPlatformSettings s;
        s.autoLogin = false;
        s.reportUserType = false;
        engine::DesktopPlatform::Install(s);
        App::AppFaceMgr::Instance().Init();
        App::RegisterShellWindows();
    }
    void TearDown() override {
        engine::DesktopPlatform::Uninstall();
        app_test::WindowTest::TearDown();
    }

    static UIRateUs& Rate() { return UIMgr::GetUI<UIRateUs>(); }
    // Returns null when the window has no view yet, when the path finds nothing, or when the
    // object found has no button. Callers test the result before using it.
    static Common::UIButton* Button(const std::string& path) {
        auto* go = Rate().game() ? Rate().game()->transform()->Find(path) : nullptr;
        return go ? go->gameObject()->GetComponent<Common::UIButton>() : nullptr;
    }
    // Invokes the click handlers directly without simulating a pointer, so the tests check
    // separately whether a button is interactable. A failed ASSERT leaves this helper only, and
    // the calling test carries on.
    static void Tap(const std::string& path) {
        auto* bt = Button(path);
        ASSERT_NE(bt, nullptr) << path;
        bt->onClick.Invoke();
    }
    static int LitStars() {
        int lit = 0;
        // Reads each star's own active flag, whatever the state of its parents, and passes over
        // empty entries.
        for (const auto& img : Rate().stars)
            if (img && img->gameObject()->activeSelf()) ++lit;
        return lit;
    }
};

TEST_F(ShellWindowsTest, RatingSendsTheReviewOnlyForFourOrFiveStars) {
    struct Case {
        int starIndex;
        bool review;
    };
    // Indices count from 0: index 2 is the third star and sends no review, index 3 is the fourth
    // and does.
    const Case cases[] = {{2, false}, {3, true}, {4, true}};
    for (const auto& c : cases) {
        // The cases share one fixture, so recorded calls and the rated flag are cleared each time.
        // Otherwise the call count of one case would carry over into the next.
        engine::DesktopPlatform::ClearCalls();
        GamePrefs::Instance().SetUIRateIsOk(false);
        UIMgr::OpenUI<UIRateUs>();
        Frames(1);
        ASSERT_TRUE(Rate().btC);
        // Holds for the later cases too, where the window is reopened after an earlier rating.
        EXPECT_FALSE(Rate().btC->interactable());
        Tap("Root/Star/Star (" + std::to_string(c.starIndex) + ")");
        EXPECT_EQ(Rate().star, c.starIndex + 1);
        EXPECT_EQ(LitStars(), c.starIndex + 1);
        EXPECT_TRUE(Rate().btC->interactable());
        Tap("Root/SubmitBt");
        EXPECT_EQ(engine::DesktopPlatform::CallCount("OpenReview"), c.review ? 1u : 0u) << c.starIndex;
        EXPECT_EQ(GamePrefs::Instance().UIRateIsOk(), c.review);
        // The notice and the review exclude each other: three stars show the notice, four or five
        // open the review.
        EXPECT_EQ(UIMgr::GetUI<VelkResFrame::UINotice>().IsShow(), !c.review);
        // Gives the rating window time to close. The notice of the first case has to be gone by
        // then too, because the second case expects none.
        Seconds(3.0);
        EXPECT_FALSE(Rate().IsShow());
    }
}

TEST_F(ShellWindowsTest, ReopenedRatingKeepsItsStarsButNeedsANewTap) {
    UIMgr::OpenUI<UIRateUs>();
    Frames(1);
    // Index 1 is the second star, hence the two lit stars expected after reopening.
    Tap("Root/Star/Star (1)");
    Tap("Root/CloseBt");
    // Lets the closing finish before the window is opened again.
    Seconds(0.5);
    UIMgr::OpenUI<UIRateUs>();
    Frames(1);
    EXPECT_EQ(LitStars(), 2);
    EXPECT_EQ(Rate().star, 2);
    // The kept rating of 2 is not enough to submit: the button is disabled and faded until a star
    // is tapped in this opening.
    EXPECT_FALSE(Rate().btC->interactable());
    EXPECT_FLOAT_EQ(Rate().btC->alpha(), 0.3f);
}

TEST_F(ShellWindowsTest, AccountChangeRouteOpensTheQuitWindow) {
    auto& route = App::ShellRoutes::Get().openAccountChange;
    ASSERT_TRUE(route);
    route();
    Frames(1);
    EXPECT_TRUE(UIMgr::GetUI<App::UINoGame>().IsShow());
    // Checks the window a second way, by its name among the open windows and not through its own
    // object.
    EXPECT_NE(UIMgr::FindOpenWindow("UINoGame"), nullptr);
}

TEST_F(ShellWindowsTest, NetworkErrorRetryClosesAndSyncsTheTimeAgain) {
    test::LocalHttpServer server;
    server.routes().Get("/now", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("1714564800", "text/plain");  // 2024-05-01 12:00:00 UTC
    });
    ASSERT_TRUE(server.Start());
    // Row 2 is the time service's address. It must point at the local server before the retry is
    // tapped, since that tap starts the request.
    App::TBL_Server::Instance().RestartLoadData(R"([{"Key": 2, "Url": ")" + server.Url("/now") + R"("}])");
    auto& window = UIMgr::GetUI<App::UINetError>();
    window.Open();
    Frames(1);
    ASSERT_TRUE(window.IsShow());
    app_test::WindowTest::Tap(window, "Root/Panel/ReBt");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The answer arrives over a real connection, so frames are run until the clock is
    // synchronised, with a limit of ten seconds of real time.
    while (!Common::TimeMgr::Instance().IsSynced() && std::chrono::steady_clock::now() < end) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(Common::TimeMgr::Instance().IsSynced());
    // Compares whole minutes because the clock runs on after the answer: 1714564800 / 60 is
    // exactly 28576080, which leaves 59 seconds of room. A missing time becomes 0 and fails the
    // comparison.
    EXPECT_EQ(Common::TimeMgr::Instance().GetUtcNowTime().value_or(0) / 60, 1714564800 / 60);
    Seconds(1.0);
    EXPECT_FALSE(window.IsShow());
    // Ends open requests while the local server still exists, as it is destroyed when the test
    // returns.
    engine::Web::CancelAll();
}

}  // namespace
