// Scenes that open one shop-side window each over an empty table, for scripted runs and
// screenshots: "ShopTest_UIShop", "ShopTest_UIAdorn", "ShopTest_UIBuyProps", "ShopTest_UIGoodsAd",
// "ShopTest_UISetting". The scene stays put (no change to the main scene), so nothing else opens;
// it counts as the main scene for the purchase grant.

#include "src/App/ShopTestScene.h"

#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/AppScenes.h"
#include "src/App/SceneType.h"
#include "src/App/Transition.h"
#include "src/App/UIAdorn.h"
#include "src/App/UIBuyProps.h"
#include "src/App/UIGoodsAd.h"
#include "src/App/UISetting.h"
#include "src/App/UIShop.h"
#include "src/VelkResFrame/UIMgr.h"

namespace App {
namespace {

// Opens the scene's window once every object of the scene is awake (the window manager included).
class ShopTestStarter final : public engine::ComponentT<ShopTestStarter> {
public:
    static constexpr std::string_view kTypeName = "ShopTestStarter";
    std::function<void()> open;
    void Start() override {
        AppFaceMgr::Instance().Init();
        // These windows open from the main scene, where purchases show the reward window.
        Transition::curSceneType = SceneType::Main;
        if (open) open();
    }
};

void AddScene(const std::string& window, std::function<void()> open) {
    engine::SceneManager::RegisterScene("ShopTest_" + window, [open](engine::Scene&) {
        EnsureShellObjects();
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(engine::Color{0.118f, 0.420f, 0.278f, 1.0f});
        engine::GameObject::Create("ShopTest")->AddComponent<ShopTestStarter>()->open = open;
    });
}

}  // namespace

void RegisterShopTestScenes() {
    using VelkResFrame::UIMgr;
    AddScene("UIShop", [] { UIMgr::GetUI<UIShop>().Open(); });
    AddScene("UIAdorn", [] { UIMgr::GetUI<UIAdorn>().Open(); });
    AddScene("UIBuyProps", [] { UIMgr::GetUI<UIBuyProps>().Open(Game::PregamePropsType::PregameProps_1); });
    AddScene("UIGoodsAd", [] { UIMgr::GetUI<UIGoodsAd>().Open(Game::GoodsType::Coin); });
    AddScene("UISetting", [] { UIMgr::GetUI<UISetting>().Open(); });
}

}  // namespace App
