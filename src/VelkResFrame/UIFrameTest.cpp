/*
 * Wires the buttons of a test window and builds in code the scene that hosts it.
 * RegisterFrameworkTestScene registers both window types with UIMgr, then a builder for "UITest"
 * that makes the camera, manager, event system and a starter object. The starter's Start opens the
 * window; from there the toast button counts a press and passes the text to UINotice.
 */
#include "src/VelkResFrame/UIFrameTest.h"

#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIMgr.h"
#include "src/VelkResFrame/UINotice.h"

namespace VelkResFrame {

void UIFrameTest::OnInit() {
    // A view without this button still gets its close button wired, as each lookup is tested
    // separately.
    if (auto* toast = Find<engine::Button>("Root/Panel/ToastBt")) {
        toast->onClick.AddListener([this] {
            ++presses_;
            UIMgr::GetUI<UINotice>().OpenMsg(kToastText);
        });
    }
    // Calls UIBase_Size::Close, so "Root" folds away before the base Close runs.
    if (auto* close = Find<engine::Button>("Root/Panel/CloseBt"))
        close->onClick.AddListener([this] { Close(); });
}

namespace {

// Opens the test window once every object of the scene is awake (the manager included).
class UIFrameTestStarter final : public engine::ComponentT<UIFrameTestStarter> {
public:
    static constexpr std::string_view kTypeName = "UIFrameTestStarter";
    void Start() override { UIMgr::OpenUI<UIFrameTest>(); }
};

}  // namespace

void RegisterFrameworkTestScene() {
    UIMgr::RegisterWindow<UIFrameTest>();
    UIMgr::RegisterWindow<UINotice>();
    engine::SceneManager::RegisterScene("UITest", [](engine::Scene&) {
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(engine::Color{0.118f, 0.420f, 0.278f, 1.0f});  // felt green

        // If the template can't be loaded, the rest of the scene is still built.
        if (auto manager = Mgr::ResMgr::LoadAb<engine::Template>("Prefab", "UIMgr")) manager->Instantiate();
        auto* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        engine::GameObject::Create("UITest")->AddComponent<UIFrameTestStarter>();
    });
}

}  // namespace VelkResFrame
