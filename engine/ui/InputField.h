#pragma once
// A one-line text entry. A press on it selects it and starts editing; while editing, text typed
// this frame (Input::inputString) is appended as the content type allows, Backspace deletes the
// last character, Return ends the edit, Escape ends it restoring the text from before the edit;
// selecting anything else ends it too. onValueChanged(text) follows every change, onEndEdit(text)
// the end of an edit. characterLimit counts characters (0: no limit). The text shows in
// textComponent (masked for Password and Pin); the placeholder shows while the text is empty.
// No caret is drawn.
//
// Serialized fields (besides Selectable's): "text", "textComponent" and "placeholder" (object
// paths), "characterLimit", "contentType" ("Standard" | "Autocorrected" | "IntegerNumber" |
// "DecimalNumber" | "Alphanumeric" | "Name" | "EmailAddress" | "Password" | "Pin" | "Custom"),
// "readOnly".

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class Text;

class InputField : public ComponentT<InputField, Selectable>,
                   public IUpdateSelectedHandler,
                   public IPointerClickHandler {
public:
    static constexpr std::string_view kTypeName = "InputField";
    enum class ContentType {
        Standard = 0,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom
    };
    using TextEvent = UiEvent<const std::string&>;

    TextEvent onValueChanged;
    TextEvent onEndEdit;

    [[nodiscard]] const std::string& text() const { return text_; }
    /// Keeps what the content type and limit allow; onValueChanged when it changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    /// For automation: sets the text and ends an edit (onValueChanged, then onEndEdit).
    void SetTextAndEnd(const std::string& value);

    [[nodiscard]] ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t);
    [[nodiscard]] int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    [[nodiscard]] bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    [[nodiscard]] Text* textComponent() const;
    void SetTextComponent(Text* t);
    [[nodiscard]] Graphic* placeholder() const;
    void SetPlaceholder(Graphic* g);

    [[nodiscard]] bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void ReadFields(FieldReader& reader) override;
    void RemapReferences(const Remap& map) override;

private:
    [[nodiscard]] std::string Validate(const std::string& value) const;
    [[nodiscard]] bool Accepts(const std::string& current, char32_t c) const;
    void Apply(std::string value, bool notify);
    void UpdateLabel();
    std::string text_;
    std::string originalText_;
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool readOnly_ = false;
    bool focused_ = false;
};

}  // namespace engine
