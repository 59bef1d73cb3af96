/*
 * Plays a level by simulation and reports how the deals end. A Layout is built once per level, and
 * each deal copies its cover state into a new TableGame, which draws ranks and stock and then
 * loops between playing a chosen card and turning the stock. Every draw comes from one random
 * source, so the order of the draws is part of the result: moving, adding or dropping one changes
 * what a given seed plays.
 */
#include "tools/levels/Playthrough.h"

#include <algorithm>
#include <numeric>

namespace levels {

namespace {

constexpr int kExtraCardsPerPurchase = 5;
// With five cards each, a deal gets at most ten extra cards before it counts as lost.
constexpr int kPurchases = 2;

using Piece = ::Game::PileCard;

MyCardSpecialType StockKind(int value) {
    if (value >= 0 && value <= static_cast<int>(MyCardSpecialType::Key))
        return static_cast<MyCardSpecialType>(value);
    // Not a kind the rules know: turned from the stock it joins no pile, like a vine.
    return MyCardSpecialType::Vine;
}

/// The parts of a level that stay the same from deal to deal.
struct Layout {
    // The vectors below are indexed by table card and all have this length.
    int count = 0;
    std::vector<MyCardSpecialType> kind;
    // 0 means the rank is drawn anew for each deal.
    std::vector<int> storedRank;
    ::Game::TableCover cover;  // every card on the table
    std::vector<LevelCardTypeData> preset;

    explicit Layout(const LevelData& level) {
        count = static_cast<int>(level.showCards.size());
        kind.resize(count);
        storedRank.resize(count);
        std::vector<std::vector<int>> upCards(count);
        for (int i = 0; i < count; ++i) {
            const auto& card = level.showCards[i];
            // A table card's kind comes from cardSpecialType, while stock entries are read by
            // myCardSpecialType.
            kind[i] = TableKind(card.cardTypeData.cardSpecialType);
            storedRank[i] = Stored(card.cardTypeData.cardType);
            upCards[i] = card.upCards;
        }
        cover = ::Game::TableCover(upCards);
        preset = level.bottomCards;
    }
};

// The pool lasts as long as the game, so successive draws work on the same one. Table and stock
// each have their own pool but share the random source.
class RankPool {
public:
    explicit RankPool(engine::RandomSource& random) : random_(random) {}
    int Draw() { return ::Game::DrawRank(pool_, random_); }

private:
    engine::RandomSource& random_;
    std::vector<int> pool_;
};

class TableGame {
public:
    // Keeps references to layout and random, so both must outlive the game. Table ranks are drawn
    // first, in card order, then the stock.
    TableGame(const Layout& layout, int levelNumber, engine::RandomSource& random)
        : layout_(layout), random_(random), showPool_(random), stockPool_(random) {
        const int n = layout.count;
        cover_ = layout.cover;
        vine_.assign(n, 0);
        rank_.assign(n, 0);
        left_ = n;
        for (int i = 0; i < n; ++i) {
            rank_[i] = layout.storedRank[i] == 0 ? showPool_.Draw() : layout.storedRank[i];
            vine_[i] = layout.kind[i] == MyCardSpecialType::Vine;
        }
        if (!layout.preset.empty()) {
            for (const auto& entry : layout.preset) {
                Piece p{StockKind(Stored(entry.myCardSpecialType)), Stored(entry.cardType)};
                // A preset card without a rank gets 1 to 13, since the upper end of Range is
                // excluded, and does not touch stockPool_. Kinds without a rank stay at 0.
                if (p.rank == 0 && IsNumberKind(p.kind)) p.rank = random_.Range(1, 14);
                // Inserting at the front puts the first entry on top: a preset of A, B, C is
                // stored as C, B, A, and back() turns A first.
                stock_.insert(stock_.begin(), p);
            }
        } else {
            const int size = ComputedStockSize(n, levelNumber);
            for (int i = 0; i < size; ++i)
                stock_.insert(stock_.begin(), Piece{MyCardSpecialType::Normal, stockPool_.Draw()});
        }
    }

    // The opening turn supplies the first discard and is not counted as a move. After that each
    // pass counts as one, including the last pass of a lost deal, which finds nothing to play,
    // turn or buy.
    DealResult Run() {
        DealResult result;
        TurnStock();
        // Every step removes a card, clears a vine or uses up a stock card, so this ends.
        while (left_ > 0) {
            ++result.moves;
            const int choice = ChooseCard();
            if (choice >= 0) {
                PlayCard(choice);
                continue;
            }
            if (stock_.empty()) {
                // A purchase happens only with nothing to play and an empty stock. Its first card
                // is turned in the same pass, leaving four.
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
    bool Uncovered(int i) const { return cover_.IsOnTable(i) && cover_.IsUncovered(i); }

    // The null pointer stands for an empty discard pile.
    bool CanPlay(int i) const {
        return ::Game::MayGoOnDiscard({layout_.kind[i], rank_[i]}, pile_.empty() ? nullptr : &pile_.back());
    }

    // The guard keeps left_ equal to the number of cards on the table if a card is removed twice.
    void Remove(int i) {
        if (!cover_.IsOnTable(i)) return;
        cover_.Remove(i);
        --left_;
    }

    /// Locks and keys face up together leave the table in pairs, first match in table order.
    void PairLocks() {
        // Taking a pair away can uncover a lock or key at an index the loop has already passed, so
        // passes repeat until one finds no pair.
        bool changed = true;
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

    // Lists the cards face up at this moment. Cards uncovered later by the sweep itself are not in
    // it and stay on the table.
    std::vector<int> Sweepable() const {
        std::vector<int> cards;
        for (int i = 0; i < layout_.count; ++i)
            if (Uncovered(i) && layout_.kind[i] != MyCardSpecialType::Lock &&
                layout_.kind[i] != MyCardSpecialType::Key)
                cards.push_back(i);
        return cards;
    }

    // Normal and wild cards become the discard top; a sweeping card leaves the pile as it was, so
    // the pile can still be empty afterwards.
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
            // The shuffle makes the three cards kept for Clear_3 a random choice. It runs for
            // Tornado too, so five cards use up four draws in either case.
            for (int i = static_cast<int>(cards.size()) - 1; i > 0; --i)
                std::swap(cards[i], cards[random_.Range(0, i + 1)]);
            if (card.kind == MyCardSpecialType::Clear_3 && cards.size() > 3) cards.resize(3);
            for (int c : cards) Remove(c);
            // The sweep may have uncovered locks and keys that can now meet.
            PairLocks();
        }
        // Any other kind turned from the stock stays where it is and joins no pile.
    }

    // A card under a vine takes two plays: the first clears the vine and leaves the card in place,
    // the second removes it.
    void PlayCard(int i) {
        if (vine_[i]) {
            // The first valid tap clears the vine and flings the discard top away.
            vine_[i] = 0;
            if (pile_.empty()) return;  // nothing to fling
            pile_.pop_back();
            // Refills the pile so that the next choice normally has a discard top to match.
            if (pile_.empty()) TurnStock();
            return;
        }
        Remove(i);
        pile_.push_back(Piece{layout_.kind[i], rank_[i]});
        PairLocks();
    }

    /// Greedy choice among the playable face-up cards, judged only by what is face up.
    int ChooseCard() const {
        // Scores start at 5, so -1 comes back only when nothing can be played. The strict
        // comparison below gives ties to the lowest index.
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
                // Ranks below any number card because clearing a vine costs the discard top and
                // removes nothing from the table.
                score = 15;
            } else {
                int freed = 0;
                for (int c : cover_.CoveredBy(i))
                    if (cover_.IsOnTable(c) && cover_.CoverCount(c) == 1) ++freed;
                int follow = 0;
                const Piece played{k, rank_[i]};
                for (int j = 0; j < layout_.count; ++j)
                    if (j != i && Uncovered(j) && IsNumberKind(layout_.kind[j]) &&
                        ::Game::MayGoOnDiscard({layout_.kind[j], rank_[j]}, &played))
                        ++follow;
                // A card that frees two others and can be followed by one face-up card scores 100
                // + 20 + 4 = 124.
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
    ::Game::TableCover cover_;
    // 1 while the vine is still on the card; the kind in the shared layout stays Vine after it is
    // cleared.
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
    return TableGame(layout, levelNumber, random).Run();
}

// One source runs through all deals, so each deal starts where the draws of the one before ended.
// stats.deals counts the deals played, which stopAtFirstClear can make fewer than asked for.
PlayStats PlayDeals(const LevelData& level, int levelNumber, int deals, uint32_t seed,
                    bool stopAtFirstClear) {
    const Layout layout(level);
    engine::RandomSource random(seed);
    PlayStats stats;
    double stockLeft = 0;
    for (int d = 0; d < deals; ++d) {
        const DealResult r = TableGame(layout, levelNumber, random).Run();
        ++stats.deals;
        if (r.cleared) {
            ++stats.cleared;
            if (r.extraBought == 0) ++stats.clearedWithoutExtra;
            stockLeft += r.stockLeft;
            if (stopAtFirstClear) break;
        }
    }
    // Averaged over cleared deals only: two clears with 3 and 4 cards left give 3.5. With no clear
    // it is 0, which avoids dividing by zero.
    stats.averageStockLeft = stats.cleared ? stockLeft / stats.cleared : 0;
    return stats;
}

}  // namespace levels
