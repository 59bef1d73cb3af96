/*
 * Binds the pause window's buttons to its methods and keeps the three switches in step with
 * AudioMgr, which holds their state. A switch tap inverts the stored value and then redraws all
 * three from it. Restart and Quit both close the window, but Restart waits for the answer of
 * UIPlay before it counts, while Quit counts at once. The two counters are separate, so a restart
 * never brings the next quit advertisement closer.
 */
#include "src/App/Game/UIPaused.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/App/AdMgr.h"
#include "src/App/Game/GameControl.h"
#include "src/App/Game/UIFail.h"
#include "src/App/Game/UIHint.h"
#include "src/App/Game/UIPlay.h"
#include "src/App/Game/UIWin.h"
#include "src/Common/AppFace.h"
#include "src/Common/AudioMgr.h"
#include "src/Common/UIButton.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Game {
namespace {

constexpr const char* kMusic = "Root/Panel/Layout/Music";
constexpr const char* kSound = "Root/Panel/Layout/Sound";
constexpr const char* kVibrate = "Root/Panel/Layout/Vibrate";

/// Counts one more use; true on the 2nd, 4th, … use.
bool CountEverySecond(int& count) {
    // The test uses the value before the increment: a count of 0 gives false and becomes 1, then 1
    // gives true and becomes 2.
    return count++ % 2 == 1;
}

void RequestInterstitial(App::AdInterstitialType type) {
    (void)Common::AppFace::Instance().PlayInterstitialAd(static_cast<int>(type));
}

}  // namespace

void UIPaused::OnInit() {
    UIBase_Size::OnInit();
    // A button missing from the template is skipped, and the others are still bound.
    auto bind = [this](const char* path, void (UIPaused::*action)()) {
        if (auto* bt = Find<Common::UIButton>(path)) bt->OnClick([this, action] { (this->*action)(); });
    };
    bind("Root/Panel/CloseBt", &UIPaused::Close);
    bind(kMusic, &UIPaused::Music);
    bind(kSound, &UIPaused::Sound);
    bind(kVibrate, &UIPaused::Vibrate);
    bind("Root/Panel/HintBt", &UIPaused::HintClick);
    bind("Root/Panel/RestartBt", &UIPaused::RestartClick);
    bind("Root/Panel/QuitBt", &UIPaused::QuitClick);
}

void UIPaused::OnShow() {
    UIBase_Size::OnShow();
    Refresh();
}

// Exactly one of the two children is active afterwards, provided both exist.
void UIPaused::RefreshSwitch(const char* path, bool on) {
    engine::GameObject* sw = Find(path);
    if (!sw) return;
    if (auto* t = sw->transform()->Find("On")) t->gameObject()->SetActive(on);
    if (auto* t = sw->transform()->Find("Off")) t->gameObject()->SetActive(!on);
}

void UIPaused::Refresh() {
    RefreshSwitch(kMusic, Common::AudioMgr::orMusic());
    RefreshSwitch(kSound, Common::AudioMgr::orSound());
    RefreshSwitch(kVibrate, Common::AudioMgr::orVibrate());
}

// Music needs more than the stored switch: the background track is started or paused here as well,
// after the new value is set.
void UIPaused::Music() {
    const bool on = !Common::AudioMgr::orMusic();
    Common::AudioMgr::SetOrMusic(on);
    Refresh();
    if (on)
        Common::AudioMgr::PlayCurBGM();
    else
        Common::AudioMgr::PauseAllBGM();
}

void UIPaused::Sound() {
    Common::AudioMgr::SetOrSound(!Common::AudioMgr::orSound());
    Refresh();
}

void UIPaused::Vibrate() {
    Common::AudioMgr::SetOrVibrate(!Common::AudioMgr::orVibrate());
    Refresh();
}

void UIPaused::HintClick() {
    VelkResFrame::UIMgr::OpenUI<UIHint>();
}

void UIPaused::RestartClick() {
    Close();
    VelkResFrame::UIMgr::GetUI<UIPlay>().Open([](bool isPlay) {
        // Runs once UIPlay has its answer. Both answers count as a restart decision; only a
        // refusal also leads back to the map.
        auto& window = VelkResFrame::UIMgr::GetUI<UIPaused>();
        if (!isPlay) BackToMain([] { VelkResFrame::UIMgr::GetUI<UIPaused>().Close(); });
        if (CountEverySecond(window.loseCount)) RequestInterstitial(App::AdInterstitialType::Restart);
    });
}

// The window closes and the quit is counted even without a table, so the button never leaves the
// player stuck here.
void UIPaused::QuitClick() {
    if (GameControl* control = GameControl::Instance())
        control->Quit();
    else
        engine::Log::Warning("UIPaused: no card table to give up");
    Close();
    if (CountEverySecond(quitCount)) RequestInterstitial(App::AdInterstitialType::Quit);
}

void RegisterCardWindows() {
    VelkResFrame::UIMgr::RegisterWindow<UIPlay>();
    VelkResFrame::UIMgr::RegisterWindow<UIWin>();
    VelkResFrame::UIMgr::RegisterWindow<UIFail>();
    VelkResFrame::UIMgr::RegisterWindow<UIPaused>();
}

}  // namespace Game
