/*
 * Wires the buttons of a developer panel to balance cheats and ad trials, and decides whether the
 * key that opens the panel gets installed. The balance buttons write through GamePrefs and then
 * raise a GoodsValue update on GameModel, while the ad buttons go through AppFaceMgr.
 * InstallDevToolsKey asks DevToolsEnabled first and then adds an engine system that polls F9 and
 * calls ToggleUITest.
 */
#include "src/App/UITest.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "src/App/AdMgr.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/Game/GameControl.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/UIPhotosSize.h"
#include "src/Common/UIButton.h"
#include "src/VelkResFrame/UIMgr.h"

namespace App {
namespace {

constexpr std::string_view kDevVariable = "COVE_DEV_AUTOMATION";

// A stored balance may already sit at the top of the range; adding must not wrap it.
int64_t Plus(int64_t value, int64_t add) {
    // Compares with max - add instead of testing the sum, since signed overflow is undefined. This
    // needs add >= 0, as kAddAmount is. With add 200, a value of max - 100 lies above max - 200
    // and gives max, while 1000 gives 1200.
    return value > std::numeric_limits<int64_t>::max() - add ? std::numeric_limits<int64_t>::max()
                                                             : value + add;
}

}  // namespace

void UITest::OnInit() {
    auto bind = [this](const char* path, void (UITest::*action)()) {
        // A path with no button in the template is skipped, so the other buttons still work. The
        // handler holds a plain this and so relies on the panel outliving its buttons' clicks.
        if (auto* bt = Find<Common::UIButton>(path)) bt->OnClick([this, action] { (this->*action)(); });
    };
    bind("Root/Panel/Win", &UITest::Win);
    bind("Root/Panel/AddDiamond", &UITest::AddDiamond);
    bind("Root/Panel/AddCoin", &UITest::AddCoin);
    bind("Root/Panel/Open", &UITest::Open_Ad);
    bind("Root/Panel/Reward", &UITest::Reward_Ad);
    bind("Root/Panel/Inter", &UITest::Inter_Ad);
    if (auto* close = Find<Common::UIButton>("Root/Panel/CloseBt")) close->OnClick([this] { Close(); });
}

void UITest::Win() {
    StartCor(WinIE());
}

engine::Routine UITest::WinIE() {
    // Looked up inside the routine, with nothing awaited before the call to Win, so the pointer
    // cannot go stale in between.
    Game::GameControl* control = Game::GameControl::Instance();
    if (!control) {
        engine::Log::Warning("UITest: no level is being played, nothing to win");
        co_return;
    }
    control->Win();
}

void UITest::AddDiamond() {
    auto& prefs = GamePrefs::Instance();
    // Stored before the update is raised, so a listener that reads the balance back gets the new
    // one.
    prefs.SetDiamond(Plus(prefs.Diamond(), kAddAmount));
    GameModel::Instance().DataUpdate(GameModelEvent::GoodsValue);
}

void UITest::AddCoin() {
    auto& prefs = GamePrefs::Instance();
    prefs.SetCoin(Plus(prefs.Coin(), kAddAmount));
    GameModel::Instance().DataUpdate(GameModelEvent::GoodsValue);
}

void UITest::Open_Ad() {
    AppFaceMgr::Instance().PlayOpenAd();
}

void UITest::Reward_Ad() {
    // The callback captures nothing and ToString is static, so an outcome that arrives after the
    // panel has closed needs no panel.
    AppFaceMgr::Instance().PlayRewardedAd(
        static_cast<int>(AdRewardedType::MoreCard),
        [](Common::AdCallBackData data) { engine::Log::Info("play_", ToString(data)); });
}

void UITest::Inter_Ad() {
    AppFaceMgr::Instance().PlayInterstitialAd(static_cast<int>(AdInterstitialType::Restart));
}

std::string UITest::ToString(const Common::AdCallBackData& data) {
    return std::string("AdCallBackData(ok: ") + (data.ok ? "True" : "False") +
           ", isClick: " + (data.isClick ? "True" : "False") + ")";
}

bool DevToolsEnabled() {
#if defined(COVE_DEV_AUTOMATION)
    return true;
#else
    // Copied into a std::string because getenv needs a terminated string, which a string_view does
    // not promise.
    const char* value = std::getenv(std::string(kDevVariable).c_str());
    // Exactly "1" enables the tools; unset, empty, "true" and "01" do not.
    return value && std::string_view(value) == "1";
#endif
}

void ToggleUITest() {
    auto& panel = VelkResFrame::UIMgr::GetUI<UITest>();
    if (panel.IsShow())
        panel.Close();
    else
        panel.Open();
}

bool InstallDevToolsKey() {
    if (!DevToolsEnabled()) return false;
    // One flag for the whole process: a second system would toggle the panel twice on one press,
    // opening and closing it at once. It is set after the check above, so a refused call leaves a
    // later one free to install.
    static bool installed = false;
    if (installed) return true;
    installed = true;
    // After Update, so the key state of this frame is read and the panel opens before drawing.
    engine::Engine::Instance().AddSystem(engine::Phase::Routines, "DevToolsKey", [] {
        if (engine::Input::GetKeyDown(engine::KeyCode::F9)) ToggleUITest();
    });
    engine::Log::Info("UITest: developer panel on F9");
    return true;
}

void RegisterDevToolsWindows() {
    VelkResFrame::UIMgr::RegisterWindow<UITest>();
    VelkResFrame::UIMgr::RegisterWindow<UIPhotosSize>();
}

}  // namespace App
