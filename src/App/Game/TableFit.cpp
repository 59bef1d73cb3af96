#include "src/App/Game/TableFit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "src/App/Game/CardItem.h"
#include "src/App/Game/Dealer.h"

namespace Game {
namespace {

struct Bounds {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any = false;
    void Add(float x, float y) {
        if (!any) {
            left = right = x;
            bottom = top = y;
            any = true;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    // An upright box of w × h centred on (x, y).
    void AddBox(float x, float y, float w, float h) {
        Add(x - w / 2, y - h / 2);
        Add(x + w / 2, y + h / 2);
    }
};

}  // namespace

TableFitter::Content TableFitter::ContentOf(const LevelData& level, engine::Vector3 origin,
                                            const PileLayout& row, int stockCards, int boosters) {
    const float w = CardItem::kWidth;
    const float h = CardItem::kHeight;
    Bounds b;
    for (const auto& card : level.showCards) {
        const engine::Vector3 p = card.Pos() + origin;
        const float radians = card.Rot_Z() * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f})
                b.Add(p.x + sx * w * c - sy * h * s, p.y + sx * w * s + sy * h * c);
    }
    Content content;
    content.tableCenterX = b.any ? (b.left + b.right) / 2.0f : origin.x;
    // The stock fans out to the left of its top card; the give-up button stands two units left of
    // the stock spot once the stock is empty.
    const int stock = std::max(stockCards, kBoughtStock);
    b.AddBox(row.bottomPos.x, row.bottomPos.y, w, h);
    b.AddBox(row.bottomPos.x - row.gapX * static_cast<float>(stock - 1), row.bottomPos.y, w, h);
    b.AddBox(row.EndButton().x, row.EndButton().y, 1.0f, 1.0f);
    b.AddBox(row.usedPos.x, row.usedPos.y, w, h);
    b.AddBox(row.withdrawPos.x, row.withdrawPos.y, 1.0f, 1.0f);
    for (int i = 0; i < boosters; ++i) {
        const engine::Vector3 p = row.propsPos + Dealer::BoosterOffset(i, boosters);
        b.AddBox(p.x, p.y, w, h);
    }
    content.bounds = engine::Rect::MinMax(b.left, b.bottom, b.right, b.top);
    return content;
}

TableFit TableFitter::Fit(const Content& content, float aspect) {
    if (!(aspect > 0.0f)) aspect = 9.0f / 16.0f;
    const engine::Rect& box = content.bounds;
    // Centred on the table where the row allows, else as little off it as the row needs.
    const float boxCenter = box.x + box.width / 2.0f;
    const float cx = std::clamp(content.tableCenterX, boxCenter - kCentreSlack, boxCenter + kCentreSlack);
    const float width = 2.0f * (std::max(cx - box.x, box.x + box.width - cx) + kSideMargin);
    const float usable = 1.0f - kTopShare - kBottomShare;
    // Half heights that fit the width, the height below the bar, and the largest card share.
    const float byWidth = width / aspect / 2.0f;
    const float byHeight = box.height / usable / 2.0f;
    const float byCard = CardItem::kWidth / kMaxCardShare / aspect / 2.0f;
    TableFit fit;
    fit.orthographicSize = std::max({byWidth, byHeight, byCard});
    const float viewHeight = 2.0f * fit.orthographicSize;
    // The row's lower edge a small margin above the screen's; room to spare (a level limited by
    // its width) goes half below the row, up to kLiftShare, so the table doesn't hang at the top.
    const float spare = (1.0f - kTopShare - kBottomShare) * viewHeight - box.height;
    const float lift = std::clamp(spare / 2.0f, 0.0f, kLiftShare * viewHeight);
    const float bottom = box.y - kBottomShare * viewHeight - lift;
    fit.center = {cx, bottom + fit.orthographicSize};
    return fit;
}

}  // namespace Game
