// A tapped cell swells and settles back to its size, also when taps come faster than the pulse.

#include "src/Island/Panels/Windows/CellPulse.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace {

using Island::kCellPulseScale;
using Island::PulseCell;

class CellPulseTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cell = engine::GameObject::Create("Cell");
    }
    static void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i)
            engine::Engine::Instance().RunFrame(0.02);
    }
    [[nodiscard]] float Scale() const { return cell->transform()->localScale().x; }

    engine::GameObject* cell = nullptr;
    engine::Tween pulse;
};

TEST_F(CellPulseTest, SwellsThenSettlesBackToItsSize) {
    PulseCell(cell, pulse);
    Seconds(0.1f);
    EXPECT_NEAR(Scale(), kCellPulseScale, 1e-3);
    Seconds(0.15f);
    EXPECT_NEAR(Scale(), 1.0f, 1e-3);
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(CellPulseTest, ATapDuringAPulseStartsOverFromTheCellsOwnSize) {
    PulseCell(cell, pulse);
    Seconds(0.06f);
    ASSERT_GT(Scale(), 1.0f);
    PulseCell(cell, pulse);
    EXPECT_NEAR(Scale(), 1.0f, 1e-3);  // the first pulse was completed, not left halfway
    Seconds(0.25f);
    EXPECT_NEAR(Scale(), 1.0f, 1e-3);
}

TEST_F(CellPulseTest, NoCellOrAGoneCellIsNoPulse) {
    PulseCell(nullptr, pulse);
    EXPECT_FALSE(pulse.IsActive());
    PulseCell(cell, pulse);
    engine::Destroy(cell);
    Seconds(0.3f);  // the pulse dies with its cell: no setter runs on it
    EXPECT_FALSE(pulse.IsActive());
}

}  // namespace
