// The level window's store side: levels and experience stored at the gain, a rating asked once
// per rating level.

#include "src/Island/Panels/Bars/UIPlayerLevel.h"

#include <gtest/gtest.h>

#include "src/Common/CommonFixture.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/IAppFace.h"

using namespace Island;

namespace {

// Counts the rating requests and answers the other calls with fixed values, so the level code can
// run without the app around it.
struct RateFace : IAppFace {
    void PlayClickAuio(int) override {}
    void Vibrate(int) override {}
    std::shared_ptr<void> LoadAbByKind(std::type_index, std::string_view, std::string_view) override {
        return {};
    }
    bool PlayInterstitialAd(int) override { return true; }
    bool PlayRewardedAd(int, AdCallback) override { return false; }
    void Notice(const std::string&) override {}
    void NoticeMsg(const std::string&) override {}
    void Exit() override {}
    void IslandRateUs() override { ++asks; }
    int asks = 0;
};

class PlayerLevelTest : public common_test::CommonTest {
protected:
    void SetUp() override {
        CommonTest::SetUp();
        // UpLevel is called without an object and reaches the app through this shared face, so the
        // counting one has to be in place before any level is reported.
        AppFace::Self().AssembleAppFace(&face);
    }
    void TearDown() override {
        // The shared face holds a pointer to a member of this fixture, so it is taken out before
        // the fixture is destroyed.
        AppFace::Self().AssembleAppFace(nullptr);
        CommonTest::TearDown();
    }
    RateFace face;
};

TEST_F(PlayerLevelTest, RatingLevelsAskOnceEach) {
    // Levels 3, 6 and 10 come twice, as a repeated report would bring them. Three requests for
    // eleven reports show that a repeat doesn't ask again.
    for (int level : {2, 3, 3, 4, 5, 6, 6, 7, 10, 10, 11}) UIPlayerLevel::UpLevel(level);
    EXPECT_EQ(face.asks, 3);
    EXPECT_EQ(IslandPrefs::Instance().PlayerLevel(), 11);
}

TEST_F(PlayerLevelTest, AGainStoresLevelAndExperienceTogether) {
    auto bar = std::make_shared<LevelProgressBar>();
    bar->Init(1, {100, 200, 300}, 80, 50, &UIPlayerLevel::UpLevel, &UIPlayerLevel::UpCurExperience);
    // The gain passes levels 2 and 3 and leaves 330 - 300 = 30. Only one of the two levels passed
    // asks for a rating.
    bar->AddLevelEx(250);
    EXPECT_EQ(IslandPrefs::Instance().PlayerLevel(), 3);
    EXPECT_EQ(IslandPrefs::Instance().CurExperience(), 30);
    EXPECT_EQ(face.asks, 1);
    // Without this the second pair of checks could be met by values in memory that never reached
    // the store.
    IslandPrefs::Instance().ClearCache();  // what a restart would read
    EXPECT_EQ(IslandPrefs::Instance().PlayerLevel(), 3);
    EXPECT_EQ(IslandPrefs::Instance().CurExperience(), 30);
}

}  // namespace
