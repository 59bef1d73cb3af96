/*
 * Exercises UI components as data and as objects: creating them from a type name, filling them
 * from JSON, cloning a tree that holds references, and fitting a canvas to the screen. The JSON
 * tests hand a FieldReader to ReadFields and then look at both the component and what the reader
 * recorded. The fixture supplies the canvas that the test objects hang under, with a layout based
 * on 1080 x 1920 units.
 */
#include <string>

#include "UiFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class ComponentsTest : public test::UiTest {};

TEST_F(ComponentsTest, EveryTypeIsRegisteredByName) {
    for (const char* name : {"Canvas",
                             "CanvasScaler",
                             "GraphicRaycaster",
                             "CanvasRenderer",
                             "CanvasGroup",
                             "RectMask2D",
                             "Mask",
                             "Image",
                             "RawImage",
                             "Text",
                             "Shadow",
                             "Outline",
                             "Button",
                             "Toggle",
                             "ToggleGroup",
                             "InputField",
                             "ScrollRect",
                             "HorizontalLayoutGroup",
                             "VerticalLayoutGroup",
                             "GridLayoutGroup",
                             "LayoutElement",
                             "ContentSizeFitter",
                             "EventSystem",
                             "StandaloneInputModule",
                             "EventTrigger"}) {
        auto c = ComponentRegistry::Create(name);
        // Stops the test at an unknown name, since the next line dereferences the component.
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->TypeName(), name);
    }
}

TEST_F(ComponentsTest, FieldsAreReadByTheirNames) {
    auto* go = GameObject::Create("Img", canvasGo->transform(), true);
    auto* image = go->AddComponent<Image>();
    Json fields = {{"color", "#FF0000"},         {"raycastTarget", false}, {"type", "Filled"},
                   {"fillMethod", "Horizontal"}, {"fillOrigin", 1},        {"fillAmount", 3.5}};
    // The reader notes which keys were asked for, so an empty UnreadFields proves that each key
    // above matches a name the component reads. A misspelt key would be left over there.
    FieldReader reader(fields, "Img/Image", go);
    image->ReadFields(reader);
    EXPECT_TRUE(reader.UnreadFields().empty());
    EXPECT_TRUE(reader.errors().empty());
    EXPECT_EQ(image->color(), Color::red());
    EXPECT_FALSE(image->raycastTarget());
    EXPECT_EQ(image->type(), Image::Type::Filled);
    EXPECT_EQ(image->fillMethod(), Image::FillMethod::Horizontal);
    EXPECT_EQ(image->fillOrigin(), 1);
    // Fill amount is limited to 1, so the 3.5 in the data is stored as 1 and is not reported as an
    // error.
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);

    auto* grid = go->AddComponent<GridLayoutGroup>();
    Json gridFields = {{"padding", {1, 2, 3, 4}},
                       {"cellSize", {120, 80}},
                       {"constraint", "FixedColumnCount"},
                       {"constraintCount", 0},
                       {"childAlignment", "MiddleCenter"}};
    FieldReader gr(gridFields, "Img/Grid", go);
    grid->ReadFields(gr);
    EXPECT_TRUE(gr.errors().empty());
    EXPECT_EQ(grid->padding(), (RectOffset{1, 2, 3, 4}));
    EXPECT_EQ(grid->cellSize(), (Vector2{120, 80}));
    EXPECT_EQ(grid->constraintCount(), 1);  // at least one column
    EXPECT_EQ(grid->childAlignment(), TextAnchor::MiddleCenter);

    // A wrong value type and an unknown enum name each add one error. Reading carries on after the
    // first, and the font size stays at its default of 14.
    Json bad = {{"fontSize", "big"}, {"alignment", "Nowhere"}};
    auto* text = GameObject::Create("T", canvasGo->transform(), true)->AddComponent<Text>();
    FieldReader br(bad, "T/Text", text->gameObject());
    text->ReadFields(br);
    EXPECT_EQ(br.errors().size(), 2u);
    EXPECT_EQ(text->fontSize(), 14);
}

TEST_F(ComponentsTest, InstantiateRemapsReferencesInsideTheCopy) {
    auto* root = MakeRect("Root", canvasGo->transform(), {0, 0}, {400, 400});
    auto* bg = MakeImage("Bg", root, {0, 0}, {100, 100});
    auto* button = root->gameObject()->AddComponent<Button>();
    // Both references point at children of Root, so they lie inside the tree that is cloned. The
    // copy must point at its own Bg and Content; otherwise pressing or scrolling it would act on
    // the original's children.
    button->SetTargetGraphic(bg);
    auto* scroll = root->gameObject()->AddComponent<ScrollRect>();
    auto* content = MakeRect("Content", root, {0, 0}, {400, 800});
    scroll->SetContent(content);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    GameObject* copy = Instantiate(*root->gameObject(), canvasGo->transform());
    auto* copyButton = copy->GetComponent<Button>();
    ASSERT_NE(copyButton, nullptr);
    EXPECT_EQ(copyButton->targetGraphic()->gameObject(), copy->transform()->Find("Bg")->gameObject());
    EXPECT_EQ(copy->GetComponent<ScrollRect>()->content(), copy->transform()->Find("Content"));
    copyButton->Press();
    EXPECT_EQ(clicks, 0);  // listeners added in code stay with the original
}

TEST_F(ComponentsTest, CanvasKeepsTheScreenAndItsSafeArea) {
    Screen::SetSafeArea({0, 100, 1080, 1700});
    // At 1080 x 1920 one canvas unit is one pixel, so the safe area comes through unchanged.
    Rect safe = canvas->safeAreaInCanvas();
    EXPECT_EQ(safe, Rect(0, 100, 1080, 1700));
    Screen::SetSize(540, 960);
    UiSystem::PerformUpdate();
    // Halving the screen halves the scale factor, not the canvas size: 540 / 0.5 = 1080 units and
    // 960 / 0.5 = 1920. The position and pixelRect are in real pixels, which puts the centre at
    // 270, 480.
    EXPECT_EQ(canvasGo->rectTransform()->rect().size(), (Vector2{1080, 1920}));
    EXPECT_EQ(canvasGo->transform()->position(), (Vector3{270, 480, 0}));
    EXPECT_EQ(canvas->pixelRect(), Rect(0, 0, 540, 960));
}

}  // namespace
