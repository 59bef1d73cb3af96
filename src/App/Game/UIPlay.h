#pragma once
// The level-start window: the level's name, the stars already earned on it, the entry cost and
// the three boosters with their stocks. Play pays the cost from GamePrefs.Coin, clears the
// level's boosters in GameModel, stores the chosen ones and loads the game scene; the cost is
// taken only when the scene change is accepted (a change already running drops the request and
// charges nothing). Not enough coins opens the shop and keeps this window open.
//
//   UIMgr::GetUI<UIPlay>().Open([](bool isPlay) { if (!isPlay) BackToMap(); });
//
// The callback learns whether play started (true, once the game scene is ready) or the window
// was closed (false). Template "UI/UIPlay"; the booster item template "Root/Panel/Layout/
// PlayPropsItem" is copied twice beside itself. Main thread only.

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "src/App/Game/PropsTypes.h"
#include "src/Common/BaseModel.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace App {
class VagueBg;
}

namespace Game {

/// One booster item of the level-start window.
class UIPlay_PropsItem {
public:
    /// Binds the item's children; the item's own button calls Click. Not chosen.
    void Init(engine::GameObject* item, PregamePropsType type);
    /// Stock text, "Add" and the choice (an empty stock is unchosen).
    void Refresh();
    /// "Select" while chosen, "Count" while not.
    void RefreshActive();
    /// An empty stock opens the booster purchase window; otherwise the choice flips.
    void Click();
    void Clear();

    [[nodiscard]] bool IsActive() const { return isActive; }
    [[nodiscard]] PregamePropsType PropsType() const { return pregamePropsType; }
    [[nodiscard]] engine::GameObject* Item() const { return item_.Get(); }

    PregamePropsType pregamePropsType = PregamePropsType::PregameProps_0;
    bool isActive = false;

private:
    [[nodiscard]] int Stock() const;

    engine::Handle<engine::GameObject> item_;
    engine::Handle<engine::GameObject> icon_;
    engine::Handle<Common::UIText> countText_;
    engine::Handle<engine::GameObject> select_;
    engine::Handle<engine::GameObject> countObj_;
    engine::Handle<engine::GameObject> addObj_;
};

class UIPlay final : public VelkResFrame::UIBase_Size, public Common::BaseModelEvent {
public:
    using IsPlayCallBack = std::function<void(bool isPlay)>;
    static constexpr int kBoosters = 3;
    static constexpr int kStars = 3;

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }

    using UIBase::Open;
    /// Stores the callback and opens the window.
    void Open(IsPlayCallBack callBack);

    void OnInit() override;
    /// Pays and starts the level, or opens the shop when coins are short.
    void Play();
    void ClickClose();
    /// Fades the backdrop's blur out, then folds the dialog away.
    void Close() override;
    void RefreshItems();
    void UpdateData(int code) override;
    using Common::BaseModelEvent::UpdateData;

    [[nodiscard]] int NeedCost() const { return needCost; }
    [[nodiscard]] std::vector<UIPlay_PropsItem>& Items() { return uIPlay_PropsItems; }

    engine::Handle<Common::UIText> levelText;
    engine::Handle<Common::UIText> costText;
    std::vector<UIPlay_PropsItem> uIPlay_PropsItems;
    IsPlayCallBack isPlayCallBack;
    int needCost = 0;
    engine::Handle<App::VagueBg> vagueBg;
    std::vector<engine::Handle<engine::GameObject>> starObjs;

protected:
    void OnShow() override;
    void OnClose() override;
};

}  // namespace Game
