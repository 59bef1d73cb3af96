// The island reward popup with the shipped template: rows paid as it shows, icons revealed three
// to a line, the close at the end with the caller's action; only what fits is paid, a second open
// while it reveals, close actions of every open kept, and a window that can't show.

#include "src/Island/Panels/Windows/UIReward_Island.h"

#include <string>
#include <vector>

#include "IslandWindowFixture.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Image.h"
#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/TBL_Tool.h"

namespace {

using Island::OtherItemType;
using Island::UIReward_Island;
using Island::UIRewardData;
using VelkResFrame::UIMgr;
namespace Goods = Island::ItemGoods;

// Counts the island's RefreshGoods broadcasts.
struct GoodsEvents final : Common::BaseModelEvent {
    void UpdateData(int code) override {
        refreshes += code == static_cast<int>(Island::IslandModelEvent::RefreshGoods);
    }
    int refreshes = 0;
};

class UIRewardIslandTest : public island_test::IslandWindowTest {
protected:
    void SetUp() override {
        island_test::IslandWindowTest::SetUp();
        if (IsSkipped()) return;
        Island::IslandModel::Instance().RegisterDataUpdate(&events);
    }
    void TearDown() override {
        if (!IsSkipped()) Island::IslandModel::Instance().UnRegisterDataUpdate(&events);
        island_test::IslandWindowTest::TearDown();
    }
    static UIReward_Island& Window() { return UIMgr::GetUI<UIReward_Island>(); }
    /// The icons shown in each line, in order.
    static std::vector<std::vector<engine::GameObject*>> Lines() {
        std::vector<std::vector<engine::GameObject*>> lines;
        for (const auto& line : Window().lr_layoutObjs)
            if (line && !line->IsDestroying()) lines.push_back(Active(line->transform(), "Item"));
        return lines;
    }
    static UIRewardData Item(int bpType, int count) { return {bpType, Goods::Icon(bpType), count}; }
    static UIRewardData Coins(int count) { return {OtherItemType::Coin, nullptr, count}; }

    GoodsEvents events;
};

TEST_F(UIRewardIslandTest, FourRowsMakeTwoLinesPaidBeforeTheFirstIcon) {
    int closed = 0;
    Window().Open({Coins(300), Item(1, 5), Item(2001, 2), Item(4003, 1)}, [&] { ++closed; });
    ASSERT_TRUE(Window().IsShow());
    EXPECT_EQ(Goods::Coins(), 300);
    EXPECT_EQ(Goods::Held("Wood"), 5);
    EXPECT_EQ(Goods::Held("Crop_1"), 2);
    EXPECT_EQ(Goods::Held("Fish_3"), 1);
    EXPECT_EQ(events.refreshes, 1);  // the coin row tells the top bar at once
    EXPECT_TRUE(Lines().empty());

    Seconds(0.6);  // the first line, not yet an icon
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(Lines()[0].empty());
    Seconds(0.15);
    ASSERT_EQ(Lines()[0].size(), 1u);
    EXPECT_EQ(Text(Lines()[0][0], "Text"), "x300");

    Seconds(1.3);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 3u);
    ASSERT_EQ(lines[1].size(), 1u);
    EXPECT_EQ(Text(lines[0][1], "Text"), "x5");
    EXPECT_EQ(Text(lines[1][0], "Text"), "x1");
    auto* icon = lines[0][1]->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(icon->sprite(), Goods::Icon(1));

    // Grown to their final sizes, a second after the last icon the window closes and the caller goes on.
    Seconds(1.0);
    EXPECT_NEAR(Window().lr_layoutObjs[0]->rectTransform()->sizeDelta().y, 300.0f, 0.5f);
    EXPECT_NEAR(lines[0][0]->rectTransform()->sizeDelta().x, 180.0f, 0.5f);
    EXPECT_TRUE(Window().IsShow());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(events.refreshes, 1);
    Seconds(0.6);
    EXPECT_FALSE(Window().IsShow());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(events.refreshes, 2);  // and again as it closes
    EXPECT_EQ(Goods::Coins(), 300);  // paid once
    EXPECT_TRUE(face.notices.empty());
}

TEST_F(UIRewardIslandTest, ARewardedToolCountsAsHeldAtOnce) {
    Island::TBL_Tool& tools = Island::TBL_Tool::Instance();
    ASSERT_FALSE(tools.PD_HaveTool(Island::ToolType::Pick));
    Window().Open(Item(1105, 1), nullptr);
    EXPECT_TRUE(tools.PD_HaveTool(Island::ToolType::Pick));
    EXPECT_FALSE(tools.PD_HaveTool(Island::ToolType::Axe));
}

TEST_F(UIRewardIslandTest, AnEmptyListPaysNothingAndClosesAfterOneAndAHalfSeconds) {
    int closed = 0;
    Window().Open(std::vector<UIRewardData>{}, [&] { ++closed; });
    Seconds(1.45);
    EXPECT_TRUE(Window().IsShow());
    Seconds(0.3);  // and its 0.2 s pop-out
    EXPECT_FALSE(Window().IsShow());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(UIRewardIslandTest, AFullBackpackPaysOnlyWhatFitsAndSaysSo) {
    Goods::SetCapacity(2);
    ASSERT_EQ(Goods::AddItem(1, 1), 0);
    ASSERT_EQ(Goods::AddItem(2, 1), 0);
    Window().Open({Item(3001, 4), Item(1, 2), Coins(50)}, nullptr);
    EXPECT_EQ(Goods::Held("Anim_1"), 0);
    EXPECT_EQ(Goods::Held("Wood"), 3);
    EXPECT_EQ(Goods::Coins(), 50);
    ASSERT_EQ(face.notices, std::vector<std::string>{"背包已满"});

    // The refused row is not shown as if it were paid.
    Seconds(1.5);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(Text(lines[0][0], "Text"), "x2");
    EXPECT_EQ(Text(lines[0][1], "Text"), "x50");
}

TEST_F(UIRewardIslandTest, OpenedAgainItRevealsOnlyTheNewRowsAndKeepsBothCloseActions) {
    std::vector<std::string> calls;
    Window().Open({Coins(10), Item(1, 1), Item(2, 1)}, [&] { calls.push_back("guide"); });
    Seconds(1.2);
    Window().Open(Item(5001, 2), [&] { calls.push_back("bar"); });
    EXPECT_EQ(Goods::Held("Dish_1"), 2);
    EXPECT_TRUE(Lines().empty());

    // The first reveal would have closed the window 2.6 s after it began.
    Seconds(1.6);
    ASSERT_TRUE(Window().IsShow());
    ASSERT_EQ(Lines().size(), 1u);
    ASSERT_EQ(Lines()[0].size(), 1u);
    EXPECT_EQ(Text(Lines()[0][0], "Text"), "x2");
    EXPECT_TRUE(calls.empty());

    Seconds(0.7);
    EXPECT_FALSE(Window().IsShow());
    EXPECT_EQ(calls, (std::vector<std::string>{"guide", "bar"}));
    EXPECT_EQ(Goods::Coins(), 10);
}

TEST_F(UIRewardIslandTest, ReopenedDuringItsPopOutTheFirstCloseActionStillRuns) {
    int first = 0, second = 0;
    Window().Open(std::vector<UIRewardData>{}, [&] { ++first; });
    Seconds(1.55);  // the pop-out has begun
    ASSERT_FALSE(Window().IsShow());
    ASSERT_EQ(first, 0);
    Window().Open(std::vector<UIRewardData>{}, [&] { ++second; });
    Seconds(0.3);
    EXPECT_TRUE(Window().IsShow());
    EXPECT_EQ(first, 0);
    Seconds(1.5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(UIRewardIslandTest, ClosingEarlyKeepsTheRewardAndRunsTheAction) {
    int closed = 0;
    Window().Open({Item(1, 7)}, [&] { ++closed; });
    Seconds(0.8);
    Window().Close();
    Seconds(3.0);
    EXPECT_FALSE(Window().IsShow());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Goods::Held("Wood"), 7);
}

TEST_F(UIRewardIslandTest, TheShippedTemplateHasEveryPartTheWindowUses) {
    Window().Open(std::vector<UIRewardData>{}, nullptr);
    for (const char* path : {"Root", "BG", "Root/UD_Layout/LR_Layout", "Root/UD_Layout/LR_Layout/Item",
                             "Root/UD_Layout/LR_Layout/Item/Icon", "Root/UD_Layout/LR_Layout/Item/Text"})
        EXPECT_NE(Child(Window(), path), nullptr) << path;
    EXPECT_FALSE(Child(Window(), "Root/UD_Layout/LR_Layout")->activeSelf());
    EXPECT_EQ(Window().UILayer(), VelkResFrame::UILayer::Top);
}

// Without a window manager the window can't show: the rows are paid and the caller goes on.
class UIRewardIslandWithoutWindowsTest : public test::EngineTest {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Close();
        test::EngineTest::SetUp();
    }
    void TearDown() override {
        test::EngineTest::TearDown();
        engine::PlayerPrefs::Close();
    }
};

TEST_F(UIRewardIslandWithoutWindowsTest, TheRowsArePaidDirectly) {
    int closed = 0;
    engine::LogCapture log;
    UIMgr::GetUI<UIReward_Island>().Open({{OtherItemType::Coin, nullptr, 40}, {6002, nullptr, 1}},
                                         [&] { ++closed; });
    EXPECT_EQ(Goods::Coins(), 40);
    EXPECT_EQ(Goods::Held("Recipe_2"), 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log.Contains("paying 2 rows directly"));
}

}  // namespace
