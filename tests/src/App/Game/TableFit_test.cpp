/*
 * Checks that the camera TableFitter picks shows a whole table between the screen edges and the
 * bar at the top, with cards of a sensible size. Row builds a level, ContentOf turns it, the pile
 * layout and the booster count into bounds, and Fit turns those bounds and an aspect ratio into a
 * centre and an orthographic size. ViewOf then works back to the visible rectangle, which
 * ExpectFits compares with the same bounds.
 */
#include "src/App/Game/TableFit.h"

#include <gtest/gtest.h>

#include "src/App/Game/GameScene.h"

namespace {

using Game::TableFitter;

constexpr float kPortrait = 9.0f / 16.0f;
constexpr float kTallPhone = 9.0f / 19.5f;

// A row of `n` upright cards side by side, one unit apart, at y = 1.
Game::LevelData Row(int n, float y = 1.0f) {
    Game::LevelData level;
    for (int i = 0; i < n; ++i) {
        Game::LevelCardData card;
        // Positions are stored as whole thousandths of a unit, and the row is centred on x = 0.
        // With n = 4 the cards land at -1650, -550, 550 and 1650.
        card.pos_x = static_cast<int>((static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * 1100.0f);
        card.pos_y = static_cast<int>(y * 1000.0f);
        level.showCards.push_back(card);
    }
    return level;
}

struct View {
    float left, right, bottom, top, cardShare;
};

View ViewOf(const Game::TableFit& fit, float aspect) {
    const float h = fit.orthographicSize;
    const float w = h * aspect;
    // The orthographic size is half the visible height, so a view is 2w wide. A card is one unit
    // wide: h = 8 at 9/16 gives w = 4.5 and a share of 1/9, about 0.11.
    return {fit.center.x - w, fit.center.x + w, fit.center.y - h, fit.center.y + h, 1.0f / (2.0f * w)};
}

// Everything is on screen: inside the width, above the bottom edge, below the in-game bar.
void ExpectFits(const TableFitter::Content& c, const Game::TableFit& fit, float aspect,
                const std::string& what) {
    const View v = ViewOf(fit, aspect);
    const auto& b = c.bounds;
    const float barBottom = v.top - TableFitter::kTopShare * (v.top - v.bottom);
    EXPECT_GE(b.x, v.left) << what;
    EXPECT_LE(b.x + b.width, v.right) << what;
    EXPECT_GE(b.y, v.bottom) << what;
    EXPECT_LE(b.y + b.height, barBottom + 1e-4f) << what;
}

TEST(TableFitTest, ASmallTableIsShownLargeAndALargeOneSmallerUntilItFits) {
    struct Case {
        const char* name;
        int cards;
        float aspect;
        int boosters;
        // The limits are parts of the screen width taken by one card. Nine cards 1.1 apart span 8
        // × 1.1 + 1 = 9.8 units, so their share can't pass about 0.102.
        float minShare, maxShare;
    };
    const Case cases[] = {
        {"four cards", 4, kPortrait, 0, 0.13f, 0.15f},
        {"four cards on a tall phone", 4, kTallPhone, 0, 0.13f, 0.15f},
        {"nine cards across", 9, kPortrait, 0, 0.07f, 0.11f},
        {"four cards and three boosters", 4, kPortrait, 3, 0.09f, 0.15f},
    };
    const Game::PileLayout row = Game::TablePileLayout();
    for (const auto& c : cases) {
        const auto content = TableFitter::ContentOf(Row(c.cards), {}, row, 9, c.boosters);
        const auto fit = TableFitter::Fit(content, c.aspect);
        const View v = ViewOf(fit, c.aspect);
        EXPECT_GE(v.cardShare, c.minShare) << c.name;
        EXPECT_LE(v.cardShare, c.maxShare + 1e-4f) << c.name;
        ExpectFits(content, fit, c.aspect, c.name);
        // The row near the bottom edge: its lower edge within a tenth of the screen height.
        EXPECT_LE(content.bounds.y - v.bottom, 0.1f * (v.top - v.bottom) + 1e-4f) << c.name;
    }
}

TEST(TableFitTest, ATallTableFitsBelowTheBar) {
    Game::LevelData level = Row(3);
    for (int i = 0; i < 6; ++i) {
        Game::LevelCardData card;
        // These six cards climb from y = 2 to y = 9.5, so here the height is the tight side.
        card.pos_y = 2000 + 1500 * i;
        level.showCards.push_back(card);
    }
    const auto content = TableFitter::ContentOf(level, {}, Game::TablePileLayout(), 9, 0);
    for (float aspect : {kPortrait, kTallPhone, 3.0f / 4.0f}) {
        const auto fit = TableFitter::Fit(content, aspect);
        ExpectFits(content, fit, aspect, "aspect " + std::to_string(aspect));
    }
}

TEST(TableFitTest, TiltedCardsCountWithTheirCorners) {
    Game::LevelData upright = Row(1);
    Game::LevelData tilted = upright;
    // Angles are in hundredths of a degree, so 4500 is 45°.
    tilted.showCards[0].rot_z = 4500;
    const Game::PileLayout row = Game::TablePileLayout();
    const auto a = TableFitter::ContentOf(upright, {}, row, 0, 0).bounds;
    const auto b = TableFitter::ContentOf(tilted, {}, row, 0, 0).bounds;
    // Corners turned 45° reach 0.5·cos45 + 0.7·sin45 ≈ 0.85 above the centre, not 0.7.
    EXPECT_NEAR(b.y + b.height, 1.0f + 0.8485f, 1e-3f);
    EXPECT_NEAR(a.y + a.height, 1.7f, 1e-4f);
}

}  // namespace
