#pragma once
// The main menu over the level map: coin and diamond balances (each a button to earn more by an
// ad), settings, shop (with its red dot) and decoration shop buttons, the island button and the
// big Play button labelled with the next level. The main-scene controller opens it when the map
// is ready and closes it when a level really starts.
//
// Template "UI/UIMain": "Root/Top" with "Coin" and "Diamond" (each "Icon" and "UIText"),
// "SettingBt", "ShopBt" (with "Red"), "AdornBt"; "Root/IslandBt"; "Root/PlayBt" with "UIText".
// The play label is language key "8", a blank and the level. Main thread only.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/util/MathTypes.h"
#include "src/App/Game/PropsTypes.h"
#include "src/Common/BaseModel.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace App {

class UIMain final : public VelkResFrame::UIBase_Size, public Common::BaseModelEvent {
public:
    void OnInit() override;
    void UpdateData(int code) override;
    using Common::BaseModelEvent::UpdateData;

    void RefreshGoods(Game::GoodsType goodsType);
    void RefreshShopIcon();
    /// Plays the next level: PassLevel + 1, at most maxLevel.
    void PlayClick();
    [[nodiscard]] engine::Vector3 GetCoinIconPos() const;
    [[nodiscard]] engine::Vector3 GetDiamondIconPos() const;
    /// The next level the Play button starts.
    [[nodiscard]] static int NextLevel();

    engine::Handle<Common::UIText> coinText;
    engine::Handle<Common::UIText> diamondText;
    engine::Handle<Common::UIText> playText;
    engine::Handle<engine::GameObject> coinIcon;
    engine::Handle<engine::GameObject> diamondIcon;
    engine::Handle<engine::GameObject> red;
    engine::Handle<Common::UIButton> playBt;

protected:
    void OnShow() override;
    void OnClose() override;

private:
    void Bind(const char* path, std::function<void()> action);
    void RefreshPlayText();
};

/// Registers the main menu window.
void RegisterMainWindows();

}  // namespace App
