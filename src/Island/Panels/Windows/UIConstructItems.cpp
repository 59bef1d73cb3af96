/*
 * Runs the menu's tabs, lists and cards, and carries a build from card to payment. A list makes
 * its cards when first shown, then reads level, balances and placed counts once and passes them to
 * each card, which works out its limit, prices and lock text. ConstructClick starts placement and
 * gives the create bar the card and its prices; PD_ConfirmCreateObj charges for the piece and
 * reports the next price. A price is the row's base cost times the piece's number, so everything
 * hangs on the current count.
 */
#include "src/Island/Panels/Windows/UIConstructItems.h"

#include <algorithm>

#include "engine/storage/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/Common/BigIntegerFormatter.h"
#include "src/Common/UIButton.h"
#include "src/Island/Panels/Bars/LevelProgressBar.h"
#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/Panels/Windows/UIConstruct.h"
#include "src/Island/Panels/Windows/UICreate.h"
#include "src/Island/Panels/Windows/UIHintDetails.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Grid/MapConstructControl.h"
#include "src/Island/World/Scene/MapCreateControl.h"
#include "src/Island/World/Scene/ResIslandMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {
namespace {

// A null object, a missing child or a missing component all end in an empty handle, so callers
// test the handle before use.
template <class T>
engine::Handle<T> Child(engine::GameObject* go, const char* path) {
    engine::Transform* t = go ? go->transform()->Find(path) : nullptr;
    return t ? engine::Handle<T>(t->gameObject()->GetComponent<T>()) : engine::Handle<T>();
}
engine::Handle<engine::GameObject> ChildObj(engine::GameObject* go, const char* path) {
    engine::Transform* t = go ? go->transform()->Find(path) : nullptr;
    return t ? engine::Handle<engine::GameObject>(t->gameObject()) : engine::Handle<engine::GameObject>();
}

// A zero price hides the whole group, so a card lists only the resources it costs.
void ShowPrice(engine::Handle<engine::GameObject>& group, engine::Handle<engine::Text>& text, int price) {
    if (text) text->SetText(Common::BigIntegerFormatter::IntToStr(price));
    if (group) group->SetActive(price > 0);
}

}  // namespace

// ---- tab ----

std::string CMenuGameItem::Label(ConstructType type) {
    switch (type) {
        case ConstructType::Building:
            return "建筑";
        case ConstructType::Crop:
            return "农作物";
        case ConstructType::Animal:
            return "家畜";
        case ConstructType::Res:
            return "Res";
        default:
            return "Other";
    }
}

void CMenuGameItem::Init(engine::GameObject* go, ConstructType type, UIConstruct* owner, int i) {
    game = engine::Handle<engine::GameObject>(go);
    constructType = type;
    uIConstruct = owner;
    index = i;
    selectPanel = ChildObj(go, "SelectPanel");
    if (auto text = Child<engine::Text>(go, "Text")) text->SetText(Label(type));
    if (auto* bt = Bt()) bt->OnClick([this] { Click(); });
    if (go) go->SetActive(true);
    // Clears only the selection mark; the tab itself stays visible, since Hide never touches the
    // tab's own object.
    Hide();
}

Common::UIButton* CMenuGameItem::Bt() const {
    return game ? game->GetComponent<Common::UIButton>() : nullptr;
}

void CMenuGameItem::Click() {
    if (uIConstruct) uIConstruct->CMenuClick(index);
}

void CMenuGameItem::Show() {
    if (selectPanel) selectPanel->SetActive(true);
}

void CMenuGameItem::Hide() {
    if (selectPanel) selectPanel->SetActive(false);
}

// ---- card ----

int CScrollCardItem::Limit(const TBL_ConstructData& row, int level) {
    // With baseCount 2 and maxCount 5, level 2 allows 4 pieces and level 3 allows min(6, 5) = 5.
    return std::min(level * row.baseCount, row.maxCount);
}

std::string CScrollCardItem::LockText(const TBL_ConstructData& row, int level, const engine::BigInt& coin,
                                      int64_t wood, int64_t stone, int count) {
    // The first reason that applies wins: the limit, then the level, then the resources, so a card
    // at its limit never asks for a level.
    if (count >= Limit(row, level)) return "已达最大上限";
    if (level < row.unlockLevel) return "需要" + std::to_string(row.unlockLevel) + "级";
    // The number of the next piece: with 2 placed and needWood 10, n is 3 and 30 wood is needed.
    const int64_t n = count + 1;
    if (stone < row.needStone * n || wood < row.needWood * n || engine::BigInt(row.needCoin * n) > coin)
        return "资源不足";
    // An empty text means the piece can be built; Show hides the lock on it.
    return {};
}

void CScrollCardItem::Init(engine::GameObject* go, TBL_Construct::RowPtr row, UIConstruct* owner) {
    game = engine::Handle<engine::GameObject>(go);
    data = std::move(row);
    uIConstruct = owner;
    key = data ? data->Key : 0;
    countText = Child<engine::Text>(go, "Count/CountText");
    coinText = Child<engine::Text>(go, "Layout/Coin/Text");
    woodText = Child<engine::Text>(go, "Layout/Wood/Text");
    stoneText = Child<engine::Text>(go, "Layout/Stone/Text");
    coinObj = ChildObj(go, "Layout/Coin");
    woodObj = ChildObj(go, "Layout/Wood");
    stoneObj = ChildObj(go, "Layout/Stone");
    lockText = Child<engine::Text>(go, "Lock/LockText");
    lockGame = ChildObj(go, "Lock");
    if (!go || !data) return;
    // A row marked isHide still gets a card, only an inactive one, so it also takes a place in the
    // list's cards.
    go->SetActive(!data->isHide);
    if (auto name = Child<engine::Text>(go, "NameText")) name->SetText(data->name);
    if (auto icon = Child<engine::Image>(go, "IconPanel/Icon")) {
        auto sprite = data->iconIsUIOrBp ? ResIslandMgr::GetUIConstructIcon(data->iconName)
                                         : BackpackMgr::GetIcon(data->iconName);
        icon->SetSprite(sprite);
        // Without a sprite the image is switched off rather than drawn blank.
        icon->SetEnabled(sprite != nullptr);
    }
    if (auto* bt = Bt()) bt->OnClick([this] { ConstructClick(); });
    if (auto bt = Child<Common::UIButton>(go, "HintBt")) bt->OnClick([this] { HintClick(); });
}

Common::UIButton* CScrollCardItem::Bt() const {
    auto bt = Child<Common::UIButton>(game.Get(), "ConstructBt");
    return bt.Get();
}

void CScrollCardItem::Show(int level, const engine::BigInt& coin, int64_t wood, int64_t stone, int count) {
    if (!data) return;
    // Kept for ConstructClick, which prices the next piece from the count of the last Show.
    curCount = count;
    if (countText) countText->SetText(std::to_string(count) + "/" + std::to_string(Limit(*data, level)));
    ShowPrice(coinObj, coinText, data->needCoin * (count + 1));
    ShowPrice(woodObj, woodText, data->needWood * (count + 1));
    ShowPrice(stoneObj, stoneText, data->needStone * (count + 1));
    const std::string lock = LockText(*data, level, coin, wood, stone, count);
    if (lockGame) lockGame->SetActive(!lock.empty());
    if (lockText && !lock.empty()) lockText->SetText(lock);
}

void CScrollCardItem::ConstructClick() {
    if (!data) return;
    if (auto* create = MapCreateControl::Instance()) create->EnterCreate(*data);
    auto& bar = VelkResFrame::UIMgr::GetUI<UICreate>();
    // The bar receives a bare pointer to this card, so the card has to outlive the bar's use of
    // it. Closing the menu below doesn't remove cards from their list.
    bar.cScrollCardItem = this;
    bar.needCoin = data->needCoin * (curCount + 1);
    bar.needWood = data->needWood * (curCount + 1);
    bar.needStone = data->needStone * (curCount + 1);
    bar.Open();
    if (uIConstruct) uIConstruct->Close();
}

void CScrollCardItem::HintClick() {
    if (data) VelkResFrame::UIMgr::GetUI<UIHintDetails>().Open(data->name, data->content);
}

// Settles one placed piece and fills the three arguments with the next piece's price. Without a
// row it returns false and leaves them untouched.
bool CScrollCardItem::PD_ConfirmCreateObj(int& needCoin, int& needWood, int& needStone) {
    if (!data) return false;
    // Each call adds the row's experience to a shared running total and charges again, so one
    // placed piece must mean one call.
    LevelProgressBar::cumulativeEx += data->ex;
    const auto* construct = MapConstructControl::Instance();
    // The count already includes the piece being paid for, as the fallback curCount + 1 shows.
    // With needCoin 100, the second piece gives n = 2 and costs 200, the same price ConstructClick
    // worked out from a count of 1.
    const int n = construct ? construct->GetObjCount(data->Key, data->constructType) : curCount + 1;
    curCount = n;
    IslandPrefs& prefs = IslandPrefs::Instance();
    {
        // One build, one payment: the three balances are stored together.
        engine::PrefBatch batch;
        // A resource with a zero price is skipped, so its balance isn't written.
        if (data->needCoin * n > 0) prefs.SetCoin(prefs.Coin() - data->needCoin * n);
        if (data->needWood * n > 0) prefs.SetWood(prefs.Wood() - static_cast<int64_t>(data->needWood) * n);
        if (data->needStone * n > 0)
            prefs.SetStone(prefs.Stone() - static_cast<int64_t>(data->needStone) * n);
        (void)batch.Commit();
    }
    ItemGoods::RefreshGoods();
    needCoin = data->needCoin * (n + 1);
    needWood = data->needWood * (n + 1);
    needStone = data->needStone * (n + 1);
    const int level = prefs.PlayerLevel();
    // True when another piece can follow at once: the same limit, level and resource tests as
    // LockText, made on what is left after paying. With needWood 10, n = 2 and 25 wood left, the
    // next piece asks 30, so the answer is false.
    return n < Limit(*data, level) && level >= data->unlockLevel &&
           engine::BigInt(needCoin) <= prefs.Coin() && prefs.Wood() >= needWood && prefs.Stone() >= needStone;
}

// ---- list ----

void CScrollItem::Init(engine::GameObject* go, ConstructType type, TBL_Construct::RowList rows,
                       UIConstruct* owner) {
    game = engine::Handle<engine::GameObject>(go);
    constructType = type;
    datas = std::move(rows);
    uIConstruct = owner;
    cardTemplate = ChildObj(go, "Layout/ConstructCardItem");
    // The template stays hidden and serves only as the source for copies; no card exists until the
    // first Show.
    if (cardTemplate) cardTemplate->SetActive(false);
    Hide();
}

void CScrollItem::Show() {
    // Cards are made once and reused, so later calls only refresh their numbers. A failed copy is
    // skipped, so a card's position can differ from its row's.
    if (cards.empty() && cardTemplate) {
        for (size_t i = 0; i < datas.size(); ++i) {
            engine::GameObject* go = engine::Instantiate(*cardTemplate, cardTemplate->transform()->parent());
            if (!go) continue;
            go->SetName("ConstructCardItem_" + std::to_string(i));
            auto card = std::make_unique<CScrollCardItem>();
            card->Init(go, datas[i], uIConstruct);
            cards.push_back(std::move(card));
        }
    }
    const auto* construct = MapConstructControl::Instance();
    // Without a map control the counts are empty, and each card is priced as if nothing were
    // placed.
    const std::map<int, int> counts = construct ? construct->GetObjCountDic() : std::map<int, int>{};
    IslandPrefs& prefs = IslandPrefs::Instance();
    const int level = prefs.PlayerLevel();
    // Level and balances are read once before the loop, so all cards are judged against the same
    // figures.
    const engine::BigInt coin = prefs.Coin();
    const int64_t wood = prefs.Wood(), stone = prefs.Stone();
    for (auto& card : cards) {
        const auto it = counts.find(card->key);
        // A key absent from the counts means none placed, which gives the first piece's price.
        card->Show(level, coin, wood, stone, it == counts.end() ? 0 : it->second);
    }
    if (game) game->SetActive(true);
}

void CScrollItem::Hide() {
    if (game) game->SetActive(false);
}

}  // namespace Island
