#pragma once
// Fits the card table to the screen, as casual card games do: the orthographic camera of the
// game scene is sized and placed per level so the level's table cards and the pile row (stock,
// discard, undo, boosters) fill the width, the row sits near the bottom edge and the table stays
// clear of the in-game bar at the top. A small level is shown large, but a card never takes more
// than kMaxCardShare of the screen width; a large one is shown smaller until everything fits.
// Plain geometry without scene objects, so tests can fit every shipped level.

#include "engine/util/MathTypes.h"
#include "src/App/Game/LevelData.h"
#include "src/App/Game/PileLayout.h"

namespace Game {

struct TableFit {
    /// Half the view height in world units.
    float orthographicSize = 10.0f;
    /// Camera position in x and y.
    engine::Vector2 center{};
};

class TableFitter {
public:
    /// A card's width as a share of the screen width at most.
    static constexpr float kMaxCardShare = 0.145f;
    /// Shares of the screen height kept free: the in-game bar on top, a margin below the row.
    static constexpr float kTopShare = 0.15f;
    static constexpr float kBottomShare = 0.05f;
    /// World units kept free left and right of the content.
    static constexpr float kSideMargin = 0.3f;
    /// How far (world units) the view may sit off the table's middle to take a lopsided row.
    static constexpr float kCentreSlack = 0.6f;
    /// At most this share of the screen height is added below the row when there's room.
    static constexpr float kLiftShare = 0.05f;
    /// Stock cards one purchase adds; bought only once the stock is empty.
    static constexpr int kBoughtStock = 5;

    struct Content {
        /// Everything that must be seen: table cards and the row.
        engine::Rect bounds;
        /// The middle of the table cards alone, which the view is centred on.
        float tableCenterX = 0.0f;
    };
    /// Bounds of the table cards (tilted outlines of the card size) at `origin`, and of the row
    /// with its largest stock (`stockCards` at the deal, or a purchase), the give-up button and
    /// `boosters` booster cards.
    [[nodiscard]] static Content ContentOf(const LevelData& level, engine::Vector3 origin,
                                           const PileLayout& row, int stockCards, int boosters);
    /// The camera for `content` on a screen of `aspect` (width / height): centred on the table,
    /// wide enough for the row on both sides.
    [[nodiscard]] static TableFit Fit(const Content& content, float aspect);
};

}  // namespace Game
