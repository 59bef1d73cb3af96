/*
 * Draws one upgrade line from its stored level and raises it for coins or for an ad. Both ways
 * pass CanRaise first, store the new level, and end in Raised. A level is the number of raises
 * done, so at level c the row c - 1 holds the present effect and row c the next effect and its
 * price. Decisions read the level from IslandPrefs again, while curLevel and needCoin only hold
 * what the last Refresh found.
 */
#include "src/Island/Panels/Windows/UITechTreeItem.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "engine/util/NumberText.h"
#include "src/Common/BigIntegerFormatter.h"
#include "src/Common/TextFormat.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/IAppFace.h"

namespace Island {
namespace {

// A missing child is logged and gives an empty handle, so the line works without it as long as
// each use tests the handle first.
template <class T>
engine::Handle<T> ChildOf(engine::GameObject* view, const char* path) {
    engine::Transform* t = view ? view->transform()->Find(path) : nullptr;
    auto* found = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!found) engine::Log::Error("UITechTreeItem: no ", path, " under ", view ? view->name() : "<none>");
    return engine::Handle<T>(found);
}

std::string Format(const std::string& format, std::string arg) {
    const std::array<std::string, 1> args{std::move(arg)};
    return Common::FormatComposite(format, args);
}

}  // namespace

std::string UITechTreeItem::DisplayValue(int type, double value) {
    if (type == 6) return engine::FormatDouble(value);
    if (type == 8) return engine::FormatDouble(value * 10);
    return engine::FormatDouble(value * 100);
}

// The level doubles as the index of the next row, so it must stay below the row count: with 5 rows
// level 4 can still rise and level 5 can't.
bool UITechTreeItem::HasNextLevel(int level, int rowCount) {
    return level < kMaxLevel && level < rowCount;
}

// The player's level is not looked at here; a caller that must respect the lock asks CanRaise
// first, as CoinClick does.
std::optional<int> UITechTreeItem::PayRaise(int type, int64_t price) {
    IslandPrefs& prefs = IslandPrefs::Instance();
    const int level = prefs.UITechTreeItemLevel(type);
    const int rows = static_cast<int>(TBL_TechTree::Instance().GetDatas(type).size());
    if (!HasNextLevel(level, rows)) return std::nullopt;
    // Holding exactly the price is enough: 100 coins pay for a price of 100 and leave 0.
    if (prefs.Coin() < engine::BigInt(price)) return std::nullopt;
    // The price and the level are one purchase: both are stored or neither is.
    engine::PrefBatch batch;
    prefs.SetCoin(prefs.Coin() - engine::BigInt(price));
    prefs.UITechTreeItemLevel(type, true, level + 1);
    // A failed commit is only logged: the new level is still returned, so the caller goes on as
    // after any other raise.
    if (!batch.Commit()) engine::Log::Error("UITechTreeItem: the raise of line ", type, " is not stored yet");
    return level + 1;
}

// The click handlers hold this item's address, so it must not move or go away while the buttons
// can still call it. A line without rows gets type 0, which CanRaise turns down and for which
// Refresh asks no stored level.
void UITechTreeItem::Init(engine::GameObject* viewObject, TBL_TechTree::RowList rows) {
    view = engine::Handle<engine::GameObject>(viewObject);
    datas = std::move(rows);
    type = datas.empty() ? 0 : datas.front()->type;
    adBt = ChildOf<Common::UIButton>(viewObject, "AdUpBt");
    upBt = ChildOf<Common::UIButton>(viewObject, "CoinUpBt");
    lvText = ChildOf<Common::UIText>(viewObject, "UpLevel/UIText");
    contentText = ChildOf<Common::UIText>(viewObject, "ContentText");
    nextValueText = ChildOf<Common::UIText>(viewObject, "NextValueText");
    coinText = ChildOf<Common::UIText>(viewObject, "CoinUpBt/UIText");
    lockText = ChildOf<Common::UIText>(viewObject, "LockObj/UIText");
    engine::Transform* lock = viewObject ? viewObject->transform()->Find("LockObj") : nullptr;
    lockObj = engine::Handle<engine::GameObject>(lock ? lock->gameObject() : nullptr);
    if (upBt) upBt->OnClick([this] { CoinClick(); });
    if (adBt) adBt->OnClick([this] { AdClick(); });
}

void UITechTreeItem::Refresh() {
    const int n = static_cast<int>(datas.size());
    const int playerLevel = IslandPrefs::Instance().PlayerLevel();
    const int c = type > 0 ? IslandPrefs::Instance().UITechTreeItemLevel(type) : 0;
    curLevel = c;
    // No buttons past the last row either: there is no price to show for a level that isn't.
    const bool next = HasNextLevel(c, n);
    if (upBt) upBt->gameObject()->SetActive(next);
    if (adBt) adBt->gameObject()->SetActive(next);
    if (lvText) lvText->SetText(std::to_string(c));

    // The empty line has to be tested first, since the next branch reads row n - 1. With 3 rows,
    // level 0 shows the first row's text with "0", level 2 shows the second row, and level 5 shows
    // the third with "Max".
    if (n == 0) {
        if (contentText) contentText->SetText("");
        if (nextValueText) nextValueText->SetText("Max");
    } else if (c >= n) {
        if (nextValueText) nextValueText->SetText("Max");
        // A stored level beyond the rows shows the last one.
        RefreshData(*datas[static_cast<size_t>(n - 1)]);
    } else if (c <= 0) {
        RefreshData(*datas.front(), "0");
    } else {
        RefreshData(*datas[static_cast<size_t>(c - 1)]);
    }
    // The row at index c is the one to buy next: at level 2 of 3 rows its effect and price come
    // from the third row. At the line's end needCoin keeps its old value, but CanRaise stops the
    // click before it is used.
    if (c >= 0 && c < n) {
        const TBL_TechTreeData& nextRow = *datas[static_cast<size_t>(c)];
        if (nextValueText)
            nextValueText->SetText(Format(nextRow.nextContent, DisplayValue(type, nextRow.value)));
        if (coinText) coinText->SetText(Common::BigIntegerFormatter::IntToStr(nextRow.needCoin));
        needCoin = nextRow.needCoin;
    }
    // A line at level 4 is covered for a player of level 4 and open for one of level 5. A line at
    // its end has no next row to name a level from, so it gets no lock.
    const bool locked = c >= playerLevel && c >= 0 && c < n;
    if (lockObj) lockObj->SetActive(locked);
    if (locked && lockText)
        lockText->SetText(
            Format("需要玩家等级{0}", std::to_string(datas[static_cast<size_t>(c)]->needLevel)));
}

void UITechTreeItem::RefreshData(const TBL_TechTreeData& row) {
    RefreshData(row, DisplayValue(type, row.value));
}

void UITechTreeItem::RefreshData(const TBL_TechTreeData& row, const std::string& valueStr) {
    if (contentText) contentText->SetText(Format(row.content, valueStr));
}

bool UITechTreeItem::CanRaise() const {
    const int level = IslandPrefs::Instance().UITechTreeItemLevel(type);
    // The lock covers the buttons; a tap that got through it anyway raises nothing.
    return type > 0 && HasNextLevel(level, static_cast<int>(datas.size())) &&
           level < IslandPrefs::Instance().PlayerLevel();
}

void UITechTreeItem::CoinClick() {
    if (!CanRaise()) return;
    // The price is the one the last Refresh put on the button; Raised refreshes after each raise,
    // so it moves on with the level.
    const auto level = PayRaise(type, needCoin);
    if (!level) return;
    Raised();
    IslandModel::Instance().DataUpdate(IslandModelEvent::RefreshGoods);
}

// Nothing changes until the ad's result arrives, and no coins are touched, so unlike CoinClick
// this sends no RefreshGoods.
void UITechTreeItem::AdClick() {
    if (!CanRaise()) return;
    AppFace::Instance().PlayRewardedAd(kAdType, [this](const Common::AdCallBackData& result) {
        if (!result.ok) return;
        // Counted from the stored level when the ad pays: two ads asked for at once raise two
        // levels, never the same one twice, and never past the line's end.
        if (!CanRaise()) return;
        IslandPrefs& prefs = IslandPrefs::Instance();
        prefs.UITechTreeItemLevel(type, true, prefs.UITechTreeItemLevel(type) + 1);
        Raised();
    });
}

// The line is redrawn before UpLevel is called, so it already shows the new level while the table
// handles the raise.
void UITechTreeItem::Raised() {
    Refresh();
    TBL_TechTree::Instance().UpLevel(type);
}

}  // namespace Island
