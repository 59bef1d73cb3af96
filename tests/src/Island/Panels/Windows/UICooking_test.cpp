// The cooking window on the shipped station and dish rows: picks and the dish they make, the
// count rules and proficiency, cooking with the heat game skipped (mastered or dark cuisine) or
// played, the failed dish, collecting, and counts read again from the backpack.

#include "src/Island/Panels/Windows/UICooking.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "src/Common/UIButton.h"
#include "src/Island/Panels/Bars/UITop.h"
#include "src/Island/Panels/MiniGames/SliderControl.h"
#include "src/Island/Panels/Windows/UIItemDetails.h"
#include "src/Island/Panels/Windows/UIRecipe.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/TBL_Dish.h"
#include "src/Island/World/Data/TBL_Recipe.h"
#include "src/Island/World/Objects/BuildingsFixture.h"
#include "src/Island/World/Objects/CookingObj.h"

using namespace Island;

namespace {

// These keys are plain ints because picks and dish lookups take ints; Hold casts them to
// BpItemType where the backpack wants the enum.
constexpr int kCooking = 1001;
constexpr int kWood = 1;
constexpr int kFlour = 2001;
constexpr int kEgg = 3001;
constexpr int kMilk = 3002;
constexpr int kCake = 5005;  // flour, egg and milk
// The prefix ends inside an open bracket: SlotText appends the slot number and the closing bracket
// to complete the object's name.
constexpr const char* kSlot = "Root/Content/CookingPanel/FoodSelection/Layout/Item (";

// Each test gets a cooking station placed in the world and reaches the window through it, as
// TriggerCircle opens the window for that station. Hold fixes what the backpack contains, Pick
// fills the slots, and the checks then compare the slots, the backpack, the station's job and the
// stored proficiency.
class UICookingTest : public island_buildings_test::BuildingsTest {
protected:
    void SetUp() override {
        BuildingsTest::SetUp();
        AddWindowManager();
        // One frame runs so that the window manager is up before the assertion below; a fatal
        // failure in SetUp keeps the test body from running.
        Frames(1);
        ASSERT_NE(VelkResFrame::UIMgr::Instance(), nullptr);
        cook = Place<CookingObj>(kCooking, 1, -3);
        ASSERT_NE(cook, nullptr);
    }
    static UICooking& ui() { return VelkResFrame::UIMgr::GetUI<UICooking>(); }
    static BackpackMgr& Bp() { return BackpackMgr::Instance(); }
    // An ASSERT in a helper returns from that helper and not from the test, so after a failure
    // here the test carries on and may report further errors.
    void Open() {
        cook->TriggerCircle();
        ASSERT_EQ(ui().Building(), cook);
        ASSERT_TRUE(ui().IsShow());
    }
    /// Empties the picks, then picks `keys` with their held counts.
    static void Pick(std::initializer_list<int> keys) {
        // The loop starts at 1 because slot 0 holds the wood, which a click doesn't remove.
        for (int i = 1; i < UICooking::kSlots; ++i) ui().Slot(i).Click();
        // The count passed here is what the window remembers for the pick. Tests that change the
        // backpack afterwards rely on this to make the remembered and the held count differ.
        for (int key : keys) ui().ItemClick(key, Bp().GetCount(key), BackpackMgr::GetIcon(key));
    }
    static std::string SlotText(int i) {
        auto* t = ui().game()->transform()->Find(std::string(kSlot) + std::to_string(i) + ")/Count");
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // activeInHierarchy also takes the parents into account, so an object under a hidden panel
    // counts as not shown.
    static bool Shown(const std::string& path) {
        auto* t = ui().game()->transform()->Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    static std::string Text(engine::GameObject* root, const std::string& path) {
        auto* t = root ? root->transform()->Find(path) : nullptr;
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // Fires the button's event directly, without pointer input, so it says nothing about whether a
    // player could reach the button.
    static void Tap(UICooking& window, const std::string& path) {
        auto* t = window.game()->transform()->Find(path);
        auto* bt = t ? t->gameObject()->GetComponent<Common::UIButton>() : nullptr;
        ASSERT_NE(bt, nullptr) << path;
        bt->onClick.Invoke();
    }
    static void Seconds(double s) { engine::Engine::Instance().RunSeconds(s); }
    // Set replaces the count and doesn't add to it, so the numbers given are exactly what is held
    // afterwards.
    void Hold(std::initializer_list<std::pair<int, int64_t>> items) {
        for (const auto& [key, n] : items) Bp().Set(static_cast<BpItemType>(key), n);
    }
    CookingObj* cook = nullptr;
};

// The cake's proficiency is left unset, so the window knows the dish from the picks but must not
// give away its name.
TEST_F(UICookingTest, AnUnknownDishShowsTheQuestionMarkAndKeepsTheCountAtOne) {
    Hold({{kWood, 10}, {kFlour, 5}, {kEgg, 5}, {kMilk, 5}});
    Open();
    Pick({kFlour, kEgg, kMilk});
    ASSERT_NE(ui().CurData(), nullptr);
    EXPECT_EQ(ui().CurData()->Key, kCake);
    EXPECT_TRUE(Shown("Root/Content/CookingPanel/Target/Item/Text"));
    EXPECT_FALSE(Shown("Root/Content/CookingPanel/Target/Item/NameText"));
    EXPECT_FALSE(Shown("Root/Content/CookingPanel/Target/Proficiency"));
    // Five dishes would be possible: 5 of each ingredient, and 10 wood at two a dish. The count
    // staying at 1 is therefore due to the missing mastery and not to a lack of goods.
    EXPECT_EQ(ui().MaxCount(), 5);
    ui().SetCookingCount(1);
    EXPECT_EQ(ui().CookingCount(), 1);
    EXPECT_EQ(face.notices.back(), UICooking::kNotMastered);
    EXPECT_EQ(SlotText(0), "2/10");  // wood, two pieces a dish

    // With one ingredient slot empty there is no dish to cook. Raising the count and pressing Cook
    // each give the notice, hence two of them, and the flour is left alone.
    Pick({kFlour, kEgg});
    face.notices.clear();
    ui().SetCookingCount(1);
    ui().CookingClick();
    ASSERT_EQ(face.notices.size(), 2u);
    EXPECT_EQ(face.notices[0], UICooking::kMissing);
    EXPECT_EQ(face.notices[1], UICooking::kMissing);
    EXPECT_EQ(Bp().GetCount(kFlour), 5);
}

TEST_F(UICookingTest, AMasteredDishSkipsTheHeatGameCooksTheCountAndIsCollected) {
    Hold({{kWood, 10}, {kFlour, 5}, {kEgg, 5}, {kMilk, 5}});
    // The three-argument call stores a proficiency, the one-argument call further down reads it.
    // The stored 5 counts as mastered, which unlocks counts above 1 and skips the heat game.
    Prefs().DishProficiency(kCake, true, 5);
    Open();
    Pick({kFlour, kEgg, kMilk});
    EXPECT_EQ(Text(ui().game(), "Root/Content/CookingPanel/Target/Proficiency/Text"), "熟练度: 5/5");
    EXPECT_EQ(Text(ui().game(), "Root/Content/CookingPanel/Target/Item/NameText"), "蛋糕");
    // The typed count: letters change nothing, 0 or less is 1, above the most held is the most.
    struct Case {
        const char* typed;
        int64_t count;
    };
    // The order matters for "abc": it keeps the 3 typed before it. The last entry is too large for
    // a 32-bit int and must still end at the most, 5, rather than wrap or be ignored.
    for (const Case& c :
         {Case{"3", 3}, Case{"abc", 3}, Case{"0", 1}, Case{"-4", 1}, Case{"99", 5}, Case{"99999999999", 5}}) {
        ui().OnEndEdit(c.typed);
        EXPECT_EQ(ui().CookingCount(), c.count) << c.typed;
    }
    // The argument is a code and not an amount: 1 and -1 step by one, 2 jumps to the most and -2
    // to the least. So -2 takes 5 to 1, not to 3.
    ui().SetCookingCount(-2);
    EXPECT_EQ(ui().CookingCount(), 1);
    ui().SetCookingCount(2);
    EXPECT_EQ(ui().CookingCount(), 5);
    ui().SetCookingCount(-1);
    ui().SetCookingCount(-1);
    EXPECT_EQ(ui().CookingCount(), 3);
    // The slot shows the need for the whole batch: three dishes at two wood each, out of 10 held.
    EXPECT_EQ(SlotText(0), "6/10");

    ui().CookingClick();
    EXPECT_FALSE(ui().IsFiring());
    EXPECT_FALSE(ui().FireHourPanel()->gameObject()->activeSelf());
    EXPECT_EQ(Bp().GetCount(kWood), 4);  // three dishes take six wood
    EXPECT_EQ(Bp().GetCount(kFlour), 2);
    EXPECT_EQ(Bp().GetCount(kMilk), 2);
    EXPECT_TRUE(cook->IsMake());
    ASSERT_TRUE(cook->GetTaskData().has_value());
    // Proficiency rises by one for the whole cook, not by one for each of the three dishes, and it
    // goes on past the 5 that counts as mastered.
    EXPECT_EQ(Prefs().DishProficiency(kCake), 6);

    // A dish takes 42 seconds, so three need 126; the extra second puts the check safely behind
    // the last one.
    Seconds(3 * 42 + 1);
    EXPECT_EQ(cook->GetCompleteCount(), 3);
    Open();  // dishes waiting: the collect panel
    EXPECT_TRUE(Shown("Root/GetPanel"));
    EXPECT_FALSE(Shown("Root/Content"));
    EXPECT_EQ(Text(ui().game(), "Root/GetPanel/Obj/Count"), "3");
    // Collecting moves the three cakes into the backpack and brings the cooking panel back in the
    // same window, without reopening it.
    Tap(ui(), "Root/GetPanel/GetBt");
    EXPECT_EQ(Bp().GetCount(kCake), 3);
    EXPECT_TRUE(Shown("Root/Content"));
}

TEST_F(UICookingTest, SharedPicksCountTogetherAndCookReadsWhatIsHeldNow) {
    Hold({{kWood, 10}, {kFlour, 3}, {kEgg, 3}});
    // The dish is looked up from its ingredients and marked as mastered, because an unmastered one
    // would hold the count at 1 and the shared shortage could not arise.
    Prefs().DishProficiency(TBL_Dish::Instance().GetDishData({kFlour, kFlour, kEgg})->Key, true, 5);
    Open();
    Pick({kFlour, kFlour, kEgg});
    // The count of 2 is accepted although two flour slots at two each need 4 and only 3 are held.
    // The typed limit doesn't add up slots that share an item, so the colour and the check on Cook
    // have to.
    ui().OnEndEdit("2");
    ASSERT_EQ(ui().CookingCount(), 2);
    // Four flour needed in all, three held: both flour slots show the 3 in red.
    EXPECT_EQ(SlotText(1), "2/<color=#FF3939>3</color>");
    EXPECT_EQ(SlotText(2), "2/<color=#FF3939>3</color>");
    EXPECT_EQ(SlotText(3), "2/3");
    ui().CookingClick();
    EXPECT_EQ(face.notices.back(), UICooking::kTooFew);
    EXPECT_FALSE(cook->IsMake());

    // The window remembered 3 eggs; the backpack now holds none: nothing is cooked.
    ui().OnEndEdit("1");
    Bp().Set(static_cast<BpItemType>(kEgg), 0);
    ui().CookingClick();
    EXPECT_EQ(face.notices.back(), UICooking::kTooFew);
    EXPECT_FALSE(cook->IsMake());
    EXPECT_EQ(Bp().GetCount(kFlour), 3);
    EXPECT_EQ(Bp().GetCount(kWood), 10);

    // Reopening reads the kept picks' counts again.
    ui().Close();
    // Gives the window time to finish closing before the egg count changes and the station opens
    // it again.
    Seconds(1);
    Bp().Set(static_cast<BpItemType>(kEgg), 1);
    Open();
    EXPECT_EQ(ui().Slot(3).Count(), 1);
    EXPECT_EQ(SlotText(3), "1/1");
}

// Plays the three ways out of the heat game in turn: won, lost and closed. The backpack isn't
// refilled in between, so each flour count builds on the one before: 5, 4, 2 and 1.
TEST_F(UICookingTest, TheHeatGameDecidesBetweenTheJobAndTheFailedDish) {
    Hold({{kWood, 10}, {kFlour, 5}, {kEgg, 5}, {kMilk, 5}});
    Open();
    Pick({kFlour, kEgg, kMilk});
    ui().CookingClick();
    ASSERT_TRUE(ui().IsFiring());
    EXPECT_TRUE(ui().FireHourPanel()->gameObject()->activeSelf());
    // Nothing leaves the backpack until the game is decided.
    EXPECT_EQ(Bp().GetCount(kFlour), 5);
    // Winning is the moment of payment: one flour and two wood go, the job starts and the
    // proficiency rises from 0 to 1.
    ui().FireHourPanel()->Success();
    EXPECT_FALSE(ui().IsFiring());
    EXPECT_EQ(Bp().GetCount(kFlour), 4);
    EXPECT_EQ(Bp().GetCount(kWood), 8);
    EXPECT_TRUE(cook->IsMake());
    EXPECT_EQ(Prefs().DishProficiency(kCake), 1);
    Seconds(43);
    ASSERT_EQ(cook->GetCompleteCount(), 1);
    // The finished dish has to be collected first, since a station with dishes waiting opens on
    // the collect panel instead of the picks.
    cook->GetMake();

    // Which failed dish comes out depends on the ingredients, so the expected key is looked up
    // from the same picks.
    const int failed = TBL_Dish::Instance().GetFailDishData({kFlour, kFlour, kEgg})->Key;
    Open();
    Pick({kFlour, kFlour, kEgg});
    ui().CookingClick();
    ASSERT_TRUE(ui().IsFiring());
    // Losing still uses up the ingredients, here two flour, but starts no job: the failed dish is
    // ready at once without any time passing, and the intended dish gains no proficiency.
    ui().FireHourPanel()->Fail();
    EXPECT_FALSE(cook->IsMake());
    EXPECT_EQ(cook->GetCompleteBpType(), failed);
    EXPECT_EQ(cook->GetCompleteCount(), 1);
    EXPECT_EQ(Bp().GetCount(kFlour), 2);
    EXPECT_EQ(Prefs().DishProficiency(TBL_Dish::Instance().GetDishData({kFlour, kFlour, kEgg})->Key), 0);
    cook->GetMake();

    // Closing during the game loses it: the failed dish, never a free retry.
    Open();
    Pick({kFlour, kEgg, kMilk});
    ui().CookingClick();
    ASSERT_TRUE(ui().IsFiring());
    Tap(ui(), "Root/Top/CloseBt");
    EXPECT_FALSE(ui().IsFiring());
    EXPECT_FALSE(ui().IsShow());
    EXPECT_EQ(cook->GetCompleteBpType(), TBL_Dish::Instance().GetFailDishData({kFlour, kEgg, kMilk})->Key);
    EXPECT_EQ(Bp().GetCount(kFlour), 1);
    // Still the 1 from the win above: a closed game adds nothing and takes nothing away.
    EXPECT_EQ(Prefs().DishProficiency(kCake), 1);
}

// The wood a cook takes shows in the top bar at once, whether the game was skipped or lost.
TEST_F(UICookingTest, TheTopBarShowsTheWoodACookTook) {
    Hold({{kWood, 10}, {kFlour, 5}, {kEgg, 5}, {kMilk, 5}});
    VelkResFrame::UIMgr::OpenUI<UITop>();
    // Lets the top bar finish opening, so that the first reading of 10 is a settled one.
    Seconds(0.5);
    auto* top = VelkResFrame::UIMgr::GetUI<UITop>().game();
    ASSERT_EQ(Text(top, "Root/Top/Wood/UIText"), "10");
    Prefs().DishProficiency(kCake, true, 5);
    Open();
    Pick({kFlour, kEgg, kMilk});
    ui().OnEndEdit("2");
    ui().CookingClick();
    // No frame runs between the click and this reading, so the bar has to be updated within the
    // cook itself: 10 − 2 × 2 = 6.
    EXPECT_EQ(Text(top, "Root/Top/Wood/UIText"), "6");

    // Two dishes at 42 seconds plus one to spare. They are then collected, so that the station
    // opens on the picks again for the cook that is to be lost.
    Seconds(2 * 42 + 1);
    cook->GetMake();
    Open();
    Pick({kFlour, kFlour, kEgg});
    ui().CookingClick();
    ASSERT_TRUE(ui().IsFiring());
    ui().FireHourPanel()->Fail();
    EXPECT_EQ(Text(top, "Root/Top/Wood/UIText"), "4");
}

// Without a station there is nowhere for the job or the dish: Cook takes nothing.
TEST_F(UICookingTest, WithoutAStationCookTakesNothing) {
    Hold({{kWood, 10}, {kFlour, 5}, {kEgg, 5}, {kMilk, 5}});
    // Mastery takes the heat game out of the way, so the click goes straight to the point where a
    // job would need its station. The missing station must be noticed before the wood, the
    // ingredients or the proficiency change.
    Prefs().DishProficiency(kCake, true, 5);
    ui().Open(nullptr);
    ASSERT_TRUE(ui().IsShow());
    Pick({kFlour, kEgg, kMilk});
    {
        // The inner block ends the capture right after the click, so the checks below log normally
        // again.
        engine::LogCapture quiet;
        ui().CookingClick();
    }
    EXPECT_FALSE(ui().IsFiring());
    EXPECT_EQ(Bp().GetCount(kWood), 10);
    EXPECT_EQ(Bp().GetCount(kFlour), 5);
    EXPECT_EQ(Prefs().DishProficiency(kCake), 5);
}

// The dish is unmastered, which would normally start the heat game; being dark cuisine is what
// skips it. The job then runs as usual, uses one cotton and counts towards the dish's proficiency.
TEST_F(UICookingTest, DarkCuisineNeverPlaysTheHeatGame) {
    constexpr int kCotton = 2018;  // never edible: its pick is always dark cuisine
    Hold({{kWood, 10}, {kFlour, 5}, {kCotton, 2}});
    Open();
    Pick({kFlour, kCotton, kFlour});
    const TBL_DishData* dish = ui().CurData();
    ASSERT_NE(dish, nullptr);
    ASSERT_TRUE(dish->isDarkCuisine);
    ui().CookingClick();
    EXPECT_FALSE(ui().IsFiring());
    EXPECT_TRUE(cook->IsMake());
    EXPECT_EQ(Bp().GetCount(kCotton), 1);
    EXPECT_EQ(Prefs().DishProficiency(dish->Key), 1);
}

TEST_F(UICookingTest, ALongPressShowsTheDetailsAndATapEmptiesThePick) {
    Hold({{kWood, 10}, {kFlour, 5}, {kEgg, 5}});
    Open();
    Pick({kFlour, kEgg});
    ui().Slot(1).OnPointerDown();
    // Held long enough to count as a long press. The release that follows must not be taken for a
    // tap as well, or looking at the details would empty the slot.
    Seconds(0.7);
    EXPECT_TRUE(VelkResFrame::UIMgr::GetUI<UIItemDetails>().IsShow());
    ui().Slot(1).OnPointerUp();
    EXPECT_TRUE(ui().Slot(1).IsExist());  // the long press is no tap
    ui().Slot(2).OnPointerDown();
    ui().Slot(2).OnPointerUp();
    EXPECT_FALSE(ui().Slot(2).IsExist());
    // Slot 0 gets the same quick tap that has just emptied slot 2, so the difference lies in the
    // slot and not in the gesture.
    ui().Slot(0).OnPointerDown();
    ui().Slot(0).OnPointerUp();
    EXPECT_TRUE(ui().Slot(0).IsExist());  // the wood stays
}

TEST_F(UICookingTest, TheRecipeWindowShowsItsTypesText) {
    auto& recipe = VelkResFrame::UIMgr::GetUI<UIRecipe>();
    recipe.Open(1);
    const std::string expected = TBL_Recipe::Instance().GetDishRecipe(1);
    // Rules out the fallback text first; otherwise the comparison below would also pass if the
    // lookup found no recipe and both sides showed the fallback.
    EXPECT_NE(expected, TBL_Recipe::kNoRecipe);
    EXPECT_EQ(Text(recipe.game(), "Root/Panel/Content/Text"), expected);
}

}  // namespace
