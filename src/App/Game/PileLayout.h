#pragma once
// Where the table's piles lie: the stock fanned out to the left of its top card, the discard pile
// stacked toward the viewer, the undo button, the booster spots and the stock buttons' places.
// Depth: a smaller z lies in front; stacked cards step by gapZ. Plain geometry: GameControl
// builds one from its scene values (the anchor and step fields) and moves its objects to these
// places; the table's camera fit sizes the view for them.

#include "engine/util/MathTypes.h"

namespace Game {

struct PileLayout {
    engine::Vector3 bottomPos{-0.5f, -2.9f, 0.0f};
    engine::Vector3 usedPos{1.0f, -2.9f, 0.0f};
    engine::Vector3 withdrawPos{2.5f, -2.9f, 0.0f};
    engine::Vector3 propsPos{5.0f, -2.9f, 0.0f};
    float gapX = 0.15f;
    float gapZ = 0.7f;

    /// Stock card k of s (0 the bottom card, s − 1 the top): the top card at the stock's x, one
    /// gapZ behind bottomPos, each card below gapX further left and gapZ further back.
    [[nodiscard]] engine::Vector3 StockCard(int k, int s) const {
        return {bottomPos.x - gapX * static_cast<float>(s - 1 - k), bottomPos.y,
                bottomPos.z + gapZ * static_cast<float>(s - k)};
    }
    /// The discard pile's anchor while it holds u cards.
    [[nodiscard]] engine::Vector3 DiscardAnchor(int u) const {
        return usedPos + engine::Vector3{0.0f, 0.0f, gapZ * (static_cast<float>(u) - 2.0f)};
    }
    /// A card arriving as the u-th on the discard pile, relative to the anchor: the newest card
    /// lies at usedPos.z − gapZ, each older one gapZ further back.
    [[nodiscard]] engine::Vector3 DiscardCard(int u) const {
        return {0.0f, 0.0f, -gapZ * (static_cast<float>(u) - 1.0f)};
    }
    /// Where the stock buttons slide in from and out to.
    [[nodiscard]] engine::Vector3 Offstage() const { return bottomPos + engine::Vector3{-5.0f, 0.0f, 0.0f}; }
    /// The give-up button, beside the empty stock.
    [[nodiscard]] engine::Vector3 EndButton() const { return bottomPos + engine::Vector3{-2.0f, 0.0f, 0.0f}; }
};

}  // namespace Game
