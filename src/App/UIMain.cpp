/*
 * Runs the main menu, whose buttons open other windows, load the island scene or start a level.
 * OnInit looks up the nodes and wires the buttons; OnShow draws everything and registers with
 * GameModel. From then until OnClose unregisters, UpdateData redraws just the parts an event
 * concerns. The Play label and the Play click both ask NextLevel, so the level shown is the level
 * started.
 */
#include "src/App/UIMain.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/Game/LevelLabel.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/LevelMap/MainControl.h"
#include "src/App/SceneType.h"
#include "src/App/TBL_Shop.h"
#include "src/App/Transition.h"
#include "src/App/UIAdorn.h"
#include "src/App/UIGoodsAd.h"
#include "src/App/UISetting.h"
#include "src/App/UIShop.h"
#include "src/VelkResFrame/UIMgr.h"

namespace App {
namespace {

constexpr float kIslandFade = 0.5f;

}  // namespace

void RegisterMainWindows() {
    VelkResFrame::UIMgr::RegisterWindow<UIMain>();
}

// If the template has no button at `path`, the action is dropped silently and the rest of the menu
// still works.
void UIMain::Bind(const char* path, std::function<void()> action) {
    if (auto* bt = Find<Common::UIButton>(path)) bt->OnClick(std::move(action));
}

void UIMain::OnInit() {
    UIBase_Size::OnInit();
    coinText = FindText<Common::UIText>("Root/Top/Coin/UIText");
    diamondText = FindText<Common::UIText>("Root/Top/Diamond/UIText");
    playText = FindText<Common::UIText>("Root/PlayBt/UIText");
    coinIcon = Find("Root/Top/Coin/Icon");
    diamondIcon = Find("Root/Top/Diamond/Icon");
    red = Find("Root/Top/ShopBt/Red");
    playBt = Find<Common::UIButton>("Root/PlayBt");

    Bind("Root/Top/SettingBt", [] { VelkResFrame::UIMgr::OpenUI<UISetting>(); });
    Bind("Root/Top/ShopBt", [] { VelkResFrame::UIMgr::OpenUI<UIShop>(); });
    Bind("Root/Top/AdornBt", [] { VelkResFrame::UIMgr::OpenUI<UIAdorn>(); });
    // These two go through GetUI because the offer needs its currency as an argument.
    Bind("Root/Top/Coin", [] { VelkResFrame::UIMgr::GetUI<UIGoodsAd>().Open(Game::GoodsType::Coin); });
    Bind("Root/Top/Diamond", [] { VelkResFrame::UIMgr::GetUI<UIGoodsAd>().Open(Game::GoodsType::Diamond); });
    Bind("Root/IslandBt", [this] {
        // The menu closes in the callback handed to LoadScene, not at the click, so the transition
        // decides when it goes.
        Transition::LoadScene(
            SceneType::IslandMain, [this] { Close(); }, kIslandFade, true);
    });
    if (playBt) playBt->OnClick([this] { PlayClick(); });
}

// Events only report later changes, so the first values are drawn here. The play label is redrawn
// nowhere else, so a newly passed level appears on the next showing.
void UIMain::OnShow() {
    RefreshGoods(Game::GoodsType::Coin);
    RefreshGoods(Game::GoodsType::Diamond);
    GameModel::Instance().RegisterDataUpdate(this);
    RefreshPlayText();
    RefreshShopIcon();
}

// Pairs with the registration in OnShow, so a closed menu gets no events.
void UIMain::OnClose() {
    GameModel::Instance().UnRegisterDataUpdate(this);
}

// With maxLevel 200, PassLevel 11 gives 12, while PassLevel 200 gives 200 again, so the last level
// can be replayed.
int UIMain::NextLevel() {
    auto& prefs = GamePrefs::Instance();
    return std::min(prefs.PassLevel() + 1, prefs.maxLevel);
}

void UIMain::RefreshPlayText() {
    if (auto* text = playText.Get()) text->SetText(Game::LevelLabel(NextLevel()));
}

// Reads the balance from GamePrefs on each call and keeps no copy; other goods types change
// nothing.
void UIMain::RefreshGoods(Game::GoodsType goodsType) {
    auto& prefs = GamePrefs::Instance();
    if (goodsType == Game::GoodsType::Coin) {
        if (auto* t = coinText.Get()) t->SetText(std::to_string(prefs.Coin()));
    } else if (goodsType == Game::GoodsType::Diamond) {
        if (auto* t = diamondText.Get()) t->SetText(std::to_string(prefs.Diamond()));
    }
}

void UIMain::RefreshShopIcon() {
    if (auto* dot = red.Get()) dot->SetActive(TBL_Shop::Instance().PD_MainShopIconIsRedPoint());
}

// The level is worked out at the click. Without a main-scene controller the click only logs a
// warning.
void UIMain::PlayClick() {
    if (auto* main = LevelMap::MainControl::Instance())
        main->Play(NextLevel());
    else
        engine::Log::Warning("UIMain: no main-scene controller to start level ", NextLevel());
}

// A world position, or the zero vector when the icon is missing.
engine::Vector3 UIMain::GetCoinIconPos() const {
    return coinIcon ? coinIcon->transform()->position() : engine::Vector3{};
}

engine::Vector3 UIMain::GetDiamondIconPos() const {
    return diamondIcon ? diamondIcon->transform()->position() : engine::Vector3{};
}

void UIMain::UpdateData(int code) {
    // The event doesn't say which currency changed, so both are redrawn.
    if (code == static_cast<int>(GameModelEvent::GoodsValue)) {
        RefreshGoods(Game::GoodsType::Coin);
        RefreshGoods(Game::GoodsType::Diamond);
    } else if (code == static_cast<int>(GameModelEvent::RefreshShopBuy)) {
        RefreshShopIcon();
    }
}

}  // namespace App
