/*
 * Builds a scene that shows the spotlight on a real button without the tutorial. The scene
 * callback sets up the shell and the island and adds a starter component, which waits for the main
 * bar to settle, then creates a mask and starts a GuideController on it. The callback given to the
 * guide presses the button when the circle is tapped.
 */
#include "src/Island/Panels/Guide/GuideTestScene.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "src/Island/Panels/Bars/UIMain_Island.h"
#include "src/Island/Panels/Guide/GuideController.h"
#include "src/Island/World/Scene/IslandScene.h"
#include "src/Island/World/Scene/IslandTestShell.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {
namespace {

constexpr const char* kTargetPath = "Root/Left/BackpackBt";
// The bar lays itself out in its first frames; the circle is placed once, on the settled button.
constexpr int kSettleFrames = 3;

class SpotlightTestStarter final : public engine::ComponentT<SpotlightTestStarter> {
public:
    static constexpr std::string_view kTypeName = "SpotlightTestStarter";
    void Update() override {
        // Equality makes this run once: updates 1 and 2 return, 3 builds the mask, and later
        // counts return again. A failed lookup is therefore not retried.
        if (++frames != kSettleFrames) return;
        auto* mgr = VelkResFrame::UIMgr::Instance();
        engine::GameObject* bar = VelkResFrame::UIMgr::FindOpenWindow("UIMain_Island");
        engine::Transform* target = bar ? bar->transform()->Find(kTargetPath) : nullptr;
        if (!mgr || !target) {
            engine::Log::Error("IslandTest_Spotlight: no main bar with ", kTargetPath);
            return;
        }
        engine::GameObject* mask =
            engine::GameObject::Create("Mask", mgr->GetLayer(VelkResFrame::UILayer::Guide), true);
        engine::RectTransform* rect = mask->rectTransform();
        // Anchors at opposite corners with zero offsets stretch the mask over the whole layer.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
        auto* image = mask->AddComponent<engine::Image>();
        image->SetColor(engine::Color{0.05f, 0.09f, 0.16f, 1.0f});
        // Must be set before guide->Init(), which copies the material the image has at that time.
        image->SetMaterial(engine::Resources::Load<engine::Material>("UIIsland/Mat/GuideMask"));
        auto* guide = mask->AddComponent<GuideController>();
        guide->Init();
        // The callback holds a handle and tests it when tapped, because the button may be gone by
        // then.
        engine::Handle<engine::Button> button(target->gameObject()->GetComponent<engine::Button>());
        guide->StartGuideWithTarget(target->gameObject()->rectTransform(), [button] {
            if (auto* b = button.Get()) b->Press();
        });
    }
    int frames = 0;
};

}  // namespace

void RegisterGuideTestScene() {
    engine::SceneManager::RegisterScene("IslandTest_Spotlight", [](engine::Scene&) {
        EnsureTestShell();
        BuildIslandScene();
        engine::GameObject::Create("SpotlightTest")->AddComponent<SpotlightTestStarter>();
    });
}

}  // namespace Island
