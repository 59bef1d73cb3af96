/*
 * Judges whether a level record is consistent and can be cleared, and words each finding as an
 * error or a warning. CheckLevelText parses the text and hands the record to CheckLevel, which
 * goes from single fields to cover lists, stock, drawn geometry, a removal simulation and finally
 * played deals. The later steps rely on the earlier ones: the simulation is skipped when the
 * covers form a circle, and deals are played when no error has been found. FindCoverCycle and
 * StuckCards work on the record alone.
 */
#include "tools/levels/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tools/levels/Playthrough.h"

namespace levels {

namespace {

// Without a given name the card goes by its index, such as "card 4". The kind is added for cards
// that are not plain, and the bounds tests allow an index that is on neither list.
std::string CardName(const LevelData& level, int i, const CheckOptions& options) {
    std::string name = i >= 0 && i < static_cast<int>(options.cardNames.size()) ? options.cardNames[i]
                                                                                : "card " + std::to_string(i);
    if (i >= 0 && i < static_cast<int>(level.showCards.size())) {
        const auto kind = TableKind(level.showCards[i].cardTypeData.cardSpecialType);
        if (kind != MyCardSpecialType::Normal) name += " (" + std::string(KindName(kind)) + ")";
    }
    return name;
}

std::string JoinIndices(const std::vector<int>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + std::to_string(list[i]);
    return out + "]";
}

// Cover lists may hold any number, so an entry has to pass this before it is used as an index.
bool ValidIndex(const LevelData& level, int i) {
    return i >= 0 && i < static_cast<int>(level.showCards.size());
}

bool HasSelfCover(const LevelData& level) {
    for (size_t i = 0; i < level.showCards.size(); ++i)
        for (int u : level.showCards[i].upCards)
            if (u == static_cast<int>(i)) return true;
    return false;
}

}  // namespace

bool HasErrors(const std::vector<Problem>& problems) {
    return std::any_of(problems.begin(), problems.end(), [](const Problem& p) { return p.error; });
}

// A depth-first walk up the upCards lists with its own stack, so long chains do not deepen the
// call stack. It returns the first circle it meets, or an empty list. If 0 lies under 1, 1 under 2
// and 2 under 0, the walk from 0 returns 0, 1, 2.
std::vector<int> FindCoverCycle(const LevelData& level) {
    const int n = static_cast<int>(level.showCards.size());
    // 0 unvisited, 1 on the current path, 2 done. Self-covers are reported on their own.
    std::vector<char> state(n, 0);
    std::vector<int> path;
    for (int start = 0; start < n; ++start) {
        if (state[start]) continue;
        // Each entry holds a card and the position of the next upCards entry to look at; path
        // holds the same cards without the positions.
        std::vector<std::pair<int, size_t>> stack{{start, 0}};
        state[start] = 1;
        path.assign(1, start);
        while (!stack.empty()) {
            const int card = stack.back().first;
            const auto& up = level.showCards[card].upCards;
            if (stack.back().second < up.size()) {
                // The position advances before the walk descends, so on return the card goes on
                // with its next entry instead of repeating this one.
                const int above = up[stack.back().second++];
                // A finished card can be skipped: everything above it has been explored without
                // finding a circle.
                if (!ValidIndex(level, above) || above == card || state[above] == 2) continue;
                if (state[above] == 1) {
                    // State 1 means the card is on path, so the search succeeds, and the circle
                    // runs from there to the end. Cards that merely led to the circle are cut off.
                    auto from = std::find(path.begin(), path.end(), above);
                    return std::vector<int>(from, path.end());
                }
                state[above] = 1;
                stack.emplace_back(above, 0);
                path.push_back(above);
                continue;
            }
            // Marked done once all its entries are used up; state, stack and path have to change
            // together.
            state[card] = 2;
            stack.pop_back();
            path.pop_back();
        }
    }
    return {};
}

// Takes cards off a simulated table, ignoring ranks, until nothing more can go, and returns the
// indices still there in ascending order. Say plain card 0 lies on lock 1 and key 2 is open: 0
// leaves, then 1 and 2 leave as a pair, and the result is empty. Without the key, 1 is returned.
std::vector<int> StuckCards(const LevelData& level) {
    const int n = static_cast<int>(level.showCards.size());
    std::vector<MyCardSpecialType> kind(n);
    std::vector<std::vector<int>> upCards(n);
    for (int i = 0; i < n; ++i) {
        kind[i] = TableKind(level.showCards[i].cardTypeData.cardSpecialType);
        upCards[i] = level.showCards[i].upCards;
    }
    // Stock entries are judged by the played kind, table cards above by the file kind.
    const bool stockWild = std::any_of(
        level.bottomCards.begin(), level.bottomCards.end(),
        [](const LevelCardTypeData& e) { return e.myCardSpecialType == MyCardSpecialType::Wild; });
    Game::TableCover cover(upCards);
    auto uncovered = [&](int i) { return cover.IsOnTable(i) && cover.IsUncovered(i); };
    auto remove = [&](int i) { cover.Remove(i); };
    // A lock and a key leave together, once both are uncovered. The scan repeats after a change
    // because a removed pair may uncover a lock or key at an index already passed.
    auto pair = [&] {
        bool changed = true;
        while (changed) {
            changed = false;
            for (int i = 0; i < n; ++i) {
                if (!uncovered(i) ||
                    (kind[i] != MyCardSpecialType::Lock && kind[i] != MyCardSpecialType::Key))
                    continue;
                const auto partner =
                    kind[i] == MyCardSpecialType::Lock ? MyCardSpecialType::Key : MyCardSpecialType::Lock;
                for (int j = 0; j < n; ++j) {
                    if (j != i && uncovered(j) && kind[j] == partner) {
                        remove(i);
                        remove(j);
                        changed = true;
                        // Card i is gone now, so the search has to stop before it takes a second
                        // partner.
                        break;
                    }
                }
            }
        }
    };
    // Any number card can be played sooner or later; a table wild needs a wild on the discard top.
    bool progress = true;
    // Each further round needs a card removed in the one before, so the loop ends after at most
    // one round per card plus a last idle one.
    while (progress) {
        progress = false;
        pair();
        for (int i = 0; i < n; ++i) {
            if (!uncovered(i)) continue;
            if (IsNumberKind(kind[i]) || (kind[i] == MyCardSpecialType::Wild && stockWild)) {
                remove(i);
                // Pairs are tried again at once, since this removal may have uncovered a lock or a
                // key.
                pair();
                progress = true;
            }
        }
    }
    std::vector<int> stuck;
    for (int i = 0; i < n; ++i)
        if (cover.IsOnTable(i)) stuck.push_back(i);
    return stuck;
}

// Gathers all findings instead of stopping at the first, in the order of the steps below. An empty
// result means nothing was found; a result with warnings alone still counts as free of errors for
// HasErrors.
std::vector<Problem> CheckLevel(const LevelData& level, const CheckOptions& options) {
    std::vector<Problem> problems;
    auto error = [&](std::string text) { problems.push_back({true, std::move(text)}); };
    auto warning = [&](std::string text) { problems.push_back({false, std::move(text)}); };
    const int n = static_cast<int>(level.showCards.size());
    if (n == 0) error("the level has no table cards");
    if (n > Game::kMaxTableCards)
        error("the level has " + std::to_string(n) + " table cards, more than a table can show (" +
              std::to_string(Game::kMaxTableCards) + ")");

    for (int i = 0; i < n; ++i) {
        const auto& card = level.showCards[i];
        const auto& t = card.cardTypeData;
        const std::string name = CardName(level, i, options);
        if (Stored(t.cardType) < 0 || Stored(t.cardType) > 13)
            error(name + ": rank " + std::to_string(Stored(t.cardType)) + " is not 0 to 13");
        if (Stored(t.cardColor) < 0 || Stored(t.cardColor) > 3)
            error(name + ": suit " + std::to_string(Stored(t.cardColor)) + " is not 0 to 3");
        // A value outside this list gives a warning, so the level can still pass.
        switch (Stored(t.cardSpecialType)) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 5:
            case 6:
            case 7:
            case 8:
            case 14:
                break;
            default:
                warning(name + ": special kind " + std::to_string(Stored(t.cardSpecialType)) +
                        " has no name; it plays as a plain card");
        }
        // The tests run in order, so an entry gets one finding at most: an unknown index named
        // twice is reported as an error twice, never as a duplicate.
        std::vector<int> seen;
        for (int u : card.upCards) {
            if (u == i) {
                error(name + " covers itself");
            } else if (!ValidIndex(level, u)) {
                error(name + ": upCards names card " + std::to_string(u) + ", which is not on the table");
            } else if (std::find(seen.begin(), seen.end(), u) != seen.end()) {
                warning(name + ": upCards names card " + std::to_string(u) + " twice");
            }
            seen.push_back(u);
        }
    }

    bool cycle = false;
    if (std::vector<int> circle = FindCoverCycle(level); !circle.empty()) {
        cycle = true;
        std::ostringstream text;
        text << "cards";
        // For the circle 0, 1, 2 the text reads "cards 0, 1, 2 cover each other in a circle (0 ->
        // 1 -> 2 -> 0)"; the first card is repeated to close it.
        for (size_t k = 0; k < circle.size(); ++k) text << (k ? ", " : " ") << circle[k];
        text << " cover each other in a circle (";
        for (int c : circle) text << c << " -> ";
        text << circle.front() << ")";
        error(text.str());
    }

    // downCards is optional, but when present it should mirror the upCards of the others.
    for (int i = 0; i < n; ++i) {
        // Cards listed here are exempt, so a file that left the list out gets no warning for it.
        if (std::find(options.withoutDownCards.begin(), options.withoutDownCards.end(), i) !=
            options.withoutDownCards.end())
            continue;
        const auto& down = level.showCards[i].downCards;
        std::vector<int> expected;
        // j rises, so expected is already ascending and unique, and just the file's list needs
        // sorting. If 0 and 1 both name card 2 in upCards, card 2 expects [0, 1], and a downCards
        // of [1, 0, 0] matches. A card covering itself is left out, as it has its own error.
        for (int j = 0; j < n; ++j) {
            const auto& up = level.showCards[j].upCards;
            if (j != i && std::find(up.begin(), up.end(), i) != up.end()) expected.push_back(j);
        }
        std::vector<int> actual = down;
        std::sort(actual.begin(), actual.end());
        actual.erase(std::unique(actual.begin(), actual.end()), actual.end());
        if (actual != expected)
            warning(CardName(level, i, options) + ": downCards " + JoinIndices(down) +
                    " does not match the cards it lies under " + JoinIndices(expected));
    }

    for (size_t s = 0; s < level.bottomCards.size(); ++s) {
        const auto& entry = level.bottomCards[s];
        const std::string name = "stock entry " + std::to_string(s);
        if (Stored(entry.cardType) < 0 || Stored(entry.cardType) > 13)
            error(name + ": rank " + std::to_string(Stored(entry.cardType)) + " is not 0 to 13");
        // Compared as a plain integer because a file may hold a value outside the enum. The three
        // table-only kinds are caught first, so the range test below is left with unknown numbers.
        const int k = Stored(entry.myCardSpecialType);
        if (k == static_cast<int>(MyCardSpecialType::Vine) ||
            k == static_cast<int>(MyCardSpecialType::Lock) || k == static_cast<int>(MyCardSpecialType::Key)) {
            error(name + " is a " + std::string(KindName(static_cast<MyCardSpecialType>(k))) +
                  ": vines, locks and keys cannot stand in the stock");
        } else if (k < 0 || k > static_cast<int>(MyCardSpecialType::Key)) {
            error(name + ": kind " + std::to_string(k) + " is not a kind the game plays");
        }
    }

    // Geometry is checked when the caller gives a card size. places keeps the card order, so
    // indices in covers are card indices.
    if (options.cardSize) {
        std::vector<CardPlace> places;
        for (const auto& card : level.showCards)
            places.push_back(
                {card.pos_x / 1000.0, card.pos_y / 1000.0, card.pos_z / 1000.0, card.rot_z / 100.0});
        const Covers covers = ComputeCovers(places, *options.cardSize);
        for (int i = 0; i < n; ++i) {
            // Sorted and freed of duplicates to compare with the ascending computed list; order
            // and repeats in the file do not count as a mismatch.
            std::vector<int> listed = level.showCards[i].upCards;
            std::sort(listed.begin(), listed.end());
            listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
            if (listed != covers.up[i])
                warning(CardName(level, i, options) + ": the cards drawn over it are " +
                        JoinIndices(covers.up[i]) + " but its upCards are " + JoinIndices(listed));
        }
        for (auto [a, b] : covers.sameDepth)
            warning("cards " + std::to_string(a) + " and " + std::to_string(b) +
                    " overlap at the same depth");
        // The rules read only the lists: two cards drawn over one another that neither list
        // names would both play face up, the lower one through the upper.
        auto lists = [&](int card, int other) {
            const auto& up = level.showCards[card].upCards;
            return std::find(up.begin(), up.end(), other) != up.end();
        };
        // One direction is enough to relate two cards, even if it contradicts the depths; that
        // case stays with the warning above. The lower index is named first.
        auto unrelated = [&](int x, int y) {
            if (!lists(x, y) && !lists(y, x))
                error(CardName(level, std::min(x, y), options) + " and " +
                      CardName(level, std::max(x, y), options) + " overlap, but neither covers the other");
        };
        // Going through up alone meets each overlapping pair once, at its back card; adding down
        // would report it twice.
        for (int i = 0; i < n; ++i)
            for (int above : covers.up[i]) unrelated(i, above);
        for (auto [x, y] : covers.sameDepth) unrelated(x, y);
        if (options.table) {
            for (int i = 0; i < n; ++i) {
                const Box box = BoundsOf({places[i]}, *options.cardSize);
                const Box& t = *options.table;
                // Allows for rounding: with a right edge at 5, a card reaching 5.0005 passes and
                // one reaching 5.002 is warned about.
                constexpr double kSlack = 0.001;
                if (box.left < t.left - kSlack || box.right > t.right + kSlack ||
                    box.bottom < t.bottom - kSlack || box.top > t.top + kSlack)
                    warning(CardName(level, i, options) + " reaches outside the table area");
            }
        }
    }

    // Cards in a circle or under themselves are never uncovered, so the simulation would report
    // them again, along with everything beneath them.
    if (!cycle && !HasSelfCover(level)) {
        for (int i : StuckCards(level)) {
            const auto kind = TableKind(level.showCards[i].cardTypeData.cardSpecialType);
            std::string why;
            if (kind == MyCardSpecialType::Wild)
                why = ": a wild on the table needs a wild in the stock";
            else if (kind == MyCardSpecialType::Lock || kind == MyCardSpecialType::Key)
                why = ": it never meets a partner face up";
            else
                why = ": it stays under cards that can never leave";
            error(CardName(level, i, options) + " can never leave the table" + why);
        }
    }

    // Playing comes last and needs a level without errors; 0 deals turns it off. A single cleared
    // deal is enough to pass, however many were lost.
    if (options.deals > 0 && !HasErrors(problems)) {
        const PlayStats stats = PlayDeals(level, options.levelNumber, options.deals, options.seed, true);
        if (stats.cleared == 0)
            error("none of " + std::to_string(options.deals) + " played deals cleared the table");
    }
    return problems;
}

std::vector<Problem> CheckLevelText(std::string_view json, const CheckOptions& options) {
    LevelReadResult read = ReadLevelJson(json);
    std::vector<Problem> problems;
    // Reader errors come first and are kept even when a level could still be read, so such a level
    // is checked further but does not pass.
    for (auto& e : read.errors) problems.push_back({true, std::move(e)});
    if (!read.level) return problems;
    // The options are copied because the list of cards without downCards comes from this text and
    // replaces whatever the caller had set.
    CheckOptions withFile = options;
    withFile.withoutDownCards = read.withoutDownCards;
    std::vector<Problem> more = CheckLevel(*read.level, withFile);
    problems.insert(problems.end(), std::make_move_iterator(more.begin()),
                    std::make_move_iterator(more.end()));
    return problems;
}

}  // namespace levels
