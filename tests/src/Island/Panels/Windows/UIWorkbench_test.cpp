// The workbench panel on the shipped tool rows and template: the cards and material slots, Make
// taking exactly the selected tool's materials (or nothing when one is short), the collect panel,
// collecting into the backpack with the ownership flag, and the selection kept across benches.

#include "src/Island/Panels/Windows/UIWorkbench.h"

#include <gtest/gtest.h>

#include "IslandWindowFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "src/Common/UIText.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Objects/WorkbenchObj.h"

using namespace Island;

namespace {

// Plays the crafting loop on real bench objects: a bench's trigger circle opens the panel, a card
// click selects a tool, MakeClick turns backpack items into a bench task, and GetMakeClick moves
// finished tools into the backpack. The panel is one UIMgr window shared by the benches, so which
// bench it serves changes with each opening while the selected tool stays. Results are checked on
// the panel, the bench, the backpack and the saved prefs, since one click touches them all. The
// expected counts rest on the two tool rows named here and must change with them.
constexpr int kWateringCan = 1101;  // 6 wood, 4 stone, 20 s
constexpr int kSickle = 1103;       // 6 wood, 8 stone, 5 of crop 2001

// Benches of their own, off any map: the panel needs no island around them.
class UIWorkbenchTest : public island_test::IslandWindowTest {
protected:
    void SetUp() override {
        IslandWindowTest::SetUp();
        bench = NewBench();
    }
    static WorkbenchObj* NewBench() {
        return engine::GameObject::Create("Workbench")->AddComponent<WorkbenchObj>();
    }
    // Does not check that the panel appeared, because a bench in the middle of a job leaves it
    // shut; each test asserts what it expects.
    static void Open(WorkbenchObj* at) {
        at->TriggerCircle();
        Seconds(0.5);
    }
    static UIWorkbench& ui() { return VelkResFrame::UIMgr::GetUI<UIWorkbench>(); }
    static BackpackMgr& Bp() { return BackpackMgr::Instance(); }
    // Leaves at the first matching card, so FAIL is reached only when no card has the key. FAIL
    // ends this helper alone, and the calling test runs on.
    static void Select(int toolKey) {
        for (const auto& tool : ui().ToolItems())
            if (tool->Data()->Key == toolKey) return tool->Click();
        FAIL() << "no card for " << toolKey;
    }
    // Looks at the whole hierarchy, so a child under a hidden parent counts as not shown. A path
    // that resolves to nothing also gives false, so a negative check depends on the path being
    // spelled as in the template.
    static bool Shown(const std::string& path) {
        auto* t = ui().game() ? ui().game()->transform()->Find(path) : nullptr;
        return t && t->gameObject()->activeInHierarchy();
    }
    static std::string SlotText(int i) {
        auto* t = ui().game()->transform()->Find("Root/Content/MakePanel/Material/Layout/Item (" +
                                                 std::to_string(i) + ")/Count");
        auto* text = t ? t->gameObject()->GetComponent<Common::UIText>() : nullptr;
        return text ? text->text() : "<none>";
    }
    static IslandPrefs& Prefs() { return IslandPrefs::Instance(); }
    WorkbenchObj* bench = nullptr;
};

TEST_F(UIWorkbenchTest, TheFirstToolShowsItsTwoMaterialsWithShortCountsInRed) {
    Bp().Add(1, 10);
    Bp().Add(2, 1);
    Open(bench);
    ASSERT_TRUE(ui().IsShow());
    EXPECT_EQ(ui().Building(), bench);
    ASSERT_EQ(ui().ToolItems().size(), TBL_Tool::Instance().GetAllData().size());
    ASSERT_NE(ui().CurData(), nullptr);
    EXPECT_EQ(ui().CurData()->Key, kWateringCan);
    EXPECT_TRUE(ui().ToolItems().front()->IsSelected());
    EXPECT_FALSE(Shown("Root/Content/Scroll/Layout/ToolItem/Select"));

    const auto& slots = ui().MaterialItems();
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_TRUE(slots[0].IsShow() && slots[0].IsMeet());
    EXPECT_TRUE(slots[1].IsShow());
    EXPECT_FALSE(slots[1].IsMeet());
    EXPECT_FALSE(slots[2].IsShow() || slots[3].IsShow());
    // The text is needed/held: 6 wood wanted with 10 in the backpack. For stone 4 are wanted and 1
    // is held, and only the held part is wrapped in the colour tag.
    EXPECT_EQ(SlotText(0), "6/10");
    EXPECT_EQ(SlotText(1), "4/<color=#FF3939>1</color>");
    EXPECT_FALSE(Shown("Root/Content/MakePanel/Material/Layout/Item (2)"));
    EXPECT_TRUE(Shown("Root/Content/MakePanel/MakeBt"));
    EXPECT_FALSE(Shown("Root/GetPanel"));

    Select(kSickle);  // three materials
    EXPECT_TRUE(ui().MaterialItems()[2].IsShow());
    EXPECT_EQ(ui().MaterialItems()[2].BpItemType(), 2001);
    EXPECT_FALSE(ui().MaterialItems()[3].IsShow());
}

TEST_F(UIWorkbenchTest, MakeTakesExactlyTheMaterialsOrNothingWhenOneIsShort) {
    Bp().Add(1, 10);
    Bp().Add(2, 3);
    Bp().Add(2001, 7);
    Open(bench);
    // Wood is sufficient (10 of 6) and only stone is short (3 of 4), so taking materials one after
    // another without checking them all first would lose the wood.
    ui().MakeClick();  // one stone short
    ASSERT_EQ(face.notices.size(), 1u);
    EXPECT_EQ(face.notices[0], UIWorkbench::kMissingMaterials);
    EXPECT_EQ(Bp().GetCount(1), 10);
    EXPECT_EQ(Bp().GetCount(2), 3);
    EXPECT_FALSE(bench->IsMake());
    EXPECT_TRUE(ui().IsShow());

    Bp().Add(2, 1);  // the counts are read again at Make
    ui().MakeClick();
    EXPECT_EQ(face.notices.size(), 1u);
    // 10 - 6 = 4 wood and 3 + 1 - 4 = 0 stone remain. The notice count staying at 1 shows that the
    // second click was not refused.
    EXPECT_EQ(Bp().GetCount(1), 4);
    EXPECT_EQ(Bp().GetCount(2), 0);
    EXPECT_EQ(Bp().GetCount(2001), 7);  // not a material of this tool
    EXPECT_FALSE(ui().IsShow());
    ASSERT_TRUE(bench->IsMake());
    EXPECT_EQ(bench->GetTaskData()->bpType, kWateringCan);
    EXPECT_EQ(bench->GetTaskData()->count, 1);
    EXPECT_FLOAT_EQ(bench->GetTaskData()->totalMakeTime, 20.0f);
    // The job must also be in the prefs under this bench's object number, not just in the live
    // object.
    ASSERT_TRUE(Prefs().WorkbenchData(bench->objNumber()).has_value());

    Open(bench);  // working with nothing finished: the panel stays shut
    EXPECT_FALSE(ui().IsShow());
}

TEST_F(UIWorkbenchTest, AFinishedToolIsCollectedIntoTheBackpackAndMarkedOwned) {
    Bp().Add(1, 6);
    Bp().Add(2, 4);
    // Without this precondition the ownership check at the end could pass on a flag that was set
    // before.
    ASSERT_FALSE(TBL_Tool::Instance().PD_HaveTool(TBL_Tool::GetToolType(kWateringCan)));
    Open(bench);
    ui().MakeClick();
    // Half a second more than the 20 s the tool takes.
    Seconds(20.5);
    ASSERT_EQ(bench->GetCompleteCount(), 1);

    Open(bench);
    ASSERT_TRUE(ui().IsShow());
    EXPECT_FALSE(Shown("Root/Content"));
    EXPECT_TRUE(Shown("Root/GetPanel"));
    auto* count = ui().game()->transform()->Find("Root/GetPanel/Obj/Count");
    EXPECT_EQ(count->gameObject()->GetComponent<Common::UIText>()->text(), "1");

    // Capacity equal to the stacks in use leaves no free stack, and the new tool has no stack of
    // its own to join.
    Prefs().SetBackpackCapacity(Bp().StackCount());  // no room: the tool stays on the bench, not owned
    ui().GetMakeClick();
    EXPECT_EQ(face.notices.back(), BaseMakeObj::kBackpackFull);
    EXPECT_EQ(bench->GetCompleteCount(), 1);
    EXPECT_FALSE(TBL_Tool::Instance().PD_HaveTool(TBL_Tool::GetToolType(kWateringCan)));

    Prefs().SetBackpackCapacity(100);
    ui().GetMakeClick();
    EXPECT_EQ(Bp().GetCount(kWateringCan), 1);
    EXPECT_EQ(bench->GetCompleteCount(), 0);
    EXPECT_TRUE(TBL_Tool::Instance().PD_HaveTool(TBL_Tool::GetToolType(kWateringCan)));
    // Collecting the last finished tool brings the making view back in the same open panel,
    // without another trigger.
    EXPECT_TRUE(Shown("Root/Content"));
    EXPECT_FALSE(Shown("Root/GetPanel"));
}

TEST_F(UIWorkbenchTest, AnotherBenchReopensOnTheLastSelectedTool) {
    auto* other = NewBench();
    ASSERT_NE(other, nullptr);
    Open(bench);
    Select(kSickle);
    ui().Close();
    Open(other);
    ASSERT_TRUE(ui().IsShow());
    EXPECT_EQ(ui().Building(), other);
    EXPECT_EQ(ui().CurData()->Key, kSickle);
    // Counting the marks over all cards also catches an old mark that was not cleared, which a
    // look at the sickle's card alone would miss.
    int selected = 0;
    for (const auto& tool : ui().ToolItems()) selected += tool->IsSelected() ? 1 : 0;
    EXPECT_EQ(selected, 1);
}

}  // namespace
