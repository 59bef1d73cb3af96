/*
 * Checks the default positions of stock, discard pile and buttons against worked-out coordinates,
 * with a small tolerance for float rounding.
 */
#include "src/App/Game/PileLayout.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(engine::Vector3 a, engine::Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(PileLayoutTest, PlacesOfThePilesAtTheDefaults) {
    const Game::PileLayout layout;
    struct Case {
        const char* what;
        engine::Vector3 got, want;
    };
    // Each stock card below the top shifts by -0.15 in x and 0.7 in z: the bottom of 3 lies two
    // steps down, at -0.5 - 0.3 = -0.8 and 0.7 + 1.4 = 2.1. The discard anchor moves back 0.7 per
    // card added, the newest card forward by as much.
    const Case cases[] = {
        {"top of a stock of 3", layout.StockCard(2, 3), {-0.5f, -2.9f, 0.7f}},
        {"bottom of a stock of 3", layout.StockCard(0, 3), {-0.8f, -2.9f, 2.1f}},
        {"only stock card", layout.StockCard(0, 1), {-0.5f, -2.9f, 0.7f}},
        {"discard anchor, one card", layout.DiscardAnchor(1), {1.0f, -2.9f, -0.7f}},
        {"discard anchor, four cards", layout.DiscardAnchor(4), {1.0f, -2.9f, 1.4f}},
        {"first discard card", layout.DiscardCard(1), {0.0f, 0.0f, 0.0f}},
        {"fourth discard card", layout.DiscardCard(4), {0.0f, 0.0f, -2.1f}},
        {"stock buttons offstage", layout.Offstage(), {-5.5f, -2.9f, 0.0f}},
        {"give-up button", layout.EndButton(), {-2.5f, -2.9f, 0.0f}},
    };
    for (const auto& c : cases) ExpectNear(c.got, c.want, c.what);
    // Whatever the pile size, the newest discard card lies one step in front of usedPos.
    for (int u = 1; u < 40; ++u)
        EXPECT_NEAR(layout.DiscardAnchor(u).z + layout.DiscardCard(u).z, -0.7f, 1e-4f) << u;
}

}  // namespace
