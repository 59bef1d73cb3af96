/*
 * Runs the window where vehicles and backgrounds are bought and put on. BuildPage makes one item
 * per table row, and the same item template serves both tables, choosing the matching preferences
 * at compile time. A tap writes to GamePrefs and then sends a GameModel event; the window hears
 * that event and redraws the visible page from the preferences. Items therefore hold no bought or
 * worn state of their own, and that event is what updates them after a tap.
 */
#include "src/App/UIAdorn.h"

#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/Game/ResGameMgr.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/UIShop.h"
#include "src/VelkResFrame/UIMgr.h"

namespace App {
namespace {

constexpr const char* kAtlas = "UIAdorn";

// Picks the branch at compile time, so vehicle-only fields such as CoinGrow are never looked up in
// a background row.
template <class Row>
constexpr bool kIsVehicle = std::is_same_v<Row, Game::TBL_VehicleData>;

// Accepts a null parent and returns null, so lookups can be chained; a path that isn't found is
// logged.
engine::GameObject* Child(engine::GameObject* go, std::string_view path) {
    if (!go) return nullptr;
    engine::Transform* t = go->transform()->Find(path);
    if (!t) engine::Log::Error("UIAdorn: no child ", path);
    return t ? t->gameObject() : nullptr;
}

// Null both for a missing child and for a child without the component; only the former is logged.
template <class T>
T* ChildOf(engine::GameObject* go, std::string_view path) {
    engine::GameObject* child = Child(go, path);
    return child ? child->GetComponent<T>() : nullptr;
}

void SetActive(const engine::Handle<Common::UIButton>& bt, bool on) {
    if (bt) bt->gameObject()->SetActive(on);
}

}  // namespace

// ---- items

template <class Row>
void UIAdornItem<Row>::Init(engine::GameObject* go, const Row& row) {
    gameObject = engine::Handle<engine::GameObject>(go);
    data = row;
    coinBt = engine::Handle<Common::UIButton>(ChildOf<Common::UIButton>(go, "CoinBt"));
    upBt = engine::Handle<Common::UIButton>(ChildOf<Common::UIButton>(go, "UpBt"));
    selectedBt = engine::Handle<Common::UIButton>(ChildOf<Common::UIButton>(go, "SelectedBt"));
    // The handlers keep `this`, so an item must stay at its address as long as its buttons can be
    // tapped. The page holds items by pointer for that reason: a growing vector moves the
    // pointers, not the items.
    if (coinBt) coinBt->OnClick([this] { Click(); });
    if (upBt) upBt->OnClick([this] { UpClick(); });
    if (selectedBt) selectedBt->OnClick([this] { SelectedClick(); });
    yes = engine::Handle<engine::GameObject>(Child(go, "SelectedBt/Yes"));
    no = engine::Handle<engine::GameObject>(Child(go, "SelectedBt/No"));
    if (auto* icon = ChildOf<engine::Image>(go, "Icon"))
        icon->SetSprite(Game::ResGameMgr::LoadSpriteWithAtlas(kAtlas, data.Name));
    if (auto* price = ChildOf<Common::UIText>(go, "CoinBt/Text"))
        price->SetText(std::to_string(data.NeedCoin));
    // Only vehicles have a coin bonus line. A CoinGrow of 20 puts "20%" into the translated text;
    // 0 empties the line, so the template's text doesn't remain.
    if constexpr (kIsVehicle<Row>) {
        if (auto* content = ChildOf<Common::UIText>(go, "ContentText")) {
            content->SetText(data.CoinGrow != 0
                                 ? AppFaceMgr::Instance().GetLanguage(data.CoinGrowText,
                                                                      {std::to_string(data.CoinGrow) + "%"})
                                 : std::string());
        }
    }
}

template <class Row>
bool UIAdornItem<Row>::Unlocked() const {
    if constexpr (kIsVehicle<Row>)
        return GamePrefs::Instance().VehicleUnlock(data.Key);
    else
        return GamePrefs::Instance().GameBgUnlock(data.Key);
}

template <class Row>
bool UIAdornItem<Row>::IsCurrent() const {
    if constexpr (kIsVehicle<Row>)
        return GamePrefs::Instance().CurVehicleKey() == data.Key;
    else
        return GamePrefs::Instance().CurGameBgKey() == data.Key;
}

// Draws the item from the preferences alone: the price button while locked, the select button once
// owned. The yes and no marks are children of the select button, so a locked item shows neither.
// UpBt is hidden in both states.
template <class Row>
void UIAdornItem<Row>::Show() {
    const bool unlocked = Unlocked();
    SetActive(coinBt, !unlocked);
    SetActive(upBt, false);
    SetActive(selectedBt, unlocked);
    const bool current = IsCurrent();
    if (yes) yes->SetActive(current);
    if (no) no->SetActive(!current);
}

namespace {

// The key is saved before the event goes out, because listeners read it back: RefreshScr redraws
// every item of the open page, which also takes the mark off the one worn before.
template <class Row>
void PutOn(int key) {
    GamePrefs& prefs = GamePrefs::Instance();
    if constexpr (kIsVehicle<Row>) {
        prefs.SetCurVehicleKey(key);
        GameModel::Instance().DataUpdate(GameModelEvent::RefreshVehicle);
    } else {
        prefs.SetCurGameBgKey(key);
        GameModel::Instance().DataUpdate(GameModelEvent::RefreshBackground);
    }
}

}  // namespace

template <class Row>
void UIAdornItem<Row>::Click() {
    GamePrefs& prefs = GamePrefs::Instance();
    // A price equal to the balance is enough: with 500 coins an item for 500 is bought and leaves
    // 0. With 499 the shop opens and nothing is spent or unlocked.
    if (prefs.Coin() < data.NeedCoin) {
        VelkResFrame::UIMgr::GetUI<UIShop>().Open();
        return;
    }
    prefs.SetCoin(prefs.Coin() - data.NeedCoin);
    // Unlocked before PutOn, whose event redraws the items; in the other order the new item would
    // be drawn with its price button still showing.
    if constexpr (kIsVehicle<Row>)
        prefs.VehicleUnlock(data.Key, true, true);
    else
        prefs.GameBgUnlock(data.Key, true, true);
    PutOn<Row>(data.Key);
    // Sent after the coins are taken, so the coin text, here and in other listeners, shows the new
    // balance.
    GameModel::Instance().DataUpdate(GameModelEvent::GoodsValue);
}

// Reached from the select button, which Show activates only for owned items, so there is no
// ownership check here.
template <class Row>
void UIAdornItem<Row>::SelectedClick() {
    PutOn<Row>(data.Key);
}

// The member templates are defined in this source file, so both row types are instantiated here
// for code elsewhere to link to. A further row type needs its own line.
template class UIAdornItem<Game::TBL_VehicleData>;
template class UIAdornItem<Game::TBL_BackgroundData>;

// ---- window

template <class Page, class Table>
void UIAdorn::BuildPage(Page& page, const char* path) {
    // Find may yield null; Child then returns null too, and the page stays without items.
    page.gameObject = engine::Handle<engine::GameObject>(Find(path));
    page.items.clear();
    engine::GameObject* tpl = Child(page.gameObject.Get(), "Layout/Item");
    if (!tpl) return;
    // The template object is only a pattern: it stays hidden in the layout, and each copy is
    // switched on by itself.
    tpl->SetActive(false);
    for (const auto& row : Table::Instance().GetAllData()) {
        engine::GameObject* copy = engine::Instantiate(*tpl, tpl->transform()->parent());
        if (!copy) continue;
        copy->SetName("Item_" + std::to_string(row->Key));
        copy->SetActive(true);
        // Takes the item class out of the page's own pointer type, so one function builds both
        // pages.
        auto item = std::make_unique<typename decltype(page.items)::value_type::element_type>();
        item->Init(copy, *row);
        page.items.push_back(std::move(item));
    }
}

void UIAdorn::OnInit() {
    UIBase_BgAlpha::OnInit();
    if (auto* close = Find<Common::UIButton>("Root/CloseBt")) close->OnClick([this] { Close(); });
    coinText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Coin/UIText"));
    if (auto* bt = Find<Common::UIButton>("Root/Panel/Top/VehicleBt")) {
        bt->OnClick([this] { ClickVehicle(); });
        // The tab's highlight is the image on the button itself; RefreshScr swaps its sprite.
        vehicleImg = engine::Handle<engine::Image>(bt->gameObject()->GetComponent<engine::Image>());
    }
    if (auto* bt = Find<Common::UIButton>("Root/Panel/Top/BackgroundBt")) {
        bt->OnClick([this] { ClickBackground(); });
        backgroundImg = engine::Handle<engine::Image>(bt->gameObject()->GetComponent<engine::Image>());
    }
    BuildPage<UIAdorn_Vehicle, Game::TBL_Vehicle>(uIAdorn_Vehicle, "Root/Panel/Scr1");
    BuildPage<UIAdorn_Background, Game::TBL_Background>(uIAdorn_Background, "Root/Panel/Scr2");
}

void UIAdorn::OnShow() {
    // The flag keeps registration and removal paired: a second show doesn't register twice, and a
    // close without a show removes nothing.
    if (!registered_) {
        GameModel::Instance().RegisterDataUpdate(this);
        registered_ = true;
    }
    RefreshCoinText();
    // The window opens on the backgrounds, whichever tab was used last.
    num = kBackgroundTab;
    RefreshScr();
}

void UIAdorn::OnClose() {
    if (registered_) {
        GameModel::Instance().UnRegisterDataUpdate(this);
        registered_ = false;
    }
    if (uIAdorn_Vehicle.gameObject) uIAdorn_Vehicle.gameObject->SetActive(false);
}

void UIAdorn::UpdateData(int code) {
    switch (static_cast<GameModelEvent>(code)) {
        case GameModelEvent::GoodsValue:
            RefreshCoinText();
            break;
        // Both events redraw the visible page only; the hidden one catches up in RefreshScr when
        // its tab is chosen.
        case GameModelEvent::RefreshVehicle:
        case GameModelEvent::RefreshBackground:
            RefreshScr();
            break;
        default:
            break;
    }
}

void UIAdorn::ClickVehicle() {
    num = kVehicleTab;
    RefreshScr();
}

void UIAdorn::ClickBackground() {
    num = kBackgroundTab;
    RefreshScr();
}

void UIAdorn::RefreshCoinText() {
    if (coinText) coinText->SetText(std::to_string(GamePrefs::Instance().Coin()));
}

// Makes tab sprites, pages and items agree with num. Any value other than kVehicleTab means
// backgrounds, so exactly one page is meant to be on. Items are redrawn on each switch, since
// preferences may have changed while their page was hidden.
void UIAdorn::RefreshScr() {
    const bool vehicles = num == kVehicleTab;
    if (vehicleImg)
        vehicleImg->SetSprite(
            Game::ResGameMgr::LoadSpriteWithAtlas(kAtlas, vehicles ? "UIAdorn_Top_Yes" : "UIAdorn_Top_No"));
    if (backgroundImg)
        backgroundImg->SetSprite(
            Game::ResGameMgr::LoadSpriteWithAtlas(kAtlas, vehicles ? "UIAdorn_Top_No" : "UIAdorn_Top_Yes"));
    if (uIAdorn_Vehicle.gameObject) uIAdorn_Vehicle.gameObject->SetActive(vehicles);
    if (uIAdorn_Background.gameObject) uIAdorn_Background.gameObject->SetActive(!vehicles);
    if (vehicles)
        for (auto& item : uIAdorn_Vehicle.items) item->Show();
    else
        for (auto& item : uIAdorn_Background.items) item->Show();
}

}  // namespace App
