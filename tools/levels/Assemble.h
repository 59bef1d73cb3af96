#pragma once
// Turns placed cards into a level record: positions rounded to the file's units first, the deal
// order fixed (back to front, then top to bottom, then left to right) and the cover lists
// computed from the rounded outlines, so the file and its lists always agree.

#include <utility>
#include <vector>

#include "tools/levels/Geometry.h"
#include "tools/levels/LevelText.h"
#include "tools/levels/Shapes.h"

namespace levels {

struct TableCard {
    double x = 0;
    double y = 0;
    double z = 0;
    double tilt = 0;
    int rank = 0;  ///< 0: drawn at the deal
    MyCardSpecialType kind = MyCardSpecialType::Normal;
    int suit = 0;
};

struct Assembled {
    LevelData level;
    /// order[k] is the input index of output card k.
    std::vector<int> order;
    /// Overlapping cards at one depth, as output indices; such a layout must be refused.
    std::vector<std::pair<int, int>> sameDepth;
};

[[nodiscard]] Assembled Assemble(const std::vector<TableCard>& cards, const CardSize& size,
                                 std::vector<LevelCardTypeData> stock = {});

/// Cards of a shape with depths from its layers: the front layer at z = 0 and each layer
/// behind it `depthStep` further back (a smaller z lies in front).
[[nodiscard]] std::vector<TableCard> CardsOf(const Shape& shape, double depthStep);

/// Gives a table card of the level the kind (file kind and played kind both written).
void SetTableKind(LevelCardData& card, MyCardSpecialType kind);

[[nodiscard]] LevelCardTypeData StockEntry(MyCardSpecialType kind, int rank = 0, int suit = 0);

}  // namespace levels
