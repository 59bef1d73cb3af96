/*
 * Checks that a background grows or shrinks, with its proportions kept, until it covers its
 * parent. One component changes the rect's size and the other its local scale, both by the larger
 * of the width and height ratios. The tests drive engine time by hand, because fitting starts on a
 * frame and repeats for a short while before it stops.
 */
#include "src/Common/UIBgAdapter.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class UIBgAdapterTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        parent = MakeRect("Parent", canvasGo->transform(), {0, 0}, {1080, 1920});
        background = MakeRect("BG", parent, {0, 0}, {800, 600});
    }
    static void Seconds(double s) { engine::Engine::Instance().RunSeconds(s); }
    engine::RectTransform* parent = nullptr;
    engine::RectTransform* background = nullptr;
};

TEST_F(UIBgAdapterTest, SizeCoversTheParentAndFollowsItWhileItSettles) {
    background->gameObject()->AddComponent<Common::UIBgAdapter>();
    Frames(1);
    EXPECT_EQ(background->sizeDelta(), Vector2(2560, 1920));  // k = 1920 / 600 = 3.2
    Seconds(0.12);
    EXPECT_EQ(background->sizeDelta(), Vector2(2560, 1920))
        << "a refit with the parent unchanged changes nothing";

    // Ratios come from the current 2560 x 1920, not the first 800 x 600: 1920 / 2560 = 0.75 beats
    // 1080 / 1920 = 0.5625, so the background shrinks.
    parent->SetSizeDelta({1920, 1080});
    Seconds(0.1);
    EXPECT_EQ(background->sizeDelta(), Vector2(1920, 1440));  // k = 1920 / 2560 = 0.75

    Seconds(0.5);
    parent->SetSizeDelta({4000, 4000});
    Seconds(0.5);
    EXPECT_EQ(background->sizeDelta(), Vector2(1920, 1440)) << "six fits, then no more";
}

TEST_F(UIBgAdapterTest, ScaleCoversTheParentAndKeepsTheSize) {
    background->gameObject()->AddComponent<Common::UIBgAdapter_Size>();
    Frames(1);
    EXPECT_EQ(background->sizeDelta(), Vector2(800, 600));
    EXPECT_FLOAT_EQ(background->localScale().x, 3.2f);
    EXPECT_FLOAT_EQ(background->localScale().y, 3.2f);
    EXPECT_FLOAT_EQ(background->localScale().z, 3.2f);
    // The scale must hold at 3.2 through the later fits instead of being multiplied again by each
    // one.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(background->localScale().x, 3.2f);
}

TEST_F(UIBgAdapterTest, NothingToFitIsLeftAlone) {
    // A zero width has no finite width ratio, so the size must stay as it is.
    background->SetSizeDelta({0, 600});
    auto* adapter = background->gameObject()->AddComponent<Common::UIBgAdapter>();
    Frames(1);
    EXPECT_EQ(background->sizeDelta(), Vector2(0, 600));

    // A parent with a plain transform has no rect to cover, so the child's scale stays at one.
    auto* plain = engine::GameObject::Create("World");
    auto* child = engine::GameObject::Create("BG", plain->transform(), true);
    child->rectTransform()->SetSizeDelta({10, 10});
    child->AddComponent<Common::UIBgAdapter_Size>();
    auto* noRect = engine::GameObject::Create("NoRect", parent);
    noRect->AddComponent<Common::UIBgAdapter>();
    Frames(1);
    EXPECT_EQ(child->rectTransform()->localScale(), Vector3::one());
    EXPECT_FALSE(Common::BgCoverRatio(nullptr));
    adapter->Fit();
}

}  // namespace
