/*
 * Collects the app's registrations into two passes: component types go by template argument or
 * helper function to the engine's registry, windows and scenes to the window manager and each
 * module's own registration function. The window pass also fills the callback table of
 * GameControl, so the window types behind the card table's calls are named here. The two passes do
 * not call each other, so start-up has to run both.
 */
#include "src/App/RegisterApp.h"

#include "engine/core/ComponentRegistry.h"
#include "src/App/AdMgr.h"
#include "src/App/AppScenes.h"
#include "src/App/Fx_png.h"
#include "src/App/Game/CardItem.h"
#include "src/App/Game/Fx_Card_Skill.h"
#include "src/App/Game/GameBgControl.h"
#include "src/App/Game/GameControl.h"
#include "src/App/Game/GameScene.h"
#include "src/App/Game/GuideControl.h"
#include "src/App/Game/UIFail.h"
#include "src/App/Game/UIGame.h"
#include "src/App/Game/UIHint.h"
#include "src/App/Game/UIPaused.h"
#include "src/App/Game/UIWin.h"
#include "src/App/LevelMap/MainScene.h"
#include "src/App/ShellWindows.h"
#include "src/App/StartUp.h"
#include "src/App/UIReward.h"
#include "src/App/UIShop.h"
#include "src/App/UITest.h"
#include "src/App/VagueBg.h"
#include "src/VelkResFrame/UIMgr.h"
#include "src/VelkResFrame/UINotice.h"

namespace App {

void RegisterAppComponents() {
    LevelMap::RegisterLevelMapComponents();
    RegisterDevToolsComponents();
    engine::ComponentRegistry::Register<Game::GameBgControl>();
    engine::ComponentRegistry::Register<Game::CardItem>();
    engine::ComponentRegistry::Register<Game::GameControl>();
    Game::RegisterFxComponents();
    engine::ComponentRegistry::Register<Game::GuideControl>();
    engine::ComponentRegistry::Register<VagueBg>();
}

void InstallCardTableHooks() {
    using VelkResFrame::UIMgr;
    // windows() hands out a reference, so the assignments below fill GameControl's own table. The
    // lambdas capture nothing and look a window up only when called, so filling the table opens no
    // window. The win and shop entries fetch the window and call its own opening method instead of
    // OpenUI.
    Game::GameControl::Windows& hooks = Game::GameControl::windows();
    hooks.openGame = [] { UIMgr::OpenUI<Game::UIGame>(); };
    hooks.closeGame = [] { UIMgr::CloseUI<Game::UIGame>(); };
    hooks.openHint = [] { UIMgr::OpenUI<Game::UIHint>(); };
    hooks.openWinWait = [] { UIMgr::GetUI<Game::UIWin>().OpenWait(); };
    hooks.openFail = [] { UIMgr::OpenUI<Game::UIFail>(); };
    hooks.openShop = [] { UIMgr::GetUI<UIShop>().Open(); };
}

void RegisterAppWindowsAndScenes() {
    VelkResFrame::UIMgr::RegisterWindow<VelkResFrame::UINotice>();
    VelkResFrame::UIMgr::RegisterWindow<UIReward>();
    VelkResFrame::UIMgr::RegisterWindow<UIAdLoading>();
    AdMgr::InstallRoutes();
    RegisterShellWindows();
    RegisterShopWindows();
    RegisterDevToolsWindows();
    RegisterStartUp();
    Game::RegisterGameBarWindows();
    Game::RegisterCardWindows();
    InstallCardTableHooks();
    RegisterAppScenes();
    Game::RegisterGameTestScene();
}

}  // namespace App
