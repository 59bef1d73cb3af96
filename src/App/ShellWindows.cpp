/*
 * Wires the buttons of three small dialogs to their actions and makes the dialogs reachable.
 * RegisterShellWindows must run before the two routes are used, since it both registers the window
 * types and fills the routes that open them.
 */
#include "src/App/ShellWindows.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/GamePrefs.h"
#include "src/App/GameToPlatform.h"
#include "src/App/ServerMgr.h"
#include "src/App/ShellRoutes.h"
#include "src/VelkResFrame/UIMgr.h"

namespace App {
namespace {

constexpr float kSubmitDimmed = 0.3f;

}  // namespace

// ---- UIRateUs

void UIRateUs::OnInit() {
    if (auto* close = Find<Common::UIButton>("Root/CloseBt")) close->OnClick([this] { Close(); });
    if (auto* submit = Find<Common::UIButton>("Root/SubmitBt")) {
        submit->OnClick([this] { SubmitBt(); });
        btC = engine::Handle<engine::CanvasGroup>(submit->gameObject()->GetComponent<engine::CanvasGroup>());
    }
    stars.clear();
    for (int i = 0; i < kStars; ++i) {
        const std::string n = std::to_string(i);
        if (auto* bt = Find<Common::UIButton>("Root/Star/Star (" + n + ")"))
            bt->OnClick([this, i](Common::UIButton& b) { StarClick(&b, i); });
        // Added even when the image is missing, so that index k stays star k; StarClick skips the
        // empty handles.
        stars.emplace_back(Find<engine::Image>("Root/Star/StarImg (" + n + ")"));
    }
}

void UIRateUs::OnShow() {
    // The earlier choice stays lit, but submitting needs a new tap.
    if (btC) {
        btC->SetAlpha(kSubmitDimmed);
        btC->SetInteractable(false);
    }
}

void UIRateUs::StarClick(Common::UIButton*, int i) {
    if (btC) {
        btC->SetAlpha(1.0f);
        btC->SetInteractable(true);
    }
    // The index counts from 0 and the rating from 1: a tap on index 2 gives rating 3, lights
    // images 0 to 2 and darkens 3 and 4.
    star = i + 1;
    engine::Log::Info("StarClick ", star);
    for (int k = 0; k < static_cast<int>(stars.size()); ++k)
        if (stars[k]) stars[k]->gameObject()->SetActive(k <= i);
}

void UIRateUs::SubmitBt() {
    // Ratings 4 and 5 go to the store and set the rated flag; 1 to 3 only show the thanks and
    // leave the flag as it was.
    if (star >= kReviewStars) {
        GameToPlatform::Instance().ToStoreComment();
        GamePrefs::Instance().SetUIRateIsOk(true);
    } else {
        AppFaceMgr::Instance().NoticeMsg("Thanks for your feedback");
    }
    Close();
}

// ---- UINoGame

void UINoGame::OnInit() {
    if (auto* bt = Find<Common::UIButton>("Root/Panel/Bt")) bt->OnClick([] { engine::Application::Quit(); });
}

// ---- UINetError

void UINetError::OnInit() {
    if (auto* bt = Find<Common::UIButton>("Root/Panel/ReBt")) bt->OnClick([this] { Retry(); });
}

void UINetError::Retry() {
    Close();
    // The returned promise can be dropped, because SyncNewTime itself reports the outcome to the
    // app face.
    ServerMgr::Instance().SyncNewTime(false);
}

void RegisterShellWindows() {
    VelkResFrame::UIMgr::RegisterWindow<UIRateUs>();
    VelkResFrame::UIMgr::RegisterWindow<UINoGame>();
    VelkResFrame::UIMgr::RegisterWindow<UINetError>();
    auto& routes = ShellRoutes::Get();
    routes.openAccountChange = [] { VelkResFrame::UIMgr::OpenUI<UINoGame>(); };
    routes.openRateUs = [] { VelkResFrame::UIMgr::OpenUI<UIRateUs>(); };
}

}  // namespace App
