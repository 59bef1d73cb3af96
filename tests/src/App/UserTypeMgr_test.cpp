// The install's user type across runs: stored in the plain preference "AdUserSwitch", sticky
// once non-organic, and reported to the platform's analytics on every report.

#include "src/App/UserTypeMgr.h"

#include "ShellFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/storage/PrefStore.h"

namespace {

using App::UserTypeMgr;

class UserTypeMgrTest : public shell_test::ShellTest {
protected:
    /// A new run of the app: every singleton made again, the store kept.
    static void Restart() { engine::SingletonRegistry::ResetAll(); }
};

TEST_F(UserTypeMgrTest, AFreshInstallHasNoTypeYet) {
    engine::LogCapture log;
    EXPECT_EQ(UserTypeMgr::AdUserSwitch(), 0);
    EXPECT_FALSE(UserTypeMgr::Instance().bSwitch());
    EXPECT_TRUE(log.Contains("AFMgr Init:False"));
}

TEST_F(UserTypeMgrTest, ReportsOverTwoRuns) {
    const struct {
        const char* name;
        bool first, second;
        int storedFirst, storedSecond;
        const char* analytics[2];
        bool switchAfterRestart;  // bSwitch as the second run starts
    } cases[] = {
        {"organic, then non-organic", false, true, 2, 1, {"UserTypeMgr_0", "UserTypeMgr_1"}, false},
        {"non-organic, then organic", true, false, 1, 1, {"UserTypeMgr_1", "UserTypeMgr_1"}, true},
        {"organic twice", false, false, 2, 2, {"UserTypeMgr_0", "UserTypeMgr_0"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        Restart();
        engine::DesktopPlatform::ClearCalls();

        UserTypeMgr::Instance().SetEarn(c.first);
        EXPECT_EQ(UserTypeMgr::AdUserSwitch(), c.storedFirst);
        Restart();
        EXPECT_EQ(UserTypeMgr::Instance().bSwitch(), c.switchAfterRestart);
        UserTypeMgr::Instance().SetEarn(c.second);
        EXPECT_EQ(UserTypeMgr::AdUserSwitch(), c.storedSecond);
        EXPECT_EQ(CallArgs("LogOnly_Upload"), (std::vector<std::string>{c.analytics[0], c.analytics[1]}));
    }
}

TEST_F(UserTypeMgrTest, EachReportIsLogged) {
    engine::LogCapture log;
    UserTypeMgr::Instance().SetEarn(true);
    EXPECT_TRUE(log.Contains("AFMgr new:True"));
    EXPECT_TRUE(UserTypeMgr::Instance().bSwitch());
}

}  // namespace
