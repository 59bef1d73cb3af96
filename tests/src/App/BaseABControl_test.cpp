// The remote-config base through a small set of its own: loading, keeping the old set on bad
// text, look-ups by number and by text, the hooks' order and the timing helpers.

#include "src/App/BaseABControl.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "src/Common/CommonFixture.h"

namespace {

// The defaulted comparison lets the tests check whole rows, and an empty BonusRow{} is what a
// look-up gives for a key that is not in the set.
struct BonusRow {
    int count = 0;
    std::string name;
    bool operator==(const BonusRow&) const = default;
};

// The JSON library finds this function through the namespace of BonusRow, so the two must stay
// together. A missing count throws and makes the load fail; a missing name becomes an empty
// string.
void from_json(const nlohmann::json& j, BonusRow& row) {
    row.count = j.at("count").get<int>();
    row.name = j.value("name", std::string());
}

std::vector<std::string>& Hooks() {
    static std::vector<std::string> hooks;
    return hooks;
}

class AB_Bonus final : public App::BaseABControl<AB_Bonus, BonusRow> {
public:
    // The number becomes part of the set's name in the log, where 7 appears as "AB_7".
    [[nodiscard]] int ID() const override { return 7; }

protected:
    void InitDefAB() override {
        Hooks().push_back("def");
        Load(R"({"1": {"count": 3, "name": "base"}})");
    }
    void InitNetAB() override { Hooks().push_back("net"); }
};

class BaseABControlTest : public common_test::CommonTest {
protected:
    void SetUp() override {
        common_test::CommonTest::SetUp();
        // The list is static and outlives a test, so entries of an earlier test would break the
        // check of the hooks' order.
        Hooks().clear();
    }
};

TEST_F(BaseABControlTest, FirstUseRunsDefaultsThenNetworkOnce) {
    auto& ab = AB_Bonus::Instance();
    EXPECT_TRUE(ab.IsInit());
    // A repeated Init must not run the hooks again, otherwise "def" and "net" would each be listed
    // twice.
    ab.Init();
    EXPECT_EQ(&AB_Bonus::Instance(), &ab);
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"def", "net"}));
    EXPECT_EQ(ab.GetData(1), (BonusRow{3, "base"}));
}

TEST_F(BaseABControlTest, LoadReplacesTheWholeSet) {
    auto& ab = AB_Bonus::Instance();
    // The text names 7 before 2, yet the rows come back in key order, with "two" first.
    ASSERT_TRUE(ab.Load(R"({"7": {"count": 70}, "2": {"count": 20, "name": "two"}})"));
    EXPECT_EQ(ab.GetDic().size(), 2u);
    EXPECT_EQ(ab.GetData(1), BonusRow{});  // gone with the old set
    EXPECT_EQ(ab.GetData(7), ab.GetData("7"));
    EXPECT_EQ(ab.GetData(7).count, 70);
    const auto all = ab.GetAllData();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "two");  // key order
    EXPECT_EQ(ab.GetData("missing"), BonusRow{});
    EXPECT_EQ(ab.GetData(-1), BonusRow{});
}

TEST_F(BaseABControlTest, BadTextKeepsTheEarlierSetAndNamesIt) {
    auto& ab = AB_Bonus::Instance();
    // The fourth text has a good row ahead of a bad one. Row 3 must not slip in, so the new set
    // may take over after all of its rows have been read, and the size stays 1.
    const std::string cases[] = {
        "{not json", "[1, 2]", R"({"3": {"name": "no count"}})", R"({"3": {"count": 1}, "4": "text"})", "",
    };
    for (const auto& text : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(ab.Load(text)) << text;
        EXPECT_TRUE(log.Contains("AB_7")) << text;
        EXPECT_EQ(ab.GetDic().size(), 1u) << text;
        EXPECT_EQ(ab.GetData(1).name, "base") << text;
    }
}

TEST_F(BaseABControlTest, WaitsRunOnTheSharedHost) {
    auto& ab = AB_Bonus::Instance();
    int frameCalls = 0, secondCalls = 0;
    // Neither wait calls back from inside the request. The first fires in the next frame; the
    // second needs its half second, which the 0.6 seconds below cover.
    ab.WaitForFrame([&] { ++frameCalls; });
    ab.WaitForSeconds(0.5f, [&] { ++secondCalls; });
    EXPECT_EQ(frameCalls, 0);
    Frames(1);
    EXPECT_EQ(frameCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    engine::Engine::Instance().RunSeconds(0.6);
    EXPECT_EQ(secondCalls, 1);

    auto handle = ab.WaitForSeconds(0.2f, [&] { ++secondCalls; });
    // Stopped before its 0.2 seconds are over, the wait never fires, and the count stays at 1
    // although 0.5 seconds pass.
    ab.StopCor(handle);
    engine::Engine::Instance().RunSeconds(0.5);
    EXPECT_EQ(secondCalls, 1);
}

}  // namespace
