/*
 * Computes stock sizes, deals shuffled ranks and tracks which table cards are uncovered.
 * TableCover inverts the cover lists once when built. Remove and Restore then adjust only the
 * counts of cards beneath the moved one.
 */
#include "src/App/Game/CardRules.h"

#include <algorithm>
#include <utility>

namespace Game {

// Level 100 gives f = 0.725, so 30 table cards get 21 stock cards (21.75 cut down). From level 200
// on f stays 0.5.
int StockSize(int tableCards, int level) {
    const float t = 1.0f - std::clamp(static_cast<float>(level) / 200.0f, 0.0f, 1.0f);
    const float f = 0.5f + 0.45f * std::clamp(t, 0.0f, 1.0f);
    return static_cast<int>(f * static_cast<float>(tableCards));
}

void FillRankPool(std::vector<int>& pool, engine::RandomSource& random) {
    pool.clear();
    for (int r = 1; r <= 13; ++r) pool.push_back(r);
    for (int n = static_cast<int>(pool.size()); n > 1;) {
        // k may be the last index itself, leaving that entry in place; this keeps all orders
        // equally likely.
        const int k = random.Range(0, n);
        --n;
        std::swap(pool[static_cast<size_t>(k)], pool[static_cast<size_t>(n)]);
    }
}

int DrawRank(std::vector<int>& pool, engine::RandomSource& random) {
    if (pool.empty()) FillRankPool(pool, random);
    const int rank = pool.back();
    pool.pop_back();
    return rank;
}

TableCover::TableCover(const std::vector<std::vector<int>>& upCards) {
    const int n = static_cast<int>(upCards.size());
    onTable_.assign(static_cast<size_t>(n), 1);
    covers_.assign(static_cast<size_t>(n), 0);
    auto graph = std::make_shared<Graph>();
    graph->from.assign(static_cast<size_t>(n) + 1, 0);
    for (int i = 0; i < n; ++i)
        for (int up : upCards[static_cast<size_t>(i)]) {
            if (!InRange(up)) continue;
            ++covers_[static_cast<size_t>(i)];
            // Counted one slot late, so the running sum yields start offsets. With three cards, 0
            // and 1 both under 2, from becomes 0, 0, 0, 2 and by 0, 1.
            ++graph->from[static_cast<size_t>(up) + 1];
        }
    for (int c = 0; c < n; ++c)
        graph->from[static_cast<size_t>(c) + 1] += graph->from[static_cast<size_t>(c)];
    graph->by.resize(static_cast<size_t>(graph->from.back()));
    std::vector<int> next(graph->from.begin(), graph->from.end() - 1);
    for (int i = 0; i < n; ++i)
        for (int up : upCards[static_cast<size_t>(i)])
            if (InRange(up)) graph->by[static_cast<size_t>(next[static_cast<size_t>(up)]++)] = i;
    graph_ = std::move(graph);
}

void TableCover::Remove(int card) {
    // Keeps a repeated removal from lowering the counts twice.
    if (!IsOnTable(card)) return;
    onTable_[static_cast<size_t>(card)] = 0;
    for (int c : CoveredBy(card)) --covers_[static_cast<size_t>(c)];
}

void TableCover::Restore(int card) {
    if (!InRange(card) || IsOnTable(card)) return;
    onTable_[static_cast<size_t>(card)] = 1;
    for (int c : CoveredBy(card)) ++covers_[static_cast<size_t>(c)];
}

}  // namespace Game
