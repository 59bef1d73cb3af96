#pragma once
// The card rules as plain functions over plain data, written once: the table (GameControl), its
// hints (shake, first-level guide) and the level tool's playthrough all call these. Nothing here
// knows about scene objects; randomness comes in as a RandomSource. The predicates are inline:
// the level tool's playthrough asks them millions of times per build.

#include <memory>
#include <span>
#include <vector>

#include "engine/util/Random.h"
#include "src/App/Game/CardTypes.h"

namespace Game {

/// Ranks r and t (1 to 13) follow each other: one apart, and king and ace both ways. Suits never
/// matter.
[[nodiscard]] inline bool IsRankAdjacent(int r, int t) {
    return r == t + 1 || t == r + 1 || (r == 13 && t == 1) || (r == 1 && t == 13);
}

/// Normal and vine cards carry a rank; wild, clear-three, tornado, lock and key don't.
[[nodiscard]] inline bool IsNumberKind(MyCardSpecialType kind) {
    return kind == MyCardSpecialType::Normal || kind == MyCardSpecialType::Vine;
}

/// A card as the discard rule sees it.
struct PileCard {
    MyCardSpecialType kind = MyCardSpecialType::Normal;
    int rank = 0;
};

/// May `card` go onto the discard pile whose top card is `top` (null: the pile is empty)?
/// In order: an empty pile takes anything; a top without rank (a wild) takes anything but a lock
/// or key; a card without rank goes on nothing else; two ranks must be adjacent.
[[nodiscard]] inline bool MayGoOnDiscard(PileCard card, const PileCard* top) {
    if (!top) return true;
    if (!IsNumberKind(top->kind))
        return card.kind != MyCardSpecialType::Lock && card.kind != MyCardSpecialType::Key;
    if (!IsNumberKind(card.kind)) return false;
    return IsRankAdjacent(card.rank, top->rank);
}

/// The stock size of a level without a preset stock: (int)(f × tableCards) with
/// f = 0.5 + 0.45 × (1 − clamp01(level / 200)), in single precision as the game computes it.
[[nodiscard]] int StockSize(int tableCards, int level);

/// Rank pools: every run of 13 draws from one pool is a permutation of the ranks 1 to 13.
/// FillRankPool refills and shuffles (n = 13; while n > 1: k = Range(0, n); n -= 1; swap k, n);
/// DrawRank takes the last entry, refilling first when the pool is empty.
void FillRankPool(std::vector<int>& pool, engine::RandomSource& random);
[[nodiscard]] int DrawRank(std::vector<int>& pool, engine::RandomSource& random);

/// Which table cards are uncovered. A card is uncovered when none of the indices in its upCards
/// names a card still on the table. Indices that name no card never match (the card counts as
/// uncovered); a card listed as covering itself is never uncovered while it lies there; repeats
/// count once per entry. Removing or putting back a card costs the number of cards it covers, so
/// a whole game is linear in the size of the cover lists.
class TableCover {
public:
    TableCover() = default;
    /// `upCards[i]` is card i's list; every card starts on the table.
    explicit TableCover(const std::vector<std::vector<int>>& upCards);

    [[nodiscard]] int Count() const { return static_cast<int>(onTable_.size()); }
    /// False for an index outside the table.
    [[nodiscard]] bool IsOnTable(int card) const { return InRange(card) && onTable_[Slot(card)]; }
    /// On the table or not; true for an index outside the table (nothing covers it).
    [[nodiscard]] bool IsUncovered(int card) const { return !InRange(card) || covers_[Slot(card)] == 0; }
    /// How many entries of the card's upCards name cards on the table.
    [[nodiscard]] int CoverCount(int card) const { return InRange(card) ? covers_[Slot(card)] : 0; }
    /// The cards whose upCards name `card` (with repeats); empty outside the table.
    [[nodiscard]] std::span<const int> CoveredBy(int card) const {
        if (!InRange(card)) return {};
        const auto from = static_cast<size_t>(graph_->from[Slot(card)]);
        const auto to = static_cast<size_t>(graph_->from[Slot(card) + 1]);
        return std::span<const int>(graph_->by).subspan(from, to - from);
    }

    /// Takes a card off the table / puts it back (undo). Indices outside the table and cards
    /// already off (or on) are ignored.
    void Remove(int card);
    void Restore(int card);

private:
    [[nodiscard]] bool InRange(int card) const { return card >= 0 && card < Count(); }
    [[nodiscard]] static size_t Slot(int card) { return static_cast<size_t>(card); }

    std::vector<char> onTable_;
    std::vector<int> covers_;
    // Who covers whom never changes during a game: copies (one per played deal in the level
    // tool) share it. CoveredBy(c) is by[from[c] .. from[c + 1]).
    struct Graph {
        std::vector<int> from;
        std::vector<int> by;
    };
    std::shared_ptr<const Graph> graph_;
};

}  // namespace Game
