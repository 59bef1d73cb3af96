// The blurred backdrop: its own material copy (the template's stays sharp), the blur in on
// enabling and out on Close, and an image without a material getting a blur of its own.

#include "src/App/VagueBg.h"

#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "support/EngineFixture.h"

namespace {

using App::VagueBg;

class VagueBgTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        engine::RegisterUiComponents();
        engine::SceneManager::RegisterScene("S", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("S");
    }
    static void Seconds(double s) { engine::Engine::Instance().RunSeconds(s); }

    /// An inactive image object with `material`, carrying a backdrop; activate to show it.
    static VagueBg* Make(std::shared_ptr<engine::Material> material) {
        auto* go = engine::GameObject::Create("VagueBg");
        go->SetActive(false);
        auto* image = go->AddComponent<engine::Image>();
        if (material) image->SetMaterial(material);
        return go->AddComponent<VagueBg>();
    }
};

TEST_F(VagueBgTest, EnablingBlursInOnItsOwnMaterialAndCloseBlursOut) {
    auto shared = std::make_shared<engine::Material>(engine::shaders::kBlur);
    shared->SetFloat(VagueBg::kRadius, 3.0f);
    VagueBg* bg = Make(shared);
    bg->gameObject()->SetActive(true);
    ASSERT_TRUE(bg->Material());
    EXPECT_NE(bg->Material(), shared);
    EXPECT_EQ(bg->gameObject()->GetComponent<engine::Image>()->material(), bg->Material());
    EXPECT_FLOAT_EQ(bg->Radius(), 0.0f);
    Seconds(0.1);
    EXPECT_GT(bg->Radius(), 0.0f);
    EXPECT_LT(bg->Radius(), VagueBg::kShowRadius);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(bg->Radius(), VagueBg::kShowRadius);
    EXPECT_FLOAT_EQ(shared->GetFloat(VagueBg::kRadius), 3.0f);

    bg->Close(0.0f, 0.1f);
    Seconds(0.15);
    EXPECT_FLOAT_EQ(bg->Radius(), 0.0f);
    // Showing again starts from sharp, not from where the last blur ended.
    bg->Close(4.0f, 0.1f);
    Seconds(0.15);
    bg->Show(2.0f, 0.2f);
    EXPECT_FLOAT_EQ(bg->Radius(), 0.0f);
}

TEST_F(VagueBgTest, AnImageWithoutAMaterialGetsABlurOfItsOwnOnce) {
    VagueBg* bg = Make(nullptr);
    bg->Init();
    ASSERT_TRUE(bg->Material());
    EXPECT_EQ(bg->Material()->shader, engine::shaders::kBlur);
    const auto first = bg->Material();
    bg->gameObject()->SetActive(true);
    EXPECT_EQ(bg->Material(), first);
}

}  // namespace
