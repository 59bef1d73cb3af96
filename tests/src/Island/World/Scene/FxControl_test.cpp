/*
 * Takes effects from the pool through their cycle: GetItem hands one out hidden, Init fills and
 * shows it, and RecoveryItem takes it back at once or after a delay in game time. The fixture
 * writes a small template into the test resources and puts the pool on a scene object. That
 * object's child count tells a newly made effect from a reused one, and the pooled count shows
 * when a return has taken place. Other tests disturb the cycle by destroying effects or the pool,
 * returning an effect twice or spoiling the template.
 */
#include "src/Island/World/Scene/FxControl.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "SceneResFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "src/Island/World/Scene/BaseFx.h"
#include "src/Island/World/Scene/Fx_CropReward.h"

namespace {

using Island::BaseFx;
using Island::Fx_CropReward;
using Island::FxControl;
using Island::FxName;

// The root is inactive, so a new popup stays hidden until Init. The names matter: the popup finds
// its picture and its text by the paths Point/Layout/Img and Point/Layout/Text.
constexpr const char* kRewardTemplate = R"({
  "name": "Fx_ObjReward", "active": false,
  "components": [{"type": "Fx_CropReward"}],
  "children": [{"name": "Point", "children": [{"name": "Layout", "children": [
    {"name": "Img", "components": [{"type": "SpriteRenderer"}]},
    {"name": "Text", "components": [{"type": "TextMesh"}]}]}]}]})";

class FxControlTest : public island_scene_test::SceneResTest {
protected:
    void SetUp() override {
        SceneResTest::SetUp();
        // A test may still replace or remove this file before it takes its first effect, and
        // several do.
        WriteResource("MapObj/Fx/Fx_ObjReward.prefab.json", kRewardTemplate);
        poolObject = engine::GameObject::Create("FxControl");
        pool = poolObject->AddComponent<FxControl>();
    }
    // Counts effects hanging under the pool whether in use or waiting; one lent to another parent
    // is not included.
    [[nodiscard]] size_t Children() const {
        return static_cast<size_t>(poolObject->transform()->childCount());
    }
    // Game time in frames of 0.1 s.
    static void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product falling just below a whole number
        // does not lose one.
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i)
            engine::Engine::Instance().RunFrame(0.1);
    }

    engine::GameObject* poolObject = nullptr;
    FxControl* pool = nullptr;
};

TEST_F(FxControlTest, TheSceneObjectIsThePool) {
    EXPECT_EQ(FxControl::Instance(), pool);
    // The destruction is carried out with the next frame, after which Instance gives null and not
    // a stale pointer.
    engine::Destroy(poolObject);
    Frames(1);
    EXPECT_EQ(FxControl::Instance(), nullptr);
}

TEST_F(FxControlTest, ThreePopupsAreMadeThenReused) {
    std::vector<BaseFx*> first;
    for (int i = 0; i < 3; ++i) {
        BaseFx* fx = pool->GetItem(FxName::Fx_ObjReward);
        ASSERT_NE(fx, nullptr);
        fx->Init(nullptr, i + 1);
        pool->RecoveryItem(FxName::Fx_ObjReward, fx, 2.0f);
        first.push_back(fx);
        Seconds(0.5f);
    }
    EXPECT_EQ(std::set<BaseFx*>(first.begin(), first.end()).size(), 3u);
    EXPECT_EQ(Children(), 3u);
    // The returns are due at 2.0, 2.5 and 3.0 seconds and the loop ends at 1.5, so none has come
    // back. The two seconds that follow pass all three.
    EXPECT_EQ(pool->PooledCount(FxName::Fx_ObjReward), 0u);
    Seconds(2.0f);
    EXPECT_EQ(pool->PooledCount(FxName::Fx_ObjReward), 3u);
    for (BaseFx* fx : first) EXPECT_FALSE(fx->gameObject()->activeSelf());

    // Reused oldest first, without making any new one.
    for (BaseFx* expected : first) EXPECT_EQ(pool->GetItem(FxName::Fx_ObjReward), expected);
    EXPECT_EQ(Children(), 3u);
    // The three waiting effects are used up, so this request makes a fourth.
    EXPECT_NE(pool->GetItem(FxName::Fx_ObjReward), nullptr);
    EXPECT_EQ(Children(), 4u);
}

TEST_F(FxControlTest, AnEffectDestroyedBeforeItsReturnIsNeverPooled) {
    BaseFx* kept = pool->GetItem(FxName::Fx_ObjReward);
    BaseFx* doomed = pool->GetItem(FxName::Fx_ObjReward);
    pool->RecoveryItem(FxName::Fx_ObjReward, kept, 2.0f);
    pool->RecoveryItem(FxName::Fx_ObjReward, doomed, 2.0f);
    // The effect dies while its return is still pending; when the delay runs out, only the other
    // one reaches the pool.
    engine::Destroy(doomed->gameObject());
    Seconds(2.5f);
    EXPECT_EQ(pool->PooledCount(FxName::Fx_ObjReward), 1u);
    EXPECT_EQ(pool->GetItem(FxName::Fx_ObjReward), kept);
}

TEST_F(FxControlTest, AnEffectDestroyedInThePoolIsNotHandedOut) {
    BaseFx* a = pool->GetItem(FxName::Fx_ObjReward);
    BaseFx* b = pool->GetItem(FxName::Fx_ObjReward);
    pool->RecoveryItem(FxName::Fx_ObjReward, a);
    pool->RecoveryItem(FxName::Fx_ObjReward, b);
    engine::Destroy(a->gameObject());
    EXPECT_EQ(pool->GetItem(FxName::Fx_ObjReward), b);  // a is still dying this frame
    Frames(1);
    // One effect was handed out and the destroyed one is dropped, so nothing is left waiting.
    EXPECT_EQ(pool->PooledCount(FxName::Fx_ObjReward), 0u);
}

TEST_F(FxControlTest, AnEffectReturnedTwiceIsPooledOnce) {
    BaseFx* fx = pool->GetItem(FxName::Fx_ObjReward);
    pool->RecoveryItem(FxName::Fx_ObjReward, fx, 1.0f);
    // Both returns are due within the 2.5 seconds, and the later one finds the effect already
    // waiting.
    pool->RecoveryItem(FxName::Fx_ObjReward, fx, 2.0f);
    Seconds(2.5f);
    EXPECT_EQ(pool->PooledCount(FxName::Fx_ObjReward), 1u);
    EXPECT_EQ(pool->GetItem(FxName::Fx_ObjReward), fx);
    // A second entry for the same effect would show here, as two callers would be given one popup.
    EXPECT_NE(pool->GetItem(FxName::Fx_ObjReward), fx);
}

TEST_F(FxControlTest, AReturnedEffectHangsUnderThePoolAgain) {
    BaseFx* fx = pool->GetItem(FxName::Fx_ObjReward);
    EXPECT_EQ(fx->transform()->parent(), poolObject->transform());
    auto* elsewhere = engine::GameObject::Create("Crop");
    fx->transform()->SetParent(elsewhere->transform());
    pool->RecoveryItem(FxName::Fx_ObjReward, fx, 0.5f);
    // Only 0.3 of the 0.5 seconds have passed, so the effect is still out on loan.
    Seconds(0.3f);
    EXPECT_EQ(pool->PooledCount(FxName::Fx_ObjReward), 0u);
    Seconds(0.5f);
    EXPECT_EQ(fx->transform()->parent(), poolObject->transform());
    // The parent it was lent to may go now.
    engine::Destroy(elsewhere);
    Frames(1);
    EXPECT_EQ(pool->GetItem(FxName::Fx_ObjReward), fx);
}

TEST_F(FxControlTest, PendingReturnsEndWithThePool) {
    BaseFx* fx = pool->GetItem(FxName::Fx_ObjReward);
    auto* elsewhere = engine::GameObject::Create("Crop");
    // Moved away from the pool, the effect survives the destruction of the pool object and can be
    // examined afterwards.
    fx->transform()->SetParent(elsewhere->transform());
    engine::Handle<BaseFx> handle = fx;
    pool->RecoveryItem(FxName::Fx_ObjReward, fx, 1.0f);
    engine::Destroy(poolObject);
    Seconds(1.5f);
    // The handle tells whether the effect is still alive and must be checked before the plain
    // pointer is used.
    ASSERT_TRUE(handle);
    // A return that still ran after the pool was gone would have changed this parent.
    EXPECT_EQ(fx->transform()->parent(), elsewhere->transform());
}

TEST_F(FxControlTest, MissingOrBrokenTemplatesGiveNone) {
    EXPECT_EQ(pool->GetItem(static_cast<FxName>(5)), nullptr);
    RemoveResource("MapObj/Fx/Fx_ObjReward.prefab.json");
    {
        engine::LogCapture log;
        EXPECT_EQ(pool->GetItem(FxName::Fx_ObjReward), nullptr);
        EXPECT_TRUE(log.Contains("MapObj/Fx/Fx_ObjReward"));
    }
    // The failed load above is not remembered: the new file is read, but it has no effect
    // component, so the result is null again.
    WriteResource("MapObj/Fx/Fx_ObjReward.prefab.json", R"({"name": "Fx_ObjReward"})");
    // A fresh capture, so the message about the missing component cannot be confused with the
    // earlier one.
    engine::LogCapture log;
    EXPECT_EQ(pool->GetItem(FxName::Fx_ObjReward), nullptr);
    EXPECT_TRUE(log.Contains("BaseFx"));
    Frames(1);
    // The object built from the unusable template does not stay behind under the pool.
    EXPECT_EQ(Children(), 0u);
}

TEST_F(FxControlTest, TheRewardPopupShowsIconAndCount) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "Crop_3";
    BaseFx* fx = pool->GetItem(FxName::Fx_ObjReward);
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    fx->Init(sprite, 12);
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    auto* reward = dynamic_cast<Fx_CropReward*>(fx);
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->img(), nullptr);
    EXPECT_EQ(reward->img()->sprite(), sprite);
    ASSERT_NE(reward->text(), nullptr);
    EXPECT_EQ(reward->text()->text(), "+12");

    // Without a delay the effect is hidden and available again within the same call.
    pool->RecoveryItem(FxName::Fx_ObjReward, fx);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    EXPECT_EQ(pool->GetItem(FxName::Fx_ObjReward), fx);
    // A reused popup must replace its old text; a count of zero is still written out, and a null
    // sprite is accepted.
    fx->Init(nullptr, 0);
    EXPECT_EQ(reward->text()->text(), "+0");
}

TEST_F(FxControlTest, APopupWithoutItsPartsStillShows) {
    // The template keeps the component but has no children, so both lookups fail. Each missing
    // path is logged, and Init still shows the popup.
    WriteResource("MapObj/Fx/Fx_ObjReward.prefab.json",
                  R"({"name": "Fx_ObjReward", "active": false, "components": [{"type": "Fx_CropReward"}]})");
    engine::LogCapture log;
    BaseFx* fx = pool->GetItem(FxName::Fx_ObjReward);
    ASSERT_NE(fx, nullptr);
    fx->Init(nullptr, 3);
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("Point/Layout/Img"));
    EXPECT_TRUE(log.Contains("Point/Layout/Text"));
}

}  // namespace
