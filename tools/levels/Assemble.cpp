/*
 * Turns loose cards into a level record, and layered shapes into loose cards. A shape goes through
 * CardsOf, which gives it depths, and then through Assemble, which rounds, sorts and finds the
 * covers. Kinds are written by SetTableKind for table cards and by StockEntry for stock cards, and
 * both fill the file kind and the played kind together.
 */
#include "tools/levels/Assemble.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace levels {

namespace {
// Halves round away from zero, 2.5 to 3 and -2.5 to -3, so positions mirrored about zero stay
// mirrored.
int Round(double v) {
    return static_cast<int>(std::lround(v));
}
}  // namespace

Assembled Assemble(const std::vector<TableCard>& cards, const CardSize& size,
                   std::vector<LevelCardTypeData> stock) {
    struct Rounded {
        int x, y, z, rot;
    };
    std::vector<Rounded> rounded;
    rounded.reserve(cards.size());
    for (const auto& c : cards)
        rounded.push_back({Round(c.x * 1000), Round(c.y * 1000), Round(c.z * 1000), Round(c.tilt * 100)});

    Assembled out;
    out.order.resize(cards.size());
    std::iota(out.order.begin(), out.order.end(), 0);
    // The largest z comes first, so the back is dealt first. Comparing integers keeps the order
    // exact, and the stable sort leaves cards with equal positions in input order.
    std::stable_sort(out.order.begin(), out.order.end(), [&](int a, int b) {
        const Rounded& p = rounded[a];
        const Rounded& q = rounded[b];
        if (p.z != q.z) return p.z > q.z;
        if (p.y != q.y) return p.y > q.y;
        return p.x < q.x;
    });

    std::vector<CardPlace> places;
    for (int index : out.order) {
        const Rounded& r = rounded[index];
        const TableCard& c = cards[index];
        LevelCardData card;
        card.pos_x = r.x;
        card.pos_y = r.y;
        card.pos_z = r.z;
        card.rot_z = r.rot;
        card.cardTypeData.cardType = static_cast<CardNumType>(c.rank);
        card.cardTypeData.cardColor = static_cast<CardColor>(c.suit);
        SetTableKind(card, c.kind);
        out.level.showCards.push_back(std::move(card));
        // Divided back from the rounded integers, not taken from the input, so covers are computed
        // from what the record holds.
        places.push_back({r.x / 1000.0, r.y / 1000.0, r.z / 1000.0, r.rot / 100.0});
    }
    Covers covers = ComputeCovers(places, size);
    // places was filled in deal order, so the cover indices already are output indices.
    for (size_t i = 0; i < out.level.showCards.size(); ++i) {
        out.level.showCards[i].upCards = std::move(covers.up[i]);
        out.level.showCards[i].downCards = std::move(covers.down[i]);
    }
    out.sameDepth = std::move(covers.sameDepth);
    out.level.bottomCards = std::move(stock);
    return out;
}

std::vector<TableCard> CardsOf(const Shape& shape, double depthStep) {
    std::vector<int> layers;
    for (const auto& s : shape) layers.push_back(s.layer);
    std::sort(layers.begin(), layers.end());
    layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
    std::vector<TableCard> cards;
    cards.reserve(shape.size());
    for (const auto& s : shape) {
        // Dense layer numbers, so depths step evenly whatever layers the shape used.
        const auto rank = std::lower_bound(layers.begin(), layers.end(), s.layer) - layers.begin();
        // With layers 2, 5 and 9 and a step of 0.1 the ranks are 0, 1 and 2, giving z 0.2, 0.1 and
        // 0. The cast keeps the subtraction signed.
        const double z = depthStep * static_cast<double>(static_cast<long>(layers.size()) - 1 - rank);
        cards.push_back({s.x, s.y, z, s.tilt, 0, MyCardSpecialType::Normal, 0});
    }
    return cards;
}

void SetTableKind(LevelCardData& card, MyCardSpecialType kind) {
    card.cardTypeData.cardSpecialType = FileKindFor(kind);
    // Derived back from the file kind just written, so the two fields cannot disagree.
    card.cardTypeData.myCardSpecialType = TableKind(card.cardTypeData.cardSpecialType);
}

LevelCardTypeData StockEntry(MyCardSpecialType kind, int rank, int suit) {
    LevelCardTypeData entry;
    // Kinds without a number get rank 0 whatever the caller passed.
    entry.cardType = static_cast<CardNumType>(IsNumberKind(kind) ? rank : 0);
    entry.cardColor = static_cast<CardColor>(suit);
    entry.cardSpecialType = kind == MyCardSpecialType::Wild ? CardSpecialType::Wild : CardSpecialType::None;
    entry.myCardSpecialType = kind;
    return entry;
}

}  // namespace levels
