// A window's steady frames allocate nothing: its images, texts, button and layout, with the
// pointer resting over it or dragging across it, headless and with the whole list built.

#include <gtest/gtest.h>

#include <optional>

#include "UiFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

// Builds the list at every frame, as a window does, and draws nothing.
class ListOnlyBackend final : public RenderBackend {
public:
    // Hashing goes through the finished list without drawing it, and the stored result keeps that
    // work in use.
    void Present(const DrawList& list) override { hash = list.Hash(); }
    [[nodiscard]] Vector2Int size() const override { return {0, 0}; }
    [[nodiscard]] std::optional<ImageData> ReadPixels(const DrawList&) override { return std::nullopt; }
    uint64_t hash = 0;
};

class UiFrameCostTest : public test::UiTest {
protected:
    // Fourteen graphics in all: the panel, six rows with a label each, and the close button.
    void MakeWindow() {
        Image* panel = MakeImage("Panel", nullptr, {0, 0}, {800, 1000});
        auto* rows = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
        rows->SetSpacing(10);
        for (int i = 0; i < 6; ++i) {
            Image* row = MakeImage("Row", panel->transform(), {0, 0}, {700, 120});
            auto* label =
                MakeRect("Label", row->transform(), {0, 0}, {600, 100})->gameObject()->AddComponent<Text>();
            label->SetFont(font);
            label->SetFontSize(40);
            // Both strings are too long for the usual small-string buffers (the Chinese one is 27
            // bytes in UTF-8), so a copy made during a frame would allocate and be counted.
            label->SetText(i % 2 ? "一个较长的中文标签" : "A label longer than a short string");
        }
        MakeImage("Close", panel->transform(), {0, 0}, {120, 120})->gameObject()->AddComponent<Button>();
    }

    static long Allocations(int frames, bool drag) {
        float y = 900.0f;
        auto step = [&](int i) {
            if (drag) {
                // Ten steps up and ten down, a cycle of twenty. The warm-up takes y from 900 to
                // 960, and twenty counted steps go up to 1020 and back to 960, so the pointer
                // stays over the panel and is released where the resting runs expect it.
                y += i % 20 < 10 ? 6.0f : -6.0f;
                InputSystem::InjectPointerMove(540.0f, y);
            }
            Frames(1);
        };
        if (drag) InputSystem::InjectPointerDown(540.0f, y);
        // Thirty uncounted frames let caches and buffers reach their steady size, also after a
        // change of backend.
        for (int i = 0; i < 30; ++i) step(i);
        test::AllocationCounter counter;
        for (int i = 0; i < frames; ++i) step(i);
        // Stopped before the release, so that ending the drag and the two settling frames aren't
        // counted.
        counter.Stop();
        if (drag) InputSystem::InjectPointerUp(540.0f, y);
        Frames(2);
        return counter.count();
    }
};

TEST_F(UiFrameCostTest, ASteadyWindowFrameAllocatesNothing) {
    MakeWindow();
    InputSystem::InjectPointerMove(540.0f, 960.0f);  // the pointer over the window
    EXPECT_EQ(Allocations(20, false), 0) << "headless, resting";
    EXPECT_EQ(Allocations(20, true), 0) << "headless, dragging";
    RenderPipeline::Instance().SetBackend(std::make_unique<ListOnlyBackend>());
    EXPECT_EQ(Allocations(20, false), 0) << "list built, resting";
    EXPECT_EQ(Allocations(20, true), 0) << "list built, dragging";
    // Shows that the list really was filled in the last two runs; an empty one would make their
    // zeros meaningless.
    EXPECT_GT(RenderPipeline::Instance().lastFrame().size(), 12u);
}

}  // namespace
