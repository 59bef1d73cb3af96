#pragma once
// The in-game bar of a card level: level number, coin and diamond balances, the score bar with
// its three star flags, and the pause button. The bar also decides the level's star count: each
// flag reached while the bar is open sets GameModel's star count to its number, and the count
// never goes down until the bar opens again. Template "UI/UIGame". Main thread only.

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/util/MathTypes.h"
#include "src/App/Game/PropsTypes.h"
#include "src/Common/BaseModel.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/UIBase.h"

namespace Game {

class UIGame final : public VelkResFrame::UIBase, public Common::BaseModelEvent {
public:
    static constexpr int kFlagCount = 3;
    static constexpr float kBarFillTime = 0.3f;

    [[nodiscard]] Layer UILayer() const override { return Layer::Ground; }

    void OnInit() override;
    void UpdateData(int code) override;
    using Common::BaseModelEvent::UpdateData;

    /// Shows the balance of `goodsType` (coin or diamond; other kinds do nothing).
    void RefreshGoods(GoodsType goodsType);
    /// Moves the bar to the score's share of the target and raises the flags it reached.
    void RefreshScore();
    /// The score's share of the target in [0, 1]; a target of 0 or less counts as reached.
    [[nodiscard]] static float ScoreFraction(int curScore, int targetScore);

    [[nodiscard]] engine::Vector3 GetCoinIconPos() const;
    [[nodiscard]] engine::Vector3 GetDiamondIconPos() const;

    /// Opens the pause window, only while a level is being played.
    void SettingClick();

    /// The score shares of the three stars.
    std::array<float, kFlagCount> flagValues{0.3f, 0.7f, 1.0f};
    /// Flags reached in this opening.
    int flagIndex = 0;

    engine::Handle<Common::UIText> levelText;
    engine::Handle<Common::UIText> coinText;
    engine::Handle<Common::UIText> diamondText;
    engine::Handle<engine::Image> coinIcon;
    engine::Handle<engine::Image> diamondIcon;
    engine::Handle<engine::Image> flagFill;
    std::array<engine::Handle<engine::GameObject>, kFlagCount> flagGames;

protected:
    void OnShow() override;
    void OnClose() override;

private:
    void PlayFlag(int index);

    engine::Tween fillTween_;
    std::array<engine::Sequence, kFlagCount> flagTweens_;
};

/// Registers the bar and the hint window; RegisterApp.h wires the table's hooks to them.
void RegisterGameBarWindows();

}  // namespace Game
