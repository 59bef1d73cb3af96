/*
 * Binds animation clips written as short JSON strings to small object trees and samples them at
 * chosen times, then reads the transforms, sprites and UI components back. Curve paths are
 * relative to the root handed to ClipBinding, so in the fixture's tree they start at Point and not
 * at Fx. Assets are looked up when the binding is constructed, and Sample then writes the values
 * for one time. Sprites, components and property registrations therefore have to be in place
 * before a binding is made.
 */
#include "engine/animation/ClipBinding.h"

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "engine/animation/AnimationBindings.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;
using animtest::Clip;

namespace {

class ClipBindingTest : public animtest::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        root = GameObject::Create("Fx");
        // The inner Create puts Point under the root and the outer one puts Img under Point, which
        // gives the path "Point/Img". No pointer to Point is kept, so a test that needs it uses
        // Find.
        img = GameObject::Create("Img", GameObject::Create("Point", root->transform())->transform());
        renderer = img->AddComponent<SpriteRenderer>();
    }
    /// Binds and samples in one go, as a player does each frame.
    void SampleAt(const std::shared_ptr<AnimationClip>& clip, float t) {
        // A failed ASSERT returns from this helper alone: the failure is recorded, but the calling
        // test carries on with its next line.
        ASSERT_NE(clip, nullptr);
        ClipBinding(clip, *root).Sample(t);
    }

    // The fixture never deletes these. Once a test destroys img, neither img nor renderer may be
    // dereferenced.
    GameObject* root = nullptr;
    GameObject* img = nullptr;
    SpriteRenderer* renderer = nullptr;
};

TEST_F(ClipBindingTest, MovesAChildByPathAndSwapsItsSprite) {
    auto a = animtest::MakeSprite("vine_0");
    auto b = animtest::MakeSprite("vine_1");
    resolver->Put<Sprite>("Fx/vine_0", a);
    resolver->Put<Sprite>("Fx/vine_1", b);
    auto clip = Clip(R"({"curves": [
        {"path": "Point/Img", "property": "localPosition.y", "keys": [[0, 0], [1, 4]]},
        {"path": "Point/Img", "type": "SpriteRenderer", "property": "sprite", "keys": [[0, "Fx/vine_0"], [0.5, "Fx/vine_1"]]}]})");
    ClipBinding binding(clip, *root);
    // Taken after construction, so the lookups made while binding are not counted against the
    // samples below.
    const int resolved = resolver->calls;
    // The position runs from 0 to 4 over one second, so 0.25 gives 1. Sprites hold the latest key
    // reached: vine_0 at 0.25, vine_1 from exactly 0.5, and vine_0 again when time goes back to
    // 0.1.
    binding.Sample(0.25f);
    EXPECT_FLOAT_EQ(img->transform()->localPosition().y, 1.0f);
    EXPECT_EQ(renderer->sprite(), a);
    binding.Sample(0.5f);
    EXPECT_EQ(renderer->sprite(), b);
    binding.Sample(0.1f);
    EXPECT_EQ(renderer->sprite(), a);
    EXPECT_EQ(resolver->calls, resolved);  // assets are looked up when bound, not per sample
}

TEST_F(ClipBindingTest, AMissingChildPathIsLoggedOnceAndLeftOut) {
    // Declared before the binding so that warnings raised during construction are captured too.
    LogCapture log;
    auto clip = Clip(R"({"curves": [
        {"path": "Point/Gone", "property": "localPosition.x", "keys": [[0, 5], [1, 6]]},
        {"path": "Point/Gone", "property": "localPosition.y", "keys": [[0, 5], [1, 6]]},
        {"path": "Point", "property": "localScale.x", "keys": [[0, 1], [1, 3]]}]})",
                     "Grow");
    ClipBinding binding(clip, *root);
    // A step of 0.25 is exact in binary, so the loop takes five samples and ends on exactly 1.0,
    // where the scale key is 3. A step such as 0.1 could miss the end through rounding.
    for (float t = 0.0f; t <= 1.0f; t += 0.25f) binding.Sample(t);
    // Two curves name the missing child and five samples run, yet one warning is expected: it is
    // per path, not per curve or frame.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("AnimationClip 'Grow' on 'Fx': no child 'Point/Gone'"));
    EXPECT_FLOAT_EQ(root->transform()->Find("Point")->localScale().x, 3.0f);  // the rest still plays
    EXPECT_EQ(root->transform()->childCount(), 1);
}

TEST_F(ClipBindingTest, MissingComponentsPropertiesAndAssetsAreLoggedOnceEach) {
    LogCapture log;
    // One fault per curve, in order: a component Point lacks, an unknown property name, an asset
    // the resolver does not have, and a text key on a numeric property.
    auto clip = Clip(R"({"curves": [
        {"path": "Point", "type": "SpriteRenderer", "property": "color.a", "keys": [[0, 1]]},
        {"path": "Point/Img", "type": "SpriteRenderer", "property": "glow", "keys": [[0, 1]]},
        {"path": "Point/Img", "type": "SpriteRenderer", "property": "sprite", "keys": [[0, "Fx/none"]]},
        {"path": "Point/Img", "property": "localPosition.x", "keys": [[0, "Fx/none"]]}]})");
    auto keep = animtest::MakeSprite("keep");
    renderer->SetSprite(keep);
    ClipBinding binding(clip, *root);
    binding.Sample(0.0f);
    binding.Sample(0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(log.Contains("'Point' has no SpriteRenderer"));
    EXPECT_TRUE(log.Contains("no animated property SpriteRenderer.glow"));
    EXPECT_TRUE(log.Contains("asset 'Fx/none' not found"));
    EXPECT_TRUE(log.Contains("Transform.localPosition.x takes numbers"));
    EXPECT_EQ(renderer->sprite(), keep);  // a missing asset leaves what is shown
}

TEST_F(ClipBindingTest, ActiveAndEnabledCurvesStepRatherThanBlend) {
    auto clip = Clip(R"({"curves": [
        {"path": "Point/Img", "type": "GameObject", "property": "active", "keys": [[0, 1], [1, 0]]},
        {"path": "Point/Img", "type": "SpriteRenderer", "property": "m_Enabled", "keys": [[0, 0], [0.5, 1]]}]})");
    ClipBinding binding(clip, *root);
    // Blending the active keys would give 0.1 here, but the key at 0 holds until 1.0 is reached.
    // The enabled curve passed its key at 0.5, so it reads 1, and going back to 0.25 returns it to
    // 0.
    binding.Sample(0.9f);
    EXPECT_TRUE(img->activeSelf());  // not half-way to off
    EXPECT_TRUE(renderer->enabled());
    binding.Sample(0.25f);
    EXPECT_FALSE(renderer->enabled());
    binding.Sample(1.0f);
    EXPECT_FALSE(img->activeSelf());
    binding.Sample(0.0f);  // an inactive object is still driven
    EXPECT_TRUE(img->activeSelf());
}

TEST_F(ClipBindingTest, UiPropertiesReachDerivedTypes) {
    GameObject* ui = GameObject::Create("Panel", nullptr, true);
    GameObject* icon = GameObject::Create("Icon", ui->transform(), true);
    auto* image = icon->AddComponent<Image>();
    auto* group = ui->AddComponent<CanvasGroup>();
    // The last curve has no path and so drives the bound root, Panel. The rotation curve has no
    // type and lands on the transform, which is read back below through the RectTransform.
    auto clip = Clip(R"({"curves": [
        {"path": "Icon", "type": "Image", "property": "color.a", "keys": [[0, 1], [1, 0]]},
        {"path": "Icon", "type": "Image", "property": "fillAmount", "keys": [[0, 0], [1, 1]]},
        {"path": "Icon", "type": "RectTransform", "property": "anchoredPosition.x", "keys": [[0, 0], [1, 100]]},
        {"path": "Icon", "type": "RectTransform", "property": "localScale.y", "keys": [[0, 1], [1, 2]]},
        {"path": "Icon", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]},
        {"type": "CanvasGroup", "property": "alpha", "keys": [[0, 1], [1, 0.5]]}]})");
    // Halfway values: fillAmount 0.5, position 50, scale 1.5, angle 45, and a group alpha of 0.75
    // because it runs from 1 to 0.5.
    ClipBinding(clip, *ui).Sample(0.5f);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    auto* rect = icon->rectTransform();
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(rect->localScale().y, 1.5f);
    EXPECT_FLOAT_EQ(rect->localEulerAngles().z, 45.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
}

class Spinner : public ComponentT<Spinner> {
public:
    static constexpr std::string_view kTypeName = "Spinner";
    float turn = 0.0f;
};

TEST_F(ClipBindingTest, GameComponentsAddTheirOwnProperties) {
    // Registration comes before SampleAt builds the binding. The clip asks for "m_TurnSpeed" while
    // the name registered is "turnSpeed", so the prefixed spelling has to find the same setter.
    AnimationBindings::Register<Spinner>("Spinner", "turnSpeed", [](Spinner& s, float v) { s.turn = v; });
    auto* spinner = img->AddComponent<Spinner>();
    SampleAt(Clip(R"({"curves": [{"path": "Point/Img", "type": "Spinner", "property": "m_TurnSpeed",
                                  "keys": [[0, 0], [2, 8]]}]})"),
             0.5f);
    // The curve climbs from 0 to 8 in two seconds, so 0.5 s gives 2.
    EXPECT_FLOAT_EQ(spinner->turn, 2.0f);
}

TEST_F(ClipBindingTest, ADestroyedTargetIsSkipped) {
    auto clip = Clip(
        R"({"curves": [{"path": "Point/Img", "property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]})");
    ClipBinding binding(clip, *root);
    // Destroyed after binding, so Sample meets a target that existed when the path was resolved.
    DestroyImmediate(img);
    binding.Sample(0.5f);  // no crash, nothing to write
    EXPECT_EQ(root->transform()->Find("Point/Img"), nullptr);
}

}  // namespace
