#pragma once
// Small shell dialogs: the store-rating window (five stars; four or five open the store review
// and mark the game rated), the account-change window whose only button quits, and the
// network-error window that asks for network time again. Templates "UI/UIRateUs",
// "UI/UINoGame", "UI/UINetError".
//
// Main thread only.

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "src/Common/UIButton.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace App {

class UIRateUs final : public VelkResFrame::UIBase_Size {
public:
    static constexpr int kStars = 5;
    static constexpr int kReviewStars = 4;

    [[nodiscard]] Layer UILayer() const override { return Layer::Other; }
    void OnInit() override;

    /// Star `i` (0-4) tapped.
    void StarClick(Common::UIButton* button, int i);
    void SubmitBt();

    std::vector<engine::Handle<engine::Image>> stars;
    int star = 0;
    engine::Handle<engine::CanvasGroup> btC;

protected:
    void OnShow() override;
};

class UINoGame final : public VelkResFrame::UIBase_Size {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Other; }
    void OnInit() override;
};

class UINetError final : public VelkResFrame::UIBase_Size {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Other; }
    void OnInit() override;
    void Retry();
};

/// Registers the three windows and fills the shell routes that open them.
void RegisterShellWindows();

}  // namespace App
