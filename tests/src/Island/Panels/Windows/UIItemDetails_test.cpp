// The item details and the plain hint window with their shipped templates.

#include "src/Island/Panels/Windows/UIItemDetails.h"

#include "IslandWindowFixture.h"
#include "engine/ui/Image.h"
#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/Panels/Windows/UIHintDetails.h"
#include "src/Island/Panels/Windows/UIRecipe.h"

namespace {

using Island::UIHintDetails;
using Island::UIItemDetails;
using VelkResFrame::UIMgr;
namespace Goods = Island::ItemGoods;

// The same window is reused for one item after another, so whatever an item doesn't have must be
// blanked or hidden on opening, or the previous item's text would remain.
class UIItemDetailsTest : public island_test::IslandWindowTest {
protected:
    static UIItemDetails& Window() { return UIMgr::GetUI<UIItemDetails>(); }
};

// An unknown key is no error: the window opens with the count and icon it was given, and whatever
// would come from the row stays empty, hidden or 0.
TEST_F(UIItemDetailsTest, AnItemWithoutARowShowsOnlyItsCountAndIcon) {
    const auto icon = Goods::Icon(4001);
    Window().BpOpen("NoSuchItem", 12345, icon);
    // Large counts read short.
    EXPECT_EQ(Text(Window(), "Root/Panel/Details/CountItem/Text"), "持有: 12.35K");
    EXPECT_EQ(Text(Window(), "Root/Panel/Name"), "");
    EXPECT_FALSE(Shown(Window(), "Root/Panel/Details/CoinItem"));
    EXPECT_EQ(Text(Window(), "Root/Panel/Content/Text"), "");
    EXPECT_EQ(Child(Window(), "Root/Panel/IconPanel/Icon")->GetComponent<engine::Image>()->sprite(), icon);
    EXPECT_FALSE(Shown(Window(), "Root/Panel/ClickBt"));
    EXPECT_EQ(Window().bpItemType, 0);
}

// isShowClick records where the window was opened from: BpOpen sets it, and both forms of Open
// clear it, the one taking a number and the one taking a key.
TEST_F(UIItemDetailsTest, OnlyTheBackpackOpenAllowsTheUseButton) {
    Window().BpOpen("Recipe_2", 1, nullptr);
    EXPECT_TRUE(Window().isShowClick);
    Window().Open(6002, 1, nullptr);
    EXPECT_FALSE(Window().isShowClick);
    // Opening by number still fills in the text key, so 6002 and "Recipe_2" lead to the same item.
    EXPECT_EQ(Window().bpKey, "Recipe_2");
    Window().Open(std::string("Fish_1"), 4, nullptr);
    EXPECT_FALSE(Window().isShowClick);
    EXPECT_EQ(Text(Window(), "Root/Panel/Details/CountItem/Text"), "持有: 4");
}

TEST_F(UIItemDetailsTest, AnItemShowsItsRowNameDescriptionAndPrice) {
    Window().Open(1, 30, nullptr);
    EXPECT_EQ(Text(Window(), "Root/Panel/Name"), "木头");
    EXPECT_EQ(Text(Window(), "Root/Panel/Content/Text"), "砍树获得的木头，建造用的基础材料。");
    EXPECT_EQ(Text(Window(), "Root/Panel/Details/CoinItem/Text"), "基础价格: 2");
    EXPECT_TRUE(Shown(Window(), "Root/Panel/Details/CoinItem"));
    EXPECT_EQ(Text(Window(), "Root/Panel/Details/CountItem/Text"), "持有: 30");
    EXPECT_EQ(Window().bpItemType, 1);
}

// The use button needs two things together, an opening from the backpack and a row that has a use.
// The test takes away first the one and then the other.
TEST_F(UIItemDetailsTest, ARecipeFromTheBackpackOffersItsRecipeAndFromElsewhereNot) {
    Window().BpOpen("Recipe_1", 1, nullptr);
    ASSERT_TRUE(Shown(Window(), "Root/Panel/ClickBt"));
    EXPECT_EQ(Text(Window(), "Root/Panel/ClickBt/Text"), "查看");
    Tap(Window(), "Root/Panel/ClickBt");
    EXPECT_EQ(UIMgr::GetUI<Island::UIRecipe>().recipeType, 1);

    // The same item from a marketplace row: no use button, and a stray click opens nothing.
    UIMgr::GetUI<Island::UIRecipe>().recipeType = 0;
    Window().Open(6001, 1, nullptr);
    EXPECT_FALSE(Shown(Window(), "Root/Panel/ClickBt"));
    // Calls the handler directly, past the hidden button. Hiding the button isn't enough: Click
    // has to check for itself whether a use is allowed.
    Window().Click();
    EXPECT_EQ(UIMgr::GetUI<Island::UIRecipe>().recipeType, 0);

    // An item whose row has no use: no button even from the backpack.
    Window().BpOpen("Dish_1", 1, nullptr);
    EXPECT_FALSE(Shown(Window(), "Root/Panel/ClickBt"));
    Window().Click();
    EXPECT_EQ(UIMgr::GetUI<Island::UIRecipe>().recipeType, 0);
}

TEST_F(UIItemDetailsTest, TheBackdropClosesIt) {
    Window().Open(1, 3, nullptr);
    Tap(Window(), "BG");
    // Closing takes a moment, so time must pass before IsShow turns false.
    Seconds(0.3);
    EXPECT_FALSE(Window().IsShow());
    EXPECT_EQ(Window().UILayer(), VelkResFrame::UILayer::Top);
}

class UIHintDetailsTest : public island_test::IslandWindowTest {};

TEST_F(UIHintDetailsTest, ItShowsItsTwoTextsAndTheBackdropClosesIt) {
    UIHintDetails& window = UIMgr::GetUI<UIHintDetails>();
    window.Open("伐木机器人", "自动砍伐附近的树木。");
    EXPECT_EQ(Text(window, "Root/Panel/Name"), "伐木机器人");
    EXPECT_EQ(Text(window, "Root/Panel/Content/Text"), "自动砍伐附近的树木。");
    // Opened again without closing first: the second pair of texts must replace the first in the
    // window already showing.
    window.Open("水井", "每秒产出一份水。");
    EXPECT_EQ(Text(window, "Root/Panel/Name"), "水井");
    Tap(window, "BG");
    Seconds(0.3);
    EXPECT_FALSE(window.IsShow());
}

}  // namespace
