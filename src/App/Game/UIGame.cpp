/*
 * Turns GameModel events and GamePrefs balances into the texts, the bar and the flags of the
 * in-game bar. OnShow registers the window with the model and OnClose unregisters it, so events
 * arrive through UpdateData only in between. A score event leads to RefreshScore, which moves the
 * bar and, for each flag newly reached, calls PlayFlag and writes the star count back to the
 * model. flagIndex carries the progress between these calls. The tweens are kept in members so
 * that a later refresh or showing can kill them before starting new ones.
 */
#include "src/App/Game/UIGame.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweening.h"
#include "src/App/Game/GameControl.h"
#include "src/App/Game/LevelLabel.h"
#include "src/App/Game/ResGameMgr.h"
#include "src/App/Game/UIHint.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/Common/UIButton.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Game {
namespace {

constexpr float kFlagPopScale = 1.2f;
constexpr float kFlagPopTime = 0.3f;
constexpr float kFlagSettleTime = 0.2f;
constexpr float kFlagFillTime = 0.4f;
// The pause window belongs to the card windows; it is opened by name so the bar works without it.
constexpr std::string_view kPauseWindow = "UIPaused";

// The getter and setter hold a Handle instead of the raw pointer and test it on each call, so a
// tween that outlives its image reads 0 and writes nothing.
engine::Tween FillTo(engine::Image* image, float value, float duration) {
    engine::Handle<engine::Image> target(image);
    return engine::Tween::To([target] { return target ? target->fillAmount() : 0.0f; },
                             [target](float v) {
                                 if (target) target->SetFillAmount(v);
                             },
                             value, duration)
        .SetTarget(target);
}

// Null when the flag is missing, has no "Fill" child, or that child carries no Image; callers test
// the result.
engine::Image* FlagFillOf(engine::GameObject* flag) {
    if (!flag) return nullptr;
    engine::Transform* fill = flag->transform()->Find("Fill");
    return fill ? fill->gameObject()->GetComponent<engine::Image>() : nullptr;
}

void SetIcon(engine::Image* icon, GoodsType type) {
    if (!icon) return;
    if (auto sprite = ResGameMgr::GetGoodsSprite(type))
        icon->SetSprite(std::move(sprite));
    else
        engine::Log::Warning("UIGame: no icon for ", MemberName(type), "; keeping the template's");
}

}  // namespace

void UIGame::OnInit() {
    flagFill = Find<engine::Image>("Root/Top/Flag/FlagLength/Fill");
    for (int i = 0; i < kFlagCount; ++i)
        flagGames[i] = Find("Root/Top/Flag/FlagLength/flag" + std::to_string(i + 1));
    coinIcon = Find<engine::Image>("Root/Top/Coin/Icon");
    diamondIcon = Find<engine::Image>("Root/Top/Diamond/Icon");
    SetIcon(coinIcon.Get(), GoodsType::Coin);
    SetIcon(diamondIcon.Get(), GoodsType::Diamond);
    levelText = Find<Common::UIText>("Root/Top/Flag/LevelText");
    coinText = Find<Common::UIText>("Root/Top/Coin/UIText");
    diamondText = Find<Common::UIText>("Root/Top/Diamond/UIText");
    if (auto* bt = Find<Common::UIButton>("Root/Top/SettingBt")) bt->OnClick([this] { SettingClick(); });
}

void UIGame::OnShow() {
    flagIndex = 0;
    if (levelText) levelText->SetText(LevelLabel(App::GamePrefs::Instance().CurLevel()));
    RefreshGoods(GoodsType::Coin);
    RefreshGoods(GoodsType::Diamond);
    App::GameModel::Instance().RegisterDataUpdate(this);
    // The old flag animations are killed before scale and fill are reset, otherwise a running
    // tween would overwrite the reset values. RefreshScore comes last because it may start new
    // tweens in the same slots, for a score that already reaches a flag.
    for (int i = 0; i < kFlagCount; ++i) {
        flagTweens_[i].Kill(false);
        if (flagGames[i]) flagGames[i]->transform()->SetLocalScale(engine::Vector3::one());
        if (auto* fill = FlagFillOf(flagGames[i].Get())) fill->SetFillAmount(0.0f);
    }
    RefreshScore();
}

void UIGame::OnClose() {
    App::GameModel::Instance().UnRegisterDataUpdate(this);
}

void UIGame::UpdateData(int code) {
    switch (static_cast<App::GameModelEvent>(code)) {
        case App::GameModelEvent::RefreshGameScore:
            RefreshScore();
            break;
        // The event doesn't say which balance changed, so both are redrawn.
        case App::GameModelEvent::GoodsValue:
            RefreshGoods(GoodsType::Coin);
            RefreshGoods(GoodsType::Diamond);
            break;
        default:
            break;
    }
}

void UIGame::RefreshGoods(GoodsType goodsType) {
    App::GamePrefs& prefs = App::GamePrefs::Instance();
    if (goodsType == GoodsType::Coin) {
        if (coinText) coinText->SetText(std::to_string(prefs.Coin()));
    } else if (goodsType == GoodsType::Diamond) {
        if (diamondText) diamondText->SetText(std::to_string(prefs.Diamond()));
    }
}

float UIGame::ScoreFraction(int curScore, int targetScore) {
    // A level without a target has nothing left to reach: a full bar, not a division by zero.
    if (targetScore <= 0) return 1.0f;
    // The cast keeps the division from truncating to 0 or 1. A score of 150 against 200 gives
    // 0.75; 250 against 200 gives 1.25, which is clamped to 1 and still reaches the last flag.
    const float v = static_cast<float>(curScore) / static_cast<float>(targetScore);
    return std::clamp(v, 0.0f, 1.0f);
}

void UIGame::RefreshScore() {
    App::GameModel& model = App::GameModel::Instance();
    const float v = ScoreFraction(model.CurScore(), model.TargetScore());
    fillTween_.Kill(false);
    if (flagFill) fillTween_ = FillTo(flagFill.Get(), v, kBarFillTime);
    // Flags only rise within one opening, so the star count never drops while the bar is up.
    for (int i = flagIndex; i < kFlagCount; ++i) {
        // One jump in score can raise several flags. With the default shares, 400 of 500 gives
        // 0.8: flags 0 and 1 pass, flag 2 does not, and the star count ends at 2. The shares must
        // ascend, since passing flag i also marks the ones before it as reached.
        if (v < flagValues[i]) continue;
        PlayFlag(i);
        flagIndex = i + 1;
        model.SetStarCount(flagIndex);
    }
}

// Scales the flag up for 0.3 s and back for 0.2 s, while the fill inserted at time 0 runs beside
// it for 0.4 s. A missing flag object only skips the animation; RefreshScore counts the star all
// the same.
void UIGame::PlayFlag(int index) {
    engine::GameObject* flag = flagGames[index].Get();
    if (!flag) return;
    flagTweens_[index].Kill(false);
    engine::Sequence sq = engine::Sequence::Create()
                              .Append(engine::DoScale(flag->transform(), kFlagPopScale, kFlagPopTime))
                              .Append(engine::DoScale(flag->transform(), 1.0f, kFlagSettleTime));
    if (auto* fill = FlagFillOf(flag)) sq.Insert(0.0f, FillTo(fill, 1.0f, kFlagFillTime));
    flagTweens_[index] = sq.SetTarget(flag);
}

// Without the icon the result is the zero vector, which a caller can't tell from a real position
// there.
engine::Vector3 UIGame::GetCoinIconPos() const {
    return coinIcon ? coinIcon->transform()->position() : engine::Vector3::zero();
}

engine::Vector3 UIGame::GetDiamondIconPos() const {
    return diamondIcon ? diamondIcon->transform()->position() : engine::Vector3::zero();
}

void UIGame::SettingClick() {
    GameControl* table = GameControl::Instance();
    // A missing table, a level not yet started and a finished one all ignore the tap.
    if (!table || !table->IsStart() || table->IsGameOver()) return;
    if (VelkResFrame::IUI* paused = VelkResFrame::UIMgr::GetUIByName(kPauseWindow))
        paused->Open();
    else
        engine::Log::Warning("UIGame: no pause window ", kPauseWindow);
}

void RegisterGameBarWindows() {
    using VelkResFrame::UIMgr;
    UIMgr::RegisterWindow<UIGame>();
    UIMgr::RegisterWindow<UIHint>();
}

}  // namespace Game
