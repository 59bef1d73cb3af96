// UIButton, UIImage, UIText and UITextPro on a canvas.
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiFixture.h"
#include "src/Common/AppFace.h"
#include "src/Common/RegisterCommon.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIImage.h"
#include "src/Common/UIText.h"
#include "src/Common/UITextPro.h"

namespace {

using Common::UIButton;
using engine::Vector2;

// Replaces the click sound player with a recorder, so a test can check which audio ids were asked
// for, and in what number, without playing anything.
class UIWidgetTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Common::AppFace::SetClickSoundPlayer([this](int id) { sounds.push_back(id); });
    }
    void TearDown() override {
        // The player installed in SetUp captures this fixture, so it has to be dropped before the
        // fixture goes away; otherwise a later click would write into a dead sounds vector.
        Common::AppFace::SetClickSoundPlayer({});
        UiTest::TearDown();
    }
    // Builds a 300 x 150 button with an Image as the graphic that taps can hit, then runs one
    // frame so that it is ready for input. The audio id 4 differs from the default of 9, so a
    // recorded 4 proves that the button's own field was used.
    UIButton* MakeButton(Vector2 pos) {
        auto* go = MakeRect("Bt", canvasGo->transform(), pos, {300, 150})->gameObject();
        go->AddComponent<engine::Image>();
        auto* button = go->AddComponent<UIButton>();
        button->clickAudioId = 4;
        Frames(1);
        return button;
    }
    /// Quads drawn in plain colour (the underlines) among the graphic's mesh.
    static int PlainQuads(engine::Graphic& graphic) {
        // Underlines sit in sections with neither the main texture nor one of their own. A quad is
        // two triangles, so six indices make one quad.
        int indices = 0;
        for (const auto& section : graphic.GetMesh().sections())
            if (!section.useMainTexture && !section.texture) indices += section.indexCount;
        return indices / 6;
    }
    std::vector<int> sounds;
};

TEST_F(UIWidgetTest, AClickRunsTheListenersInOrderThenTheSound) {
    UIButton* button = MakeButton({0, 0});
    std::vector<std::string> calls;
    button->OnClick([&] { calls.push_back("a"); }).OnClick([&] { calls.push_back("b"); });
    // This overload hands the listener the button itself, so the third entry is the object's name,
    // "Bt".
    button->OnClick([&](UIButton& b) { calls.push_back(b.name()); });
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "Bt"}));
    EXPECT_EQ(sounds, std::vector<int>{4});
}

TEST_F(UIWidgetTest, ARefusedClickStillSounds) {
    UIButton* button = MakeButton({0, 0});
    int clicks = 0;
    button->OnClick([&] { ++clicks; });
    // Turning interaction off blocks the listeners but not the sound, which is still asked for
    // once.
    button->SetInteractable(false);
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sounds, std::vector<int>{4});
}

TEST_F(UIWidgetTest, AnInvisibleHitAreaCatchesTapsAndDrawsNothing) {
    UIButton* button = MakeButton({0, 0});
    int clicks = 0;
    button->OnClick([&] { ++clicks; });
    // Created after the button under the same parent, the cover lies in front of it, and at 400 x
    // 400 it hides the whole 300 x 150 button from taps.
    auto* cover = MakeRect("Cover", canvasGo->transform(), {0, 0}, {400, 400})
                      ->gameObject()
                      ->AddComponent<Common::UIImage>();
    Frames(1);
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(cover->GetMesh().vertices().empty());
    // The point (150, 150) is inside the cover's half size of 200, so it is hit even though the
    // mesh has no vertices.
    EXPECT_TRUE(cover->Raycast(ScreenOf({150, 150})));
}

TEST_F(UIWidgetTest, UnderlinesOnePerLine) {
    auto* text = MakeRect("Label", canvasGo->transform(), {0, 0}, {400, 200})
                     ->gameObject()
                     ->AddComponent<Common::UIText>();
    text->SetFont(font);
    text->SetFontSize(40);
    text->SetText("ab\ncd");
    Frames(1);
    EXPECT_EQ(PlainQuads(*text), 0) << "no underline unless asked for";
    // Counted before the underline is turned on, because the underline quads are expected after
    // the text's own vertices and are found by this offset.
    const int textVertices = text->GetMesh().currentVertCount();

    text->SetNeedUnderLine(true);
    text->SetLineColor(engine::Color::red());
    Frames(1);
    EXPECT_EQ(PlainQuads(*text), 2);
    const auto& verts = text->GetMesh().vertices();
    // Two lines give two quads of four vertices. This must stop the test on failure, since the
    // loop below indexes straight into the array.
    ASSERT_EQ(static_cast<int>(verts.size()), textVertices + 8);
    auto& gen = text->cachedTextGenerator();
    for (int line = 0; line < 2; ++line) {
        const engine::UIVertex* quad = &verts[static_cast<size_t>(textVertices + 4 * line)];
        // Each underline starts at the cursor position of its line's first character.
        const Vector2 origin =
            gen.characters()[static_cast<size_t>(gen.lines()[static_cast<size_t>(line)].startCharIdx)]
                .cursorPos;
        EXPECT_FLOAT_EQ(quad[0].position.x, origin.x);
        EXPECT_FLOAT_EQ(quad[1].position.x - quad[0].position.x, 40.0f) << "two characters of 20";
        EXPECT_FLOAT_EQ(quad[0].position.y, origin.y - 5.0f) << "hangs from the baseline";
        // The width is a fraction of the font size: 0.15 * 40 = 6 units thick. With the offset of
        // -5 the lower edge lies 11 below the origin.
        EXPECT_FLOAT_EQ(quad[3].position.y, origin.y - 0.15f * 40.0f - 5.0f);
        EXPECT_EQ(quad[2].color, engine::Color::red());
    }
}

// At 20 units a character, "abc " takes 80 and fits the width of 90, while a fifth character would
// need 100, so the text wraps before "def".
TEST_F(UIWidgetTest, WrappedLinesUnderlineToTheirLastCharacter) {
    auto* text = MakeRect("Label", canvasGo->transform(), {0, 0}, {90, 300})
                     ->gameObject()
                     ->AddComponent<Common::UIText>();
    text->SetFont(font);
    text->SetFontSize(40);
    text->SetText("abc def");
    text->SetNeedUnderLine(true);
    Frames(1);
    ASSERT_EQ(text->cachedTextGenerator().lineCount(), 2);
    const auto& verts = text->GetMesh().vertices();
    // The two underline quads are the last eight vertices: the first line's at first, the second
    // line's at first + 4.
    const size_t first = verts.size() - 8;
    EXPECT_FLOAT_EQ(verts[first + 1].position.x - verts[first].position.x, 80.0f)
        << "\"abc \": to the space's end";
    EXPECT_FLOAT_EQ(verts[first + 5].position.x - verts[first + 4].position.x, 60.0f) << "\"def\"";
    EXPECT_EQ(Common::UIText::GetLineEndPosition(text->cachedTextGenerator(), -3), 3);
    // The last line has no following line to measure from, so its end is the text length, 7, one
    // past the index of "f".
    EXPECT_EQ(Common::UIText::GetLineEndPosition(text->cachedTextGenerator(), 1), 7);
}

// With no characters there is no line to measure, so asking for an underline must not add a stray
// quad.
TEST_F(UIWidgetTest, AnEmptyTextDrawsNoUnderline) {
    auto* text = MakeRect("Label", canvasGo->transform(), {0, 0}, {400, 200})
                     ->gameObject()
                     ->AddComponent<Common::UIText>();
    text->SetFont(font);
    text->SetNeedUnderLine(true);
    Frames(1);
    EXPECT_EQ(text->GetMesh().currentVertCount(), 0);
}

TEST_F(UIWidgetTest, TemplatesCarryTheWidgetsAndTheirFields) {
    // Types can be created by name only once they are registered, so this comes before the
    // look-ups and the Create calls below.
    Common::RegisterCommonComponents();
    for (const char* type : {"UIButton", "UIImage", "UIText", "UITextPro", "UIBgAdapter", "UIBgAdapter_Size",
                             "LanguageItem", "CameraMgr", "Cam_BoundsAnchors", "AudioMgr", "AudioManageObj"})
        EXPECT_TRUE(engine::ComponentRegistry::Has(type)) << type;

    struct Case {
        const char* type;
        engine::Json fields;
    };
    const Case cases[] = {
        {"UIButton", {{"clickAudioId", 8}, {"interactable", false}}},
        {"UIText",
         {{"key", "Notice_1"},
          {"needUnderLine", true},
          {"lineColor", "#FF0000"},
          {"underLineWidth", 0.2},
          {"underLineOffset", -3},
          {"text", "x"},
          {"fontSize", 30}}},
        {"UITextPro", {{"key", "Free"}, {"text", "y"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto component = engine::ComponentRegistry::Create(c.type);
        ASSERT_TRUE(component);
        engine::FieldReader reader(c.fields, c.type, nullptr);
        component->ReadFields(reader);
        // An empty list means the component consumed every field given, so a key it does not know
        // would show up here.
        EXPECT_TRUE(reader.UnreadFields().empty());
        EXPECT_TRUE(reader.errors().empty());
        // The casts choose the checks that suit the created type; the others yield null and are
        // skipped.
        if (auto* button = dynamic_cast<UIButton*>(component.get())) {
            EXPECT_EQ(button->clickAudioId, 8);
            EXPECT_FALSE(button->interactable());
        }
        if (auto* text = dynamic_cast<Common::UIText*>(component.get())) {
            EXPECT_EQ(text->key, "Notice_1");
            EXPECT_TRUE(text->needUnderLine());
            EXPECT_EQ(text->lineColor(), engine::Color::red());
            EXPECT_FLOAT_EQ(text->underLineWidth(), 0.2f);
            EXPECT_FLOAT_EQ(text->underLineOffset(), -3.0f);
        }
        if (auto* pro = dynamic_cast<Common::UITextPro*>(component.get())) {
            EXPECT_EQ(pro->key, "Free");
        }
    }
}

TEST_F(UIWidgetTest, DefaultsOfTheUnderline) {
    // Built directly, without a game object, so the values seen are the members' own initial ones.
    Common::UIText text;
    EXPECT_FALSE(text.needUnderLine());
    EXPECT_FLOAT_EQ(text.underLineWidth(), 0.15f);
    EXPECT_FLOAT_EQ(text.underLineOffset(), -5.0f);
    EXPECT_EQ(UIButton().clickAudioId, 9);
}

}  // namespace
