/*
 * Lets the player choose boosters and pay for a level, then starts the game scene. OnInit builds
 * the booster items once, and OnShow resets their choice and reads level, cost and stars afresh. A
 * tap on an item only flips its flag; Play turns the flags into the list the model carries into
 * the level. The window stays open during the scene change, and the load callback reports the
 * start and closes it. While open it listens to the model, so a change of the booster stocks
 * redraws the items.
 */
#include "src/App/Game/UIPlay.h"
#include "src/App/Game/LevelLabel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "src/App/Game/LevelMgr.h"
#include "src/App/Game/ResGameMgr.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/Transition.h"
#include "src/App/UIBuyProps.h"
#include "src/App/UIShop.h"
#include "src/App/VagueBg.h"
#include "src/Common/AppFace.h"
#include "src/Common/UIButton.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Game {
namespace {

constexpr float kPlayFade = 0.5f;
constexpr float kBlurOut = 0.1f;

void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// ---- UIPlay_PropsItem

void UIPlay_PropsItem::Init(engine::GameObject* item, PregamePropsType type) {
    // The click handler bound at the end captures this object's address, so the item must not be
    // moved or copied after Init. A null item leaves every handle empty, and the refresh methods
    // then change nothing on screen.
    item_ = item;
    pregamePropsType = type;
    isActive = false;
    if (!item) return;
    auto child = [item](const char* path) -> engine::GameObject* {
        engine::Transform* t = item->transform()->Find(path);
        if (!t) engine::Log::Error("UIPlay: booster item lacks ", path);
        return t ? t->gameObject() : nullptr;
    };
    icon_ = child("Icon");
    select_ = child("Select");
    countObj_ = child("Count");
    addObj_ = child("Add");
    if (auto* text = item->transform()->Find("Count/CountText"))
        countText_ = text->gameObject()->GetComponent<Common::UIText>();
    // If the sprite can't be loaded, the template's picture stays.
    if (icon_) {
        if (auto* image = icon_->GetComponent<engine::Image>())
            if (auto sprite = ResGameMgr::LoadSpriteWithAtlas("Props", MemberName(type)))
                image->SetSprite(sprite);
    }
    if (auto* button = item->GetComponent<Common::UIButton>()) button->OnClick([this] { Click(); });
}

int UIPlay_PropsItem::Stock() const {
    return App::GamePrefs::Instance().PregameProps(pregamePropsType);
}

// Reads the stock anew on each call. With a stock of 2 and the item chosen, only "Select" shows;
// with a stock of 0 the choice is dropped and both "Count" and "Add" show.
void UIPlay_PropsItem::Refresh() {
    const int count = Stock();
    if (countText_) countText_->SetText(std::to_string(count));
    if (count <= 0) isActive = false;
    SetActive(addObj_, count <= 0);
    RefreshActive();
}

void UIPlay_PropsItem::RefreshActive() {
    SetActive(select_, isActive);
    SetActive(countObj_, !isActive);
}

void UIPlay_PropsItem::Click() {
    // The stock is checked at the tap, not taken from the last refresh. Choosing doesn't lower the
    // stock; it only sets the flag that Play reads.
    if (Stock() <= 0) {
        isActive = false;
        RefreshActive();
        VelkResFrame::UIMgr::GetUI<App::UIBuyProps>().Open(pregamePropsType);
        return;
    }
    isActive = !isActive;
    RefreshActive();
}

void UIPlay_PropsItem::Clear() {
    isActive = false;
    RefreshActive();
}

// ---- UIPlay

void UIPlay::Open(IsPlayCallBack callBack) {
    isPlayCallBack = std::move(callBack);
    UIBase::Open();
}

void UIPlay::OnInit() {
    UIBase_Size::OnInit();
    if (auto* bg = Find<App::VagueBg>(game(), "VagueBg", true)) vagueBg = bg;
    if (auto* bt = Find<Common::UIButton>("Root/Bt_Play")) bt->OnClick([this] { Play(); });
    if (auto* bt = Find<Common::UIButton>("Root/Bt_Close")) bt->OnClick([this] { ClickClose(); });
    levelText = Find<Common::UIText>("Root/Text_Level");
    costText = Find<Common::UIText>("Root/Panel/Cost/NeedText");

    // Items hold `this` in their click handlers: size the list once, before binding.
    uIPlay_PropsItems.clear();
    uIPlay_PropsItems.resize(kBoosters);
    if (engine::GameObject* item = Find("Root/Panel/Layout/PlayPropsItem")) {
        engine::Transform* parent = item->transform()->parent();
        // The template itself serves as item 0 and the copies follow as 1 and 2, so the enum
        // values must run from 0 in the same order.
        uIPlay_PropsItems[0].Init(item, PregamePropsType::PregameProps_0);
        for (int i = 1; i < kBoosters; ++i) {
            engine::GameObject* copy = engine::Instantiate(*item, parent);
            copy->SetName("PlayPropsItem (" + std::to_string(i) + ")");
            uIPlay_PropsItems[i].Init(copy, static_cast<PregamePropsType>(i));
        }
    }
    starObjs.clear();
    for (int i = 0; i < kStars; ++i)
        starObjs.emplace_back(Find("Root/Starts/Star (" + std::to_string(i) + ")/Img"));
}

void UIPlay::OnShow() {
    UIBase_Size::OnShow();
    App::GameModel::Instance().RegisterDataUpdate(this);
    auto& prefs = App::GamePrefs::Instance();
    const int level = prefs.CurLevel();
    if (levelText) levelText->SetText(LevelLabel(level));
    // Choices from an earlier showing are dropped before the redraw, so no "Select" mark survives.
    for (auto& item : uIPlay_PropsItems) item.isActive = false;
    RefreshItems();
    // Kept in a member because Play checks and charges this same value: the player pays the price
    // shown.
    needCost = App::GameModel::Instance().GetNeedCost(level);
    if (costText) costText->SetText(std::to_string(needCost));
    const int stars = prefs.LevelStar(level);
    // Star k lights when k is below the count: 2 earned stars light numbers 0 and 1.
    for (int k = 0; k < static_cast<int>(starObjs.size()); ++k) SetActive(starObjs[k], k < stars);
}

void UIPlay::OnClose() {
    App::GameModel::Instance().UnRegisterDataUpdate(this);
    UIBase_Size::OnClose();
}

void UIPlay::RefreshItems() {
    for (auto& item : uIPlay_PropsItems) item.Refresh();
}

void UIPlay::UpdateData(int code) {
    if (code == static_cast<int>(App::GameModelEvent::RefreshPregameProps)) RefreshItems();
}

void UIPlay::Play() {
    auto& prefs = App::GamePrefs::Instance();
    // A balance equal to the cost is enough: 100 coins pay a cost of 100 and leave 0.
    if (prefs.Coin() < needCost) {
        VelkResFrame::UIMgr::OpenUI<App::UIShop>();
        return;
    }
    // A change already under way would drop ours: keep the coins and the window then.
    if (App::Transition::IsRunning()) {
        engine::Log::Info("UIPlay: a scene change is running; play is not started");
        return;
    }
    // Checked before anything is charged: a level that can't be played is not entered.
    if (!LevelMgr::Instance().IsPlayable(prefs.CurLevel())) {
        Common::AppFace::Instance().Notice(LevelMgr::kBrokenNotice);
        return;
    }
    prefs.SetCoin(prefs.Coin() - needCost);
    auto& model = App::GameModel::Instance();
    // Clearing must come before the loop, or it would wipe the boosters just chosen.
    model.ClearGameData();
    for (const auto& item : uIPlay_PropsItems)
        if (item.IsActive()) model.pregamePropsTypes.push_back(item.PropsType());
    App::Transition::LoadScene(
        App::SceneType::Game,
        [] {
            // The window outlives scenes; reach it through the manager rather than a pointer.
            auto& window = VelkResFrame::UIMgr::GetUI<UIPlay>();
            // Called through a copy, since a callback that opens this window again would replace
            // the stored function while it is still running.
            IsPlayCallBack callBack = window.isPlayCallBack;
            if (callBack) callBack(true);
            window.Close();
        },
        kPlayFade, true);
}

void UIPlay::ClickClose() {
    // The copy serves the same purpose as in Play's load callback. The answer is given before the
    // window folds away, so a scene change requested by the callback is already under way by then.
    IsPlayCallBack callBack = isPlayCallBack;
    if (callBack) callBack(false);
    Close();
}

void UIPlay::Close() {
    if (vagueBg) vagueBg->Close(0.0f, kBlurOut);
    UIBase_Size::Close();
}

}  // namespace Game
