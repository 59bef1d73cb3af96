/*
 * Shows the stored balances in a small window and sets up the scene that drives it. The scene
 * builder creates the shell objects, a tagged camera and a starter component, whose Start installs
 * the app face, opens the window and changes to the main scene. While open, the window listens to
 * GameModel and reads the store again on GoodsValue.
 */
#include "src/App/UIShellTest.h"

#include <string>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/AppScenes.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/Transition.h"
#include "src/VelkResFrame/UIMgr.h"

namespace App {
namespace {

// Starts the run once every object of the scene is awake (the window manager included).
class ShellTestStarter final : public engine::ComponentT<ShellTestStarter> {
public:
    static constexpr std::string_view kTypeName = "ShellTestStarter";
    void Start() override {
        AppFaceMgr::Instance().Init();
        VelkResFrame::UIMgr::OpenUI<UIShellTest>();
        Transition::LoadScene(SceneType::Main);
    }
};

}  // namespace

void UIShellTest::OnShow() {
    // The check keeps a repeated show from registering the window twice.
    if (!GameModel::Instance().IsRegistered(this)) GameModel::Instance().RegisterDataUpdate(this);
    Refresh();
}

void UIShellTest::OnClose() {
    GameModel::Instance().UnRegisterDataUpdate(this);
}

// Covers a window destroyed without being closed, which would leave GameModel holding a dead
// listener. After a normal close it simply unregisters again.
void UIShellTest::OnDestroy() {
    GameModel::Instance().UnRegisterDataUpdate(this);
}

void UIShellTest::UpdateData(int code) {
    if (code == static_cast<int>(GameModelEvent::GoodsValue)) Refresh();
}

void UIShellTest::Refresh() {
    GamePrefs& prefs = GamePrefs::Instance();
    // A path missing from the template is skipped, so the other values still appear.
    auto show = [this](const char* path, long long value) {
        if (auto* text = Find<engine::Text>(path)) text->SetText(std::to_string(value));
    };
    show("Root/Panel/Coin/Value", prefs.Coin());
    show("Root/Panel/Diamond/Value", prefs.Diamond());
    show("Root/Panel/Props_0/Value", prefs.PregameProps(Game::PregamePropsType::PregameProps_0));
    show("Root/Panel/Props_1/Value", prefs.PregameProps(Game::PregamePropsType::PregameProps_1));
    show("Root/Panel/Props_2/Value", prefs.PregameProps(Game::PregamePropsType::PregameProps_2));
}

void RegisterShellTestScene() {
    VelkResFrame::UIMgr::RegisterWindow<UIShellTest>();
    engine::SceneManager::RegisterScene("ShellTest", [](engine::Scene&) {
        // The shell objects come first, since the starter needs the window manager when it opens
        // the window.
        EnsureShellObjects();
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        engine::GameObject::Create("ShellTest")->AddComponent<ShellTestStarter>();
    });
}

}  // namespace App
