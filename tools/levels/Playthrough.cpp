/*
 * Plays whole games of a level with a greedy player and counts how often the table is cleared.
 * Layout holds what every deal of a level shares; each Game copies the cover counts from it, draws
 * ranks and a stock, then plays cards or turns the stock until the table is empty or the stock and
 * purchases are used up. PlayDeals passes one random source through all its games, so a deal
 * depends on the draws of the deals before it.
 */
#include "tools/levels/Playthrough.h"

#include <algorithm>
#include <numeric>

namespace levels {

int ComputedStockSize(int tableCards, int level) {
    // Single precision, as the dealer computes it.
    auto clamp01 = [](float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); };
    // t falls from 1 at level 0 to 0 at level 200, so the stock falls from 95% to 50% of the
    // table. At level 100, 30 table cards give 0.725 * 30 = 21.75, cut down to 21.
    const float t = 1.0f - clamp01(static_cast<float>(level) / 200.0f);
    const float f = 0.5f + 0.45f * clamp01(t);
    return static_cast<int>(f * static_cast<float>(tableCards));
}

bool IsAdjacent(MyCardSpecialType kind, int rank, bool pileEmpty, MyCardSpecialType topKind, int topRank) {
    if (pileEmpty) return true;
    // A top without a number takes any card except a lock or key, and the ranks are ignored.
    if (!IsNumberKind(topKind)) return kind != MyCardSpecialType::Lock && kind != MyCardSpecialType::Key;
    // From here the top has a number, so a kind without one has no rank to match and is refused.
    if (!IsNumberKind(kind)) return false;
    // Neighbouring ranks match both ways and the circle closes between 13 and 1. Equal ranks do
    // not match.
    return rank == topRank + 1 || topRank == rank + 1 || (rank == 13 && topRank == 1) ||
           (rank == 1 && topRank == 13);
}

namespace {

constexpr int kExtraCardsPerPurchase = 5;
constexpr int kPurchases = 2;

struct Piece {
    MyCardSpecialType kind = MyCardSpecialType::Normal;
    int rank = 0;
};

MyCardSpecialType StockKind(int value) {
    // The range test comes before the cast, because preset stocks hold plain integers.
    if (value >= 0 && value <= static_cast<int>(MyCardSpecialType::Key))
        return static_cast<MyCardSpecialType>(value);
    // Not a kind the rules know: turned from the stock it joins no pile, like a vine.
    return MyCardSpecialType::Vine;
}

/// The parts of a level that stay the same from deal to deal.
struct Layout {
    int count = 0;
    std::vector<MyCardSpecialType> kind;
    std::vector<int> storedRank;
    std::vector<int> coverCount;              // valid entries in upCards, self and repeats included
    std::vector<std::vector<int>> coveredBy;  // coveredBy[u]: cards whose upCards name u (with repeats)
    std::vector<LevelCardTypeData> preset;

    explicit Layout(const LevelData& level) {
        count = static_cast<int>(level.showCards.size());
        kind.resize(count);
        storedRank.resize(count);
        coverCount.assign(count, 0);
        coveredBy.assign(count, {});
        for (int i = 0; i < count; ++i) {
            const auto& card = level.showCards[i];
            kind[i] = TableKind(card.cardTypeData.cardSpecialType);
            storedRank[i] = card.cardTypeData.cardType;
            for (int u : card.upCards) {
                // An index outside the table could never be removed, so counting it would keep
                // this card covered for good.
                if (u < 0 || u >= count) continue;
                // A repeated entry counts twice here and is listed twice in coveredBy, so Remove
                // takes off exactly what was added. A card that names itself never gets down to 0
                // and stays covered.
                ++coverCount[i];
                coveredBy[u].push_back(i);
            }
        }
        preset = level.bottomCards;
    }
};

// Deals ranks from a shuffled set of 1 to 13 and refills it only when it is empty, so each run of
// 13 draws holds every rank once.
class RankPool {
public:
    explicit RankPool(engine::RandomSource& random) : random_(random) {}
    int Draw() {
        if (pool_.empty()) {
            for (int r = 1; r <= 13; ++r) pool_.push_back(r);
            // The swap needs Range to exclude its upper bound, since i + 1 is past the end on the
            // first pass.
            for (int i = static_cast<int>(pool_.size()) - 1; i > 0; --i)
                std::swap(pool_[i], pool_[random_.Range(0, i + 1)]);
        }
        const int r = pool_.back();
        pool_.pop_back();
        return r;
    }

private:
    engine::RandomSource& random_;
    std::vector<int> pool_;
};

// One deal, good for one Run, which uses up the table and the stock. It keeps references to the
// layout and the random source, so both must outlive it.
class Game {
public:
    Game(const Layout& layout, int levelNumber, engine::RandomSource& random)
        : layout_(layout), random_(random), showPool_(random), stockPool_(random) {
        const int n = layout.count;
        present_.assign(n, 1);
        covers_ = layout.coverCount;
        vine_.assign(n, 0);
        rank_.assign(n, 0);
        left_ = n;
        for (int i = 0; i < n; ++i) {
            // A stored rank of 0 asks for a random one. Cards of every kind draw here, so a
            // special card with rank 0 also uses up a rank of the pool.
            rank_[i] = layout.storedRank[i] == 0 ? showPool_.Draw() : layout.storedRank[i];
            vine_[i] = layout.kind[i] == MyCardSpecialType::Vine;
        }
        if (!layout.preset.empty()) {
            for (const auto& entry : layout.preset) {
                Piece p{StockKind(entry.myCardSpecialType), entry.cardType};
                // Preset number cards draw their rank independently, not from a pool, so the same
                // rank can come up several times in a row.
                if (p.rank == 0 && IsNumberKind(p.kind)) p.rank = random_.Range(1, 14);
                // The top is at the back, so inserting at the front makes the first preset entry
                // the first one turned: a, b, c is stored as c, b, a.
                stock_.insert(stock_.begin(), p);
            }
        } else {
            const int size = ComputedStockSize(n, levelNumber);
            for (int i = 0; i < size; ++i)
                stock_.insert(stock_.begin(), Piece{MyCardSpecialType::Normal, stockPool_.Draw()});
        }
    }

    DealResult Run() {
        DealResult result;
        // Opens the discard pile. If the first stock card is a special that joins no pile, the
        // pile stays empty and any uncovered card can be played.
        TurnStock();
        // Every step removes a card, clears a vine or uses up a stock card, so this ends.
        while (left_ > 0) {
            // Counts passes of the loop, so turning the stock is a move too, as is the last pass
            // that finds nothing left to do.
            ++result.moves;
            const int choice = ChooseCard();
            if (choice >= 0) {
                PlayCard(choice);
                continue;
            }
            if (stock_.empty()) {
                // With no playable card, no stock and no purchase left, the deal ends uncleared.
                if (bought_ >= kPurchases) break;
                ++bought_;
                for (int i = 0; i < kExtraCardsPerPurchase; ++i)
                    stock_.insert(stock_.begin(), Piece{MyCardSpecialType::Normal, stockPool_.Draw()});
            }
            TurnStock();
        }
        result.cleared = left_ == 0;
        result.tableLeft = left_;
        result.stockLeft = static_cast<int>(stock_.size());
        result.extraBought = bought_;
        return result;
    }

private:
    bool Uncovered(int i) const { return present_[i] && covers_[i] == 0; }

    bool CanPlay(int i) const {
        const bool empty = pile_.empty();
        // The default Piece only fills the argument; IsAdjacent returns before it looks at the top
        // of an empty pile.
        const Piece top = empty ? Piece{} : pile_.back();
        return IsAdjacent(layout_.kind[i], rank_[i], empty, top.kind, top.rank);
    }

    void Remove(int i) {
        // A second removal would lower left_ and the cover counts twice.
        if (!present_[i]) return;
        present_[i] = 0;
        --left_;
        for (int c : layout_.coveredBy[i]) --covers_[c];
    }

    /// Locks and keys face up together leave the table in pairs, first match in table order.
    void PairLocks() {
        bool changed = true;
        // Removing a pair may uncover a card the scan has already passed, so the scan repeats
        // until a full pass finds no pair. Each repeat follows the loss of two cards, so this
        // ends.
        while (changed) {
            changed = false;
            for (int i = 0; i < layout_.count; ++i) {
                if (!Uncovered(i)) continue;
                const auto k = layout_.kind[i];
                if (k != MyCardSpecialType::Lock && k != MyCardSpecialType::Key) continue;
                const auto partner =
                    k == MyCardSpecialType::Lock ? MyCardSpecialType::Key : MyCardSpecialType::Lock;
                for (int j = 0; j < layout_.count; ++j) {
                    if (j != i && Uncovered(j) && layout_.kind[j] == partner) {
                        Remove(i);
                        Remove(j);
                        changed = true;
                        break;
                    }
                }
            }
        }
    }

    // Returns a list made before anything is removed, so cards that the sweep itself uncovers stay
    // on the table. Vines are swept like other cards.
    std::vector<int> Sweepable() const {
        std::vector<int> cards;
        for (int i = 0; i < layout_.count; ++i)
            if (Uncovered(i) && layout_.kind[i] != MyCardSpecialType::Lock &&
                layout_.kind[i] != MyCardSpecialType::Key)
                cards.push_back(i);
        return cards;
    }

    void TurnStock() {
        if (stock_.empty()) return;
        const Piece card = stock_.back();
        stock_.pop_back();
        if (card.kind == MyCardSpecialType::Normal || card.kind == MyCardSpecialType::Wild) {
            pile_.push_back(card);
            return;
        }
        if (card.kind == MyCardSpecialType::Clear_3 || card.kind == MyCardSpecialType::Tornado) {
            std::vector<int> cards = Sweepable();
            // A tornado removes the whole list, so the order matters only to clear-three, which
            // keeps the first three. The shuffle draws random numbers for both.
            for (int i = static_cast<int>(cards.size()) - 1; i > 0; --i)
                std::swap(cards[i], cards[random_.Range(0, i + 1)]);
            if (card.kind == MyCardSpecialType::Clear_3 && cards.size() > 3) cards.resize(3);
            for (int c : cards) Remove(c);
            // The sweep may have uncovered a lock and a key.
            PairLocks();
        }
        // Any other kind turned from the stock stays where it is and joins no pile.
    }

    void PlayCard(int i) {
        if (vine_[i]) {
            // The first valid tap clears the vine and flings the discard top away.
            vine_[i] = 0;
            if (pile_.empty()) return;  // nothing to fling
            pile_.pop_back();
            // A new top is needed when the vine took the only discard. The pile can still end up
            // empty if the stock has run out or turns a special.
            if (pile_.empty()) TurnStock();
            return;
        }
        Remove(i);
        pile_.push_back(Piece{layout_.kind[i], rank_[i]});
        PairLocks();
    }

    /// Greedy choice among the playable face-up cards, judged only by what is face up.
    int ChooseCard() const {
        // Stays -1 when nothing can be played, which sends Run to the stock. Every score is above
        // 0, and the strict comparison below gives a tie to the lowest index.
        int best = -1;
        int bestScore = 0;
        for (int i = 0; i < layout_.count; ++i) {
            if (!Uncovered(i) || !CanPlay(i)) continue;
            const auto k = layout_.kind[i];
            int score;
            if (k == MyCardSpecialType::Wild) {
                score = 1000;
            } else if (k == MyCardSpecialType::Lock || k == MyCardSpecialType::Key) {
                score = 5;
            } else if (vine_[i]) {
                score = 15;
            } else {
                // Counts the cards for which this one is the last remaining cover.
                int freed = 0;
                for (int c : layout_.coveredBy[i])
                    if (present_[c] && covers_[c] == 1) ++freed;
                // Counts the face-up number cards that could be played right after this one.
                int follow = 0;
                for (int j = 0; j < layout_.count; ++j)
                    if (j != i && Uncovered(j) && IsNumberKind(layout_.kind[j]) &&
                        IsAdjacent(layout_.kind[j], rank_[j], false, k, rank_[i]))
                        ++follow;
                // Freeing two cards with one follow-up scores 100 + 20 + 4 = 124 and beats freeing
                // one with three follow-ups, 100 + 10 + 12 = 122. The base of 100 puts these plays
                // ahead of vines, locks and keys.
                score = 100 + 10 * freed + 4 * follow;
            }
            if (score > bestScore) {
                best = i;
                bestScore = score;
            }
        }
        return best;
    }

    const Layout& layout_;
    engine::RandomSource& random_;
    RankPool showPool_;
    RankPool stockPool_;
    std::vector<char> present_;
    std::vector<int> covers_;
    std::vector<char> vine_;
    std::vector<int> rank_;
    std::vector<Piece> stock_;  // back() is the top, turned next
    std::vector<Piece> pile_;   // back() is the discard top
    int left_ = 0;
    int bought_ = 0;
};

}  // namespace

DealResult PlayDeal(const LevelData& level, int levelNumber, engine::RandomSource& random) {
    const Layout layout(level);
    return Game(layout, levelNumber, random).Run();
}

PlayStats PlayDeals(const LevelData& level, int levelNumber, int deals, uint32_t seed,
                    bool stopAtFirstClear) {
    // Built once, because no game changes it.
    const Layout layout(level);
    engine::RandomSource random(seed);
    PlayStats stats;
    double stockLeft = 0;
    for (int d = 0; d < deals; ++d) {
        const DealResult r = Game(layout, levelNumber, random).Run();
        ++stats.deals;
        if (r.cleared) {
            ++stats.cleared;
            if (r.extraBought == 0) ++stats.clearedWithoutExtra;
            stockLeft += r.stockLeft;
            // The deal is already counted, so stats.deals is then the number of deals it took to
            // get the first clear.
            if (stopAtFirstClear) break;
        }
    }
    // Without a cleared deal there is nothing to average, and the division would be by zero.
    stats.averageStockLeft = stats.cleared ? stockLeft / stats.cleared : 0;
    return stats;
}

}  // namespace levels
