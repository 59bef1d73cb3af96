/*
 * Decides which special cards a generated level gets, then puts them on its table and into its
 * stock. PlanSpecials turns settings and level number into counts; PlaceSpecials spends those
 * counts on a finished layout, drawing from the caller's random stream. Placement relies on the
 * back-to-front card order, since the cover relation and the depth of each card are worked out
 * from it. SpecialNames goes the other way and reads the kinds back out of a level as short
 * labels.
 */
#include "tools/levels/Specials.h"

#include <algorithm>
#include <cmath>

#include "tools/levels/Assemble.h"
#include "tools/levels/Playthrough.h"

namespace levels {

namespace {

/// above[i][j]: card j lies (directly or through others) on card i.
std::vector<std::vector<char>> Above(const LevelData& level) {
    // Running from the last card down means above[u] is already complete when card i copies it.
    // With card 1 on card 0 and card 2 on card 1, row 1 becomes {2} first, then row 0 becomes {1,
    // 2}. Cover entries that point backwards or out of range are ignored.
    const int n = static_cast<int>(level.showCards.size());
    std::vector<std::vector<char>> above(n, std::vector<char>(n, 0));
    // Cards are dealt back to front, so every card on card i has a larger index.
    for (int i = n - 1; i >= 0; --i) {
        for (int u : level.showCards[i].upCards) {
            if (u <= i || u >= n) continue;
            above[i][u] = 1;
            for (int k = 0; k < n; ++k)
                if (above[u][k]) above[i][k] = 1;
        }
    }
    return above;
}

}  // namespace

SpecialPlan PlanSpecials(const Settings& s, int level) {
    Rng rng(StreamSeed(s.seed, static_cast<uint32_t>(level), kSpecialSalt));
    struct Entry {
        const SpecialPace* pace;
        int* target;
        bool forced = false;
        bool rolled = false;
        int count = 0;
    };
    // The order of the entries is also their priority: when more kinds qualify than the level may
    // have, the earlier ones win.
    SpecialPlan plan;
    int wilds = 0;
    std::vector<Entry> entries = {{&s.vine, &plan.vines},
                                  {&s.lockKey, &plan.lockPairs},
                                  {&s.wild, &wilds},
                                  {&s.clearThree, &plan.clearThree},
                                  {&s.tornado, &plan.tornado}};
    for (auto& e : entries) {
        const SpecialPace& p = *e.pace;
        // Every draw happens whatever the outcome, so one kind's settings never shift another's.
        const bool roll = rng.Chance(p.chance);
        const double pick = rng.Uniform(0, 1);
        // An intro of 0 or less switches the kind off. The test has to stay below the two draws.
        if (p.intro <= 0 || level < p.intro) continue;
        const int least = std::max(1, static_cast<int>(std::lround(p.count.from)));
        const int most = std::max(least, static_cast<int>(std::lround(p.count.to)));
        // With intro 10, counts from 1 to 3 and a showcase of 6, levels 10 and 11 get 1, levels 12
        // and 13 get 2, and levels 14 and 15 get 3.
        if (level < p.intro + p.showcase) {
            e.forced = true;
            // Introduced gently: the first showcase levels have the fewest.
            e.count = std::min(most, least + (level - p.intro) / 2);
        } else if (roll) {
            e.rolled = true;
            // Runs from 0 at the intro level to 1 at the last level; the lower bound of 1.0
            // prevents a division by zero when a kind starts on the last level.
            const double progress = std::clamp(
                (level - p.intro) / std::max(1.0, static_cast<double>(s.count - p.intro)), 0.0, 1.0);
            const int cap = std::clamp(static_cast<int>(std::lround(p.count.At(progress))), least, most);
            // Picks evenly from least to cap. The factor 0.999 keeps a pick of 1 inside the range:
            // for least 1 and cap 3, floor(1 * 3 * 0.999) is 2, giving 3 and not 4.
            e.count = least + static_cast<int>(std::floor(pick * (cap - least + 1) * 0.999));
        }
    }
    const int limit = s.kindsPerLevel + (level >= s.moreKindsFrom ? 1 : 0);
    int used = 0;
    // Showcased kinds take their places before the rolled ones, so a lucky roll cannot push out a
    // kind that is being introduced.
    for (bool forcedPass : {true, false}) {
        for (auto& e : entries) {
            if ((forcedPass ? e.forced : e.rolled) && used < limit) {
                *e.target = e.count;
                ++used;
            }
        }
    }
    if (wilds > 0) {
        // A table wild needs a wild on the discard top, so the stock carries one more than the table.
        plan.tableWilds = wilds / 2;
        // The total can exceed the planned number: 1 wild gives 0 on the table and 1 in the stock,
        // 2 give 1 and 2, 4 give 2 and 3.
        plan.stockWilds = std::max(wilds - plan.tableWilds, plan.tableWilds + 1);
    }
    return plan;
}

// Choices collect in `kind` and reach the level only once all have succeeded, so a false return
// leaves the level untouched, though `rng` has moved on.
bool PlaceSpecials(LevelData& level, const SpecialPlan& plan, int levelNumber, Rng& rng) {
    const int n = static_cast<int>(level.showCards.size());
    const auto above = Above(level);
    std::vector<int> height(n, 0);  // cards between this one and the face-up ones, plus one
    for (int i = n - 1; i >= 0; --i)
        for (int u : level.showCards[i].upCards)
            if (u > i && u < n) height[i] = std::max(height[i], height[u] + 1);
    std::vector<MyCardSpecialType> kind(n, MyCardSpecialType::Normal);
    // Only cards still Normal are offered, so no card receives two kinds.
    auto freeCards = [&] {
        std::vector<int> list;
        for (int i = 0; i < n; ++i)
            if (kind[i] == MyCardSpecialType::Normal) list.push_back(i);
        return list;
    };
    auto related = [&](int a, int b) { return above[a][b] || above[b][a]; };

    std::vector<int> lockKeys;
    for (int pair = 0; pair < plan.lockPairs; ++pair) {
        bool placed = false;
        for (int attempt = 0; attempt < 60 && !placed; ++attempt) {
            std::vector<int> list = freeCards();
            if (list.size() < 2) return false;
            int lock = list[rng.Int(0, static_cast<int>(list.size()) - 1)];
            // The mirror image of the lock makes a tidy partner when there is one.
            int key = -1;
            // Mirror partners must match exactly in position; a card at x = 0 has none, as it
            // would be its own image.
            const auto& lc = level.showCards[lock].pos_x;
            for (int j : list)
                if (j != lock && level.showCards[j].pos_x == -lc && lc != 0 &&
                    level.showCards[j].pos_y == level.showCards[lock].pos_y)
                    key = j;
            if (key < 0 || rng.Chance(0.3)) key = list[rng.Int(0, static_cast<int>(list.size()) - 1)];
            if (key == lock || related(lock, key)) continue;
            // A lock or key under another one could wait for it forever.
            bool clash = false;
            // Checking each pair by itself is not enough: if lock A covers key B while lock B
            // covers key A, neither key can be uncovered first.
            for (int x : lockKeys) clash = clash || related(x, lock) || related(x, key);
            // Two face-up cards are refused for the first 40 attempts only, so a flat layout can
            // still take a pair in the last 20.
            if (clash) continue;
            // Something to uncover first, or the pair would vanish at the deal.
            if (height[lock] == 0 && height[key] == 0 && attempt < 40) continue;
            // Swapping after the checks is harmless because they treat both cards alike.
            if (rng.Chance(0.5)) std::swap(key, lock);
            kind[lock] = MyCardSpecialType::Lock;
            kind[key] = MyCardSpecialType::Key;
            lockKeys.push_back(lock);
            lockKeys.push_back(key);
            placed = true;
        }
        if (!placed) return false;
    }
    // Height 0 or 1 means face-up or covered by face-up cards only.
    for (int w = 0; w < plan.tableWilds; ++w) {
        std::vector<int> list;
        for (int i : freeCards())
            if (height[i] <= 1) list.push_back(i);
        if (list.empty()) return false;
        kind[list[rng.Int(0, static_cast<int>(list.size()) - 1)]] = MyCardSpecialType::Wild;
    }
    // Vines come last because they accept any plain card, while pairs and wilds have position
    // rules to meet.
    for (int v = 0; v < plan.vines; ++v) {
        std::vector<int> list = freeCards();
        if (list.empty()) return false;
        kind[list[rng.Int(0, static_cast<int>(list.size()) - 1)]] = MyCardSpecialType::Vine;
    }
    for (int i = 0; i < n; ++i) SetTableKind(level.showCards[i], kind[i]);

    // Without stock specials the list stays empty and the level uses the computed stock.
    level.bottomCards.clear();
    if (plan.NeedsPresetStock()) {
        std::vector<LevelCardTypeData> stock(ComputedStockSize(n, levelNumber),
                                             StockEntry(MyCardSpecialType::Normal));
        auto insert = [&](MyCardSpecialType k, double from, double to) {
            // The range follows the growing stock: with 20 cards, 0.3 to 0.9 gives positions 6 to
            // 18. The position is at least 1, so the first entry stays plain unless the stock
            // started empty.
            const int size = static_cast<int>(stock.size());
            const int lo = std::max(1, static_cast<int>(std::floor(size * from)));
            const int hi = std::max(lo, static_cast<int>(std::floor(size * to)));
            stock.insert(stock.begin() + std::min(size, rng.Int(lo, hi)), StockEntry(k));
        };
        for (int i = 0; i < plan.stockWilds; ++i) insert(MyCardSpecialType::Wild, 0.3, 0.9);
        for (int i = 0; i < plan.clearThree; ++i) insert(MyCardSpecialType::Clear_3, 0.25, 0.85);
        for (int i = 0; i < plan.tornado; ++i) insert(MyCardSpecialType::Tornado, 0.3, 0.85);
        level.bottomCards = std::move(stock);
    }
    return true;
}

std::vector<std::string> SpecialNames(const LevelData& level) {
    int counts[7] = {};
    int stockCounts[7] = {};
    for (const auto& c : level.showCards) {
        const int k = static_cast<int>(TableKind(c.cardTypeData.cardSpecialType));
        if (k >= 0 && k < 7) ++counts[k];
    }
    for (const auto& e : level.bottomCards)
        if (Stored(e.myCardSpecialType) >= 0 && Stored(e.myCardSpecialType) < 7)
            ++stockCounts[Stored(e.myCardSpecialType)];
    // The kind comes before the first space in each label; the build report cuts there to count
    // levels per kind, so a kind name must not contain a space.
    std::vector<std::string> names;
    auto K = [](MyCardSpecialType k) { return static_cast<int>(k); };
    if (counts[K(MyCardSpecialType::Vine)])
        names.push_back("vine x" + std::to_string(counts[K(MyCardSpecialType::Vine)]));
    if (counts[K(MyCardSpecialType::Lock)] || counts[K(MyCardSpecialType::Key)])
        names.push_back("lock+key x" + std::to_string(counts[K(MyCardSpecialType::Lock)]));
    if (counts[K(MyCardSpecialType::Wild)] || stockCounts[K(MyCardSpecialType::Wild)])
        names.push_back("wild x" + std::to_string(counts[K(MyCardSpecialType::Wild)]) + "+" +
                        std::to_string(stockCounts[K(MyCardSpecialType::Wild)]));
    if (stockCounts[K(MyCardSpecialType::Clear_3)])
        names.push_back("clear3 x" + std::to_string(stockCounts[K(MyCardSpecialType::Clear_3)]));
    if (stockCounts[K(MyCardSpecialType::Tornado)])
        names.push_back("tornado x" + std::to_string(stockCounts[K(MyCardSpecialType::Tornado)]));
    return names;
}

}  // namespace levels
