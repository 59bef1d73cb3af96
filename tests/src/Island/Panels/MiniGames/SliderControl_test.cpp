// The heat-game panel as shipped (the cooking window's "Root/FireHourPanel" piece), driven with
// injected pointer input and chosen random draws.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "src/Island/Panels/MiniGames/SliderControl.h"
#include "src/Island/Panels/Windows/IslandWindowFixture.h"
#include "src/VelkResFrame/ResMgr.h"

namespace {

using namespace Island;

// Each test gets a fresh copy of the panel on the top layer, with its random draws fixed and its
// results collected. The tests then start games with OnShow and advance them with Tick, reading
// both the game's numbers and the rects that show them.
class SliderControlTest : public island_test::IslandWindowTest {
protected:
    void SetUp() override {
        IslandWindowTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // here before anything is loaded.
        if (IsSkipped()) return;
        auto piece = VelkResFrame::Mgr::ResMgr::LoadAb<engine::Template>("UIIsland/Cooking", "FireHourPanel");
        ASSERT_TRUE(piece);
        panel = piece->Instantiate(VelkResFrame::UIMgr::Instance()->GetLayer(VelkResFrame::UILayer::Top));
        ASSERT_TRUE(panel);
        slider = panel->GetComponent<SliderControl>();
        ASSERT_TRUE(slider);
        // Low draws keep the fire in the left half of the track.
        slider->random = {[](float min, float) { return min; }, [](int min, int) { return min; }};
        // Init comes after the draws are replaced, so nothing in it can use the default ones. The
        // callback holds `this`, so the fixture has to outlive the panel's last report.
        slider->Init([this](bool won) { results.push_back(won); });
    }
    // For paths that exist in the panel only: the found transform is used without a null check.
    engine::RectTransform* Rect(const char* path) const {
        return panel->transform()->Find(path)->gameObject()->GetComponent<engine::RectTransform>();
    }

    engine::GameObject* panel = nullptr;
    SliderControl* slider = nullptr;
    // One entry per reported game end, true for a win.
    std::vector<bool> results;
};

TEST_F(SliderControlTest, TheShippedPanelMeasuresItsTrackAndStartsAGame) {
    const auto& game = slider->Game();
    EXPECT_FLOAT_EQ(game.height, Rect("Panel/FireSlide")->size().x - 10);
    // The fire's travel is the track less the fire's own size, and that size is read from y
    // although the track runs along x.
    EXPECT_FLOAT_EQ(game.fishRtHeight, game.height - Rect("Panel/FireSlide/Fire")->size().y);
    EXPECT_EQ(game.screenWidthR, engine::Screen::width() / 2);
    slider->OnShow();
    EXPECT_TRUE(game.isSlider);
    EXPECT_FLOAT_EQ(game.progressValue, 0.3f);
    EXPECT_FLOAT_EQ(Rect("Panel/FireSlide/Slide")->sizeDelta().x, 230);
    // Positions count from the track's centre. With a track of 800 the slide has 570 to spare, so
    // its left end is at -285.
    EXPECT_FLOAT_EQ(Rect("Panel/FireSlide/Slide")->anchoredPosition().x, -(game.height - 230) / 2)
        << "the slide starts at the left end";
}

TEST_F(SliderControlTest, HoldingTheSlideAwayLosesOnceAndShakesTheEmptyBar) {
    slider->OnShow();
    auto* point = Rect("Panel/FireProgress/FireProgressPoint");
    // Taken before the first Tick, while nothing has shaken the bar yet.
    const engine::Vector2 rest = point->anchoredPosition();
    auto* bar = panel->transform()
                    ->Find("Panel/FireProgress/FireProgressPoint/Progress")
                    ->gameObject()
                    ->GetComponent<engine::Image>();
    // The right screen edge is beyond the middle, so the slide is held right.
    const HeatPointer right{true, static_cast<float>(engine::Screen::width())};
    bool shaken = false;
    int frames = 0;
    while (results.empty() && frames < 600) {
        slider->Tick(1.0f / 60, right);
        ++frames;
        // The results are looked at again because the Tick that loses the game also ends the
        // shaking, and that frame must not be judged.
        if (slider->Game().progressValue <= 0 && results.empty()) {
            // Gathered over all empty frames, since a single frame's shake may happen to sit at
            // the rest position.
            shaken = shaken || point->anchoredPosition().x != rest.x || point->anchoredPosition().y != rest.y;
            EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
        }
    }
    EXPECT_EQ(results, (std::vector<bool>{false}));
    // A moment inside at the start, then one second of draining and three empty.
    EXPECT_GT(frames / 60.0f, 4.0f);
    EXPECT_LT(frames / 60.0f, 4.5f);
    EXPECT_TRUE(shaken);
    EXPECT_FLOAT_EQ(Rect("Panel/FireSlide/Slide")->anchoredPosition().x, slider->Game().GetSlideHeightPos());
    // Another second of ticks after the loss must not call the callback again.
    for (int i = 0; i < 60; ++i) slider->Tick(1.0f / 60, right);
    EXPECT_EQ(results.size(), 1u) << "a finished game reports nothing more";

    // Read before OnShow so the comparison below can show that starting a game does not move the
    // fire's marker.
    const float fireX = Rect("Panel/FireSlide/Fire")->anchoredPosition().x;
    slider->OnShow();
    EXPECT_TRUE(slider->Game().isSlider) << "a new game starts";
    EXPECT_EQ(point->anchoredPosition().x, rest.x);
    EXPECT_FLOAT_EQ(Rect("Panel/FireSlide/Fire")->anchoredPosition().x, fireX)
        << "the fire starts where the last game left it";
}

}  // namespace
