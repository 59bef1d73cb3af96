/*
 * Checks the scale animation of a button over engine time: the swell on a press, the dip and
 * settling on release, and the optional breathing loop. Pointer handlers are called directly, the
 * engine runs for a set number of seconds, and the scale is compared with the end value of the
 * step that finishes then. The counts of active tweens show that a new step replaces the old one
 * instead of running beside it.
 */
#include "src/VelkResFrame/BtClickAnim.h"

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventData.h"

namespace {

using VelkResFrame::BtClickAnim;

class BtClickAnimTest : public frame_test::FrameTest {
protected:
    BtClickAnim* MakeButton(bool breathe, float speed = 1.0f) {
        go_ = engine::GameObject::Create("Bt", nullptr, true);
        // The object is inactive while the component is added, so that breathing, which starts on
        // enabling, sees the flag and speed set below.
        go_->SetActive(false);
        auto* anim = go_->AddComponent<BtClickAnim>();
        anim->orHx = breathe;
        anim->hxSpeed = speed;
        go_->SetActive(true);
        return anim;
    }
    engine::Vector3 Scale() const { return go_->transform()->localScale(); }
    static void Seconds(double s) { engine::Engine::Instance().RunSeconds(s); }
    static void ExpectScale(engine::Vector3 got, engine::Vector3 want, const char* when) {
        EXPECT_NEAR(got.x, want.x, 1e-4f) << when;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << when;
        EXPECT_NEAR(got.z, want.z, 1e-4f) << when;
    }

    engine::GameObject* go_ = nullptr;
    engine::PointerEventData event_;
};

TEST_F(BtClickAnimTest, PressSwellsInThreeStepsAndReleaseSettlesAtOne) {
    BtClickAnim* anim = MakeButton(false);
    EXPECT_FALSE(engine::Tweens::IsTweening(go_->transform()));
    anim->OnPointerDown(event_);
    // The swell takes 0.2 s, then two steps of 0.1 s each. It changes x and y only, whereas the
    // dip after release also changes z.
    Seconds(0.2);
    ExpectScale(Scale(), {1.095f, 1.2f, 1.0f}, "after the first step");
    Seconds(0.1);
    ExpectScale(Scale(), {1.055f, 1.1f, 1.0f}, "after the second step");
    Seconds(0.1);
    ExpectScale(Scale(), {1.075f, 1.15f, 1.0f}, "after the third step");
    anim->OnPointerUp(event_);
    Seconds(0.15);
    ExpectScale(Scale(), {0.98f, 0.98f, 0.98f}, "after the dip");
    Seconds(0.1);
    ExpectScale(Scale(), {1.0f, 1.0f, 1.0f}, "at rest");
    // Every step replaced the one before: nothing is left, paused or not.
    EXPECT_EQ(engine::Tweens::TotalActive(), 0);
}

TEST_F(BtClickAnimTest, ReleaseDuringTheSwellGoesStraightToTheDip) {
    BtClickAnim* anim = MakeButton(false);
    anim->OnPointerDown(event_);
    // Halfway through the first step of 0.2 s, so the height lies between 1 and 1.2.
    Seconds(0.1);
    const float midSwell = Scale().y;
    EXPECT_GT(midSwell, 1.0f);
    EXPECT_LT(midSwell, 1.2f);
    anim->OnPointerUp(event_);
    // A count of 2 would mean that the swell goes on and competes with the dip for the same scale.
    EXPECT_EQ(engine::Tweens::TotalActive(), 1);
    Seconds(0.15);
    ExpectScale(Scale(), {0.98f, 0.98f, 0.98f}, "after the dip");
    Seconds(0.1);
    ExpectScale(Scale(), {1.0f, 1.0f, 1.0f}, "at rest");
}

TEST_F(BtClickAnimTest, BreathingFollowsItsSpeed) {
    // The speed multiplies the duration, so a larger value breathes slower: at 0.5 the swell takes
    // 1 s, at 1 it takes 2 s.
    MakeButton(true, 0.5f);
    Seconds(1.0);
    ExpectScale(Scale(), {1.02f, 1.1f, 1.0f}, "swelled after 1 s");
    Seconds(1.25);
    ExpectScale(Scale(), {0.95f, 0.95f, 1.0f}, "shrunk after 1.25 s more");
    Seconds(1.0);
    ExpectScale(Scale(), {1.02f, 1.1f, 1.0f}, "swelled again");
    EXPECT_EQ(engine::Tweens::TotalActive(), 1);
}

TEST_F(BtClickAnimTest, ReleaseHandsBackToBreathing) {
    BtClickAnim* anim = MakeButton(true);
    anim->OnPointerDown(event_);
    Seconds(0.1);
    anim->OnPointerUp(event_);
    Seconds(0.15);
    ExpectScale(Scale(), {0.98f, 0.98f, 0.98f}, "after the dip");
    // The full swell is reached 2 s after the dip, so breathing starts from 0.98 directly, without
    // the 0.1 s return to 1 that a button without breathing makes.
    Seconds(2.0);
    ExpectScale(Scale(), {1.02f, 1.1f, 1.0f}, "breathing from the dip");
}

TEST_F(BtClickAnimTest, DisablingEndsTheLoopAndEnablingRestartsIt) {
    BtClickAnim* anim = MakeButton(true);
    // At speed 1 this is 2 s of swelling and 1 s of shrinking. Shrinking takes 2.5 s, so 1.5 s are
    // left, which the 2 s below cover.
    Seconds(3.0);  // into the shrinking half
    anim->SetEnabled(false);
    EXPECT_TRUE(anim->orStop);
    Seconds(2.0);  // the running half ends; no new cycle starts
    ExpectScale(Scale(), {0.95f, 0.95f, 1.0f}, "stopped at the end of its half");
    EXPECT_FALSE(engine::Tweens::IsTweening(go_->transform()));
    anim->SetEnabled(true);
    Seconds(2.0);
    ExpectScale(Scale(), {1.02f, 1.1f, 1.0f}, "breathing again");
}

TEST_F(BtClickAnimTest, DestroyKillsItsTween) {
    BtClickAnim* anim = MakeButton(true);
    Seconds(0.5);
    EXPECT_EQ(engine::Tweens::TotalActive(), 1);
    // Only the component is destroyed. The object lives on, so a tween left behind would keep
    // changing its scale.
    engine::Destroy(anim);
    Frames(1);
    EXPECT_EQ(engine::Tweens::TotalActive(), 0);
    EXPECT_FALSE(engine::Tweens::IsTweening(go_->transform()));
}

TEST_F(BtClickAnimTest, ScalesAnotherObjectWhenTold) {
    // The "tr" field names the child to scale, so the press must change Icon and leave the
    // button's own scale at 1.
    WriteTemplate("UI/Bt", R"({"name": "Bt", "rect": true,
        "components": [{"type": "BtClickAnim", "tr": "Icon"}],
        "children": [{"name": "Icon"}]})");
    auto tpl = engine::Resources::Load<engine::Template>("UI/Bt");
    ASSERT_TRUE(tpl);
    std::vector<std::string> problems;
    engine::GameObject* bt = tpl->Instantiate(nullptr, &problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    bt->GetComponent<BtClickAnim>()->OnPointerDown(event_);
    Seconds(0.2);
    EXPECT_NEAR(bt->transform()->Find("Icon")->localScale().y, 1.2f, 1e-4f);
    EXPECT_FLOAT_EQ(bt->transform()->localScale().y, 1.0f);
}

}  // namespace
