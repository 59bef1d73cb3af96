// A cook and a collect are each one store transaction. Killed at any store write, a cook leaves
// the ingredients held and nothing queued, or the ingredients gone with the job (and the
// proficiency) or the failed dish stored; a collect leaves the output waiting, or the items in
// the backpack with the output empty. A finished item moves from the job to the output together.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/KillAtWrite.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/TempFolder.h"
#include "src/Island/Panels/Windows/UICooking.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/TBL_Dish.h"
#include "src/Island/World/Objects/BuildingsFixture.h"
#include "src/Island/World/Objects/CookingObj.h"
#include "src/Island/World/Objects/WorkbenchObj.h"

using namespace Island;

namespace {

namespace fs = std::filesystem;

constexpr int kCooking = 1001;
constexpr int kWorkbench = 1003;
constexpr int kWood = 1;
constexpr int kFlour = 2001;
constexpr int kEgg = 3001;
constexpr int kMilk = 3002;
constexpr int kCake = 5005;  // flour, egg and milk
constexpr int kAxe = 1104;

class CookStoreKillTest : public island_buildings_test::BuildingsTest {
protected:
    void SetUp() override {
        BuildingsTest::SetUp();
        AddWindowManager();
        Frames(1);
        ASSERT_NE(VelkResFrame::UIMgr::Instance(), nullptr);
        cook = Place<CookingObj>(kCooking, 1, -3);
        ASSERT_NE(cook, nullptr);
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        BuildingsTest::TearDown();
    }
    static UICooking& ui() { return VelkResFrame::UIMgr::GetUI<UICooking>(); }
    static BackpackMgr& Bp() { return BackpackMgr::Instance(); }
    static void Hold(int key, int64_t n) { Bp().Set(static_cast<BpItemType>(key), n); }
    static void Seconds(double s) { engine::Engine::Instance().RunSeconds(s); }

    /// The folder as it is before the work: what the parent writes, then nothing open.
    void Prepare(int proficiency) {
        fs::remove_all(tmp.Path());
        engine::test::ReopenStores(tmp.Path());
        Hold(kWood, 10);
        Hold(kFlour, 5);
        Hold(kEgg, 5);
        Hold(kMilk, 5);
        if (proficiency > 0) Prefs().DishProficiency(kCake, true, proficiency);
        engine::test::CloseStores();
    }
    /// The child: the store opened again and the cake picked in the cooking window.
    void OpenAndPick() {
        engine::Log::SetEnabled(false);
        engine::test::ReopenStores(tmp.Path());
        cook->TriggerCircle();
        ASSERT_TRUE(ui().IsShow());
        for (int i = 1; i < UICooking::kSlots; ++i) ui().Slot(i).Click();
        for (int key : {kFlour, kEgg, kMilk})
            ui().ItemClick(key, Bp().GetCount(key), BackpackMgr::GetIcon(key));
        ASSERT_NE(ui().CurData(), nullptr);
    }

    engine::test::TempFolder tmp;
    CookingObj* cook = nullptr;
};

// Mastered: the heat game is skipped and Cook stores everything. Otherwise the game is started
// before the counted work, which is its end: won, or lost.
TEST_F(CookStoreKillTest, ACookKilledAtAnyWriteTakesTheIngredientsWithItsResultOrNothing) {
    struct Case {
        const char* name;
        int proficiency;
        bool play;  // the heat game runs; `won` is its result
        bool won;
    };
    for (const Case& c :
         {Case{"mastered", 5, false, true}, Case{"won", 1, true, true}, Case{"lost", 1, true, false}}) {
        SCOPED_TRACE(c.name);
        const int objNum = cook->objNumber();
        int none = 0, all = 0;
        const int points = engine::test::KillAtEveryWrite(
            [&] { Prepare(c.proficiency); },
            [&] {
                OpenAndPick();
                if (c.play) {
                    ui().CookingClick();
                    ASSERT_TRUE(ui().IsFiring());
                }
            },
            [&] {
                if (c.play)
                    ui().FireComplete(c.won);
                else
                    ui().CookingClick();
                EXPECT_FALSE(ui().IsFiring());
            },
            [&](int killedAt) {
                SCOPED_TRACE("killed at write " + std::to_string(killedAt));
                engine::LogCapture quiet;
                engine::test::ReopenStores(tmp.Path());
                const auto job = Prefs().CookingData(objNum);
                const auto output = Prefs().CookingCompleteData(objNum);
                const bool stored = job.has_value() || (output && output->count > 0);
                if (!stored) {
                    ++none;
                    EXPECT_NE(killedAt, 0);
                    EXPECT_EQ(Bp().GetCount(kWood), 10);
                    EXPECT_EQ(Bp().GetCount(kFlour), 5);
                    EXPECT_EQ(Bp().GetCount(kMilk), 5);
                    EXPECT_EQ(Prefs().DishProficiency(kCake), c.proficiency);
                } else {
                    ++all;
                    EXPECT_EQ(Bp().GetCount(kWood), 8);
                    EXPECT_EQ(Bp().GetCount(kFlour), 4);
                    EXPECT_EQ(Bp().GetCount(kEgg), 4);
                    EXPECT_EQ(Bp().GetCount(kMilk), 4);
                    if (c.won) {
                        ASSERT_TRUE(job.has_value());
                        EXPECT_EQ(job->bpType, kCake);
                        EXPECT_EQ(job->count, 1);
                        EXPECT_EQ(Prefs().DishProficiency(kCake), c.proficiency + 1);
                    } else {
                        EXPECT_FALSE(job.has_value());
                        ASSERT_TRUE(output.has_value());
                        EXPECT_EQ(output->bpType,
                                  TBL_Dish::Instance().GetFailDishData({kFlour, kEgg, kMilk})->Key);
                        EXPECT_EQ(output->count, 1);
                        EXPECT_EQ(Prefs().DishProficiency(kCake), c.proficiency);
                    }
                }
                engine::test::CloseStores();
            });
        EXPECT_GE(points, 2);
        EXPECT_GE(none, 1);
        EXPECT_GE(all, 1);
    }
}

// Collecting from the cooking station and from the workbench: the items reach the backpack and
// the output empties together.
TEST_F(CookStoreKillTest, ACollectKilledAtAnyWriteMovesTheOutputIntoTheBackpackOrNothing) {
    auto* bench = Place<WorkbenchObj>(kWorkbench, 4, -3);
    ASSERT_NE(bench, nullptr);
    struct Case {
        const char* name;
        BaseMakeObj* building;
        int item;
        int64_t count;  // a tool is held once
    };
    for (const Case& c : {Case{"cooking", cook, kCake, 3}, Case{"workbench", bench, kAxe, 1}}) {
        SCOPED_TRACE(c.name);
        const int objNum = c.building->objNumber();
        auto output = [&]() -> int64_t {
            const auto data = c.building == cook ? Prefs().CookingCompleteData(objNum)
                                                 : Prefs().WorkbenchCompleteData(objNum);
            return data ? data->count : 0;
        };
        int none = 0, all = 0;
        const int points = engine::test::KillAtEveryWrite(
            [&] {
                fs::remove_all(tmp.Path());
                engine::test::ReopenStores(tmp.Path());
                Hold(kWood, 3);
                engine::test::CloseStores();
            },
            [&] {
                engine::Log::SetEnabled(false);
                engine::test::ReopenStores(tmp.Path());
                c.building->AddCompleteMake(c.item, c.count);
                (void)Bp().StackCount();
            },
            [&] { EXPECT_TRUE(c.building->GetMake()); },
            [&](int killedAt) {
                SCOPED_TRACE("killed at write " + std::to_string(killedAt));
                engine::LogCapture quiet;
                engine::test::ReopenStores(tmp.Path());
                EXPECT_EQ(Bp().GetCount(kWood), 3);
                if (output() == c.count) {
                    ++none;
                    EXPECT_NE(killedAt, 0);
                    EXPECT_EQ(Bp().GetCount(c.item), 0);
                } else {
                    ++all;
                    EXPECT_EQ(output(), 0);
                    EXPECT_EQ(Bp().GetCount(c.item), c.count);
                }
                engine::test::CloseStores();
            });
        EXPECT_GE(points, 2);
        EXPECT_GE(none, 1);
        EXPECT_GE(all, 1);
    }
}

// The frame that finishes an item saves the job's time and the output together: a job whose
// stored time says the item is done always has it in the output.
TEST_F(CookStoreKillTest, AnItemFinishedAtAKillIsInTheOutputOrStillBeingMade) {
    const int objNum = cook->objNumber();
    int none = 0, all = 0;
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            fs::remove_all(tmp.Path());
            engine::test::ReopenStores(tmp.Path());
            engine::test::CloseStores();
        },
        [&] {
            engine::Log::SetEnabled(false);
            engine::test::ReopenStores(tmp.Path());
            cook->AddMakeTask(kCake, 1, 0.5f);
        },
        [&] { Seconds(1.0); },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            engine::LogCapture quiet;
            engine::test::ReopenStores(tmp.Path());
            const auto job = Prefs().CookingData(objNum);
            const auto output = Prefs().CookingCompleteData(objNum);
            ASSERT_TRUE(job.has_value());
            if (job->curMakeTime < job->totalMakeTime) {
                ++none;
                EXPECT_NE(killedAt, 0);
                EXPECT_FALSE(output && output->count > 0);
            } else {
                ++all;
                ASSERT_TRUE(output.has_value());
                EXPECT_EQ(output->bpType, kCake);
                EXPECT_EQ(output->count, 1);
            }
            engine::test::CloseStores();
        });
    EXPECT_GE(points, 2);
    EXPECT_GE(none, 1);
    EXPECT_GE(all, 1);
}

}  // namespace
