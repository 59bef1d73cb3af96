#pragma once
// The island's main bar, open while the player walks the island. Down the left: the block map
// (settings and map buttons), leave, construction menu, edit mode, backpack. On the right the
// buttons the character drives (capture, let go, fish) and a rewarded-ad offer that comes up and
// goes down every 5 s with coins, wood or stone scaled by the player level.
//
// Showing the bar opens the joystick, the top bar and the level bar with it, and starts the
// tutorial once per install (or resumes an interrupted one, UIGuide.h). While the tutorial wants a reduced
// bar (UIGuide::IsShowUIMainIcon false) only the settings button stays.
//
// The offer the player pressed is the one paid, even when the 5 s toggle draws a new one while
// the ad plays.
//
// Template "UIIsland/UIMain_Island": "Root/Left/{SettingBt,MapBt,ExitBt,ConstructBt,EditBt,
// BackpackBt}", "Root/Right/{CaptureBt,LetGoBt,FishingBt}", "Root/Right/AdReward" with "Icon" and
// "UIText". Layer Meun.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "src/Island/Panels/Guide/GuideTarget.h"
#include "src/Island/Panels/Windows/UIRewardData.h"
#include "src/VelkResFrame/UIBase.h"

namespace engine {
class Image;
class Text;
class RectTransform;
}  // namespace engine
namespace Common {
class UIButton;
}

namespace Island {

class UIMain_Island final : public VelkResFrame::UIBase {
public:
    static constexpr float kAdToggleTime = 5.0f;
    static constexpr float kAdScaleTime = 0.2f;

    [[nodiscard]] Layer UILayer() const override { return Layer::Meun; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    void OnInit() override;
    /// Shows or hides the bar without opening or closing the window (placement hides it).
    void SetActive(bool active);
    /// The tutorial's marked buttons follow UIGuide::IsShowUIMainIcon.
    void RefresGuideIcon();
    /// Capture while an animal is near and another can be carried; let go while one is carried.
    void RefreshAnimalUI(bool isAnimal, int holdAnimalCount, int maxHoldAnimalCount);
    /// Fishing at the shore, once a fishing rod is held.
    void RefreshFishingUI(bool isFishing);
    /// The construct button's image rectangle and the button (spotlight of the tutorial); none
    /// before the bar is bound.
    [[nodiscard]] GuideTarget GetGuideConstructBtRect() const;
    [[nodiscard]] engine::RectTransform* GetGuideTr() const;
    [[nodiscard]] engine::RectTransform* GetGuideTr2() const;

    /// Toggles the ad button: down, or up with a freshly drawn offer.
    void ShowAdReward();
    /// Asks for a rewarded ad for the offer shown now.
    void AdRewardClick();
    /// The offer of draw 0 (coins), 1 (wood) or 2 (stone) at player level `level`.
    [[nodiscard]] static UIRewardData Offer(int draw, int level);
    /// The button text of an offer ("硬币+300").
    [[nodiscard]] static std::string OfferText(const UIRewardData& offer);

    engine::Handle<engine::GameObject> captureBt;
    engine::Handle<engine::GameObject> letGoBt;
    engine::Handle<engine::GameObject> fishingBt;
    engine::Handle<engine::GameObject> constructBt;
    bool isShowAdReward = false;
    engine::Handle<engine::GameObject> adRewardBt;
    engine::Handle<engine::Image> adRewardIcon;
    engine::Handle<engine::Text> adRewardText;
    std::optional<UIRewardData> uIRewardData;
    std::vector<engine::Handle<engine::GameObject>> guideIconHides;

protected:
    void OnShow() override;
    void OnClose() override;

private:
    engine::Routine AdLoop();
    bool bound_ = false;
};

}  // namespace Island
