/*
 * Drives toggles and input fields with simulated taps, text and keys, then checks the state and
 * the callbacks that result. ToggleTest puts three toggles in one group; InputFieldTest builds one
 * field with a label and a placeholder. Both record callbacks in vectors that the tests compare as
 * whole sequences. SetUp calls the base set-up first, because that creates the canvas and font
 * used here, and the helpers run frames after injecting input so that the checks see its effect.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

class ToggleTest : public test::UiTest {
protected:
    std::vector<Toggle*> toggles;
    ToggleGroup* group = nullptr;
    std::vector<std::pair<int, bool>> changes;
    void SetUp() override {
        UiTest::SetUp();
        group = canvasGo->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            std::string name = "T";
            name += std::to_string(i);
            // Centres at x = 0, 200 and 400 with a width of 150 leave gaps, so a tap on one centre
            // hits one toggle.
            auto* img = MakeImage(name, nullptr, {static_cast<float>(i) * 200.0f, 0}, {150, 150});
            auto* t = img->gameObject()->AddComponent<Toggle>();
            auto* check = MakeImage("Check", img->transform(), {0, 0}, {50, 50});
            t->SetGraphic(check);
            t->SetGroup(group);
            // Records the toggle's index with its new state, in the order the callbacks arrive.
            t->onValueChanged.AddListener([this, i](bool on) { changes.emplace_back(i, on); });
            toggles.push_back(t);
        }
        Frames(1);  // the group turns its first toggle on
        // Drops the callbacks caused by set-up, so a test sees just the changes it makes itself.
        changes.clear();
    }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (auto* t : toggles) out.push_back(t->isOn());
        return out;
    }
};

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    Tap(ScreenOf({200, 0}));
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
    changes.clear();
    Tap(ScreenOf({200, 0}));  // the one that is on stays on
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    // Gives the check marks time to finish fading: alpha ends at 1 for the toggle that is on and 0
    // for one that is off.
    Frames(10);
    EXPECT_FLOAT_EQ(toggles[1]->graphic()->crossFadeColor().a, 1.0f);
    EXPECT_FLOAT_EQ(toggles[0]->graphic()->crossFadeColor().a, 0.0f);
}

TEST_F(ToggleTest, SwitchOffAllowedAndNoNotify) {
    group->SetAllowSwitchOff(true);
    // Toggle 0 is on after set-up, so this tap turns it off and leaves the group with none on.
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    changes.clear();
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    // The silent setter skips the listeners, yet the group still finds the toggle as active.
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, ToggleWithoutGroupFlips) {
    toggles[2]->SetGroup(nullptr);
    Tap(ScreenOf({400, 0}));
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(toggles[0]->isOn());  // the group's own toggle is untouched
    Tap(ScreenOf({400, 0}));
    EXPECT_FALSE(toggles[2]->isOn());
}

class InputFieldTest : public test::UiTest {
protected:
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changed, ended;
    void SetUp() override {
        UiTest::SetUp();
        auto* img = MakeImage("Input", nullptr, {0, 0}, {400, 100});
        field = img->gameObject()->AddComponent<InputField>();
        label = MakeRect("Text", img->transform(), {0, 0}, {400, 100})->gameObject()->AddComponent<Text>();
        label->SetFont(font);
        // The label covers the whole field, so it must not take the raycast; the tap should land
        // on the input's own image.
        label->SetRaycastTarget(false);
        placeholder =
            MakeRect("Placeholder", img->transform(), {0, 0}, {400, 100})->gameObject()->AddComponent<Text>();
        placeholder->SetFont(font);
        placeholder->SetRaycastTarget(false);
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->onValueChanged.AddListener([this](const std::string& s) { changed.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        Frames(1);
    }
    void Type(const std::string& s) {
        InputSystem::InjectText(s);
        Frames(1);
    }
    void Key(KeyCode k) {
        InputSystem::InjectKey(k);
        Frames(2);
    }
};

TEST_F(InputFieldTest, TapTypeAndReturn) {
    EXPECT_FALSE(field->isFocused());
    Tap(ScreenOf({0, 0}));
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), field->gameObject());
    Type("ab");
    Type("中");
    EXPECT_EQ(field->text(), "ab中");
    EXPECT_EQ(label->text(), "ab中");
    EXPECT_FALSE(placeholder->enabled());
    // Removes one whole character, not one byte: the last one takes three bytes in UTF-8.
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "ab");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(changed, (std::vector<std::string>{"ab", "ab中", "ab"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));
}

TEST_F(InputFieldTest, IntegerNumbersAndLimit) {
    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->SetCharacterLimit(4);
    Tap(ScreenOf({0, 0}));
    Type("-1a2.3");
    // The letter and the dot are dropped, and the minus counts towards the limit of 4, so "-123"
    // is already full and "45" adds nothing.
    EXPECT_EQ(field->text(), "-123");
    Type("45");
    EXPECT_EQ(field->text(), "-123");
    // Text set from code is filtered too: a minus after the first character is dropped.
    field->SetText("7-8");
    EXPECT_EQ(field->text(), "78");
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEditAndEscapeRestores) {
    Tap(ScreenOf({0, 0}));
    Type("12");
    Tap(ScreenOf({0, 600}));  // nothing there
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"12"}));
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);

    Tap(ScreenOf({0, 0}));
    Type("34");
    Key(KeyCode::Escape);
    // Escape brings back the text from when this edit began, and the end-edit callback reports
    // that restored text.
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(ended.back(), "12");
}

TEST_F(InputFieldTest, SetTextAndEndForAutomation) {
    field->SetContentType(InputField::ContentType::IntegerNumber);
    // Filters the text and raises both callbacks once, without a tap or focus first.
    field->SetTextAndEnd("42x");
    EXPECT_EQ(field->text(), "42");
    EXPECT_EQ(changed, (std::vector<std::string>{"42"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"42"}));
    field->SetInteractable(false);
    Tap(ScreenOf({0, 0}));
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, PasswordsAreMasked) {
    field->SetContentType(InputField::ContentType::Password);
    field->SetText("秘密1");
    // The mask has one star per character: three here, though the text is seven bytes long. The
    // field itself keeps the real text.
    EXPECT_EQ(label->text(), "***");
    EXPECT_EQ(field->text(), "秘密1");
}

}  // namespace
