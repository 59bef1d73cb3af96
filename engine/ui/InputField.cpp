/*
 * Edits one line of text from the keyboard while the object is selected. New text from setters and
 * typing goes through Apply, which filters it with Validate, refreshes the label and then reports
 * the change. An edit starts in ActivateInputField, is fed by OnUpdateSelected and normally ends
 * in DeactivateInputField, with focused_ making repeated starts and ends harmless. Event listeners
 * may destroy the component, so code that continues after an event first checks a Handle to
 * itself.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiUtil.h"
#include "engine/util/Utf.h"

namespace engine {

namespace {
bool IsAsciiDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
}  // namespace

Text* InputField::textComponent() const {
    return textComponent_.Get();
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    UpdateLabel();
}

Graphic* InputField::placeholder() const {
    return placeholder_.Get();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

// The answer depends on the text built so far: '-' is taken only as the first character of a
// number, and '.' only once in a decimal.
bool InputField::Accepts(const std::string& current, char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;  // control characters never enter the text
    switch (contentType_) {
        case ContentType::IntegerNumber:
        case ContentType::Pin:
            if (IsAsciiDigit(c)) return true;
            return contentType_ == ContentType::IntegerNumber && c == U'-' && current.empty();
        case ContentType::DecimalNumber:
            if (IsAsciiDigit(c)) return true;
            if (c == U'-') return current.empty();
            if (c == U'.') return current.find('.') == std::string::npos;
            return false;
        case ContentType::Alphanumeric:
            return IsAsciiDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            return c != U'\t' && !IsAsciiDigit(c);
        case ContentType::EmailAddress:
            return IsAsciiDigit(c) || IsAsciiLetter(c) ||
                   std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(static_cast<char>(c)) !=
                       std::string_view::npos;
        default:
            return true;
    }
}

// Rebuilds the text one character at a time, so each is judged against what was already kept. As a
// DecimalNumber, "1-2.3.4" becomes "12.34". Rejected characters do not count towards the limit.
std::string InputField::Validate(const std::string& value) const {
    std::string out;
    size_t count = 0;
    for (char32_t c : CodePoints(value)) {
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
        if (!Accepts(out, c)) continue;
        AppendUtf8(out, c);
        ++count;
    }
    return out;
}

// The comparison uses the filtered text, so input that is entirely rejected raises no event. The
// event comes last, as no member may be touched after a listener has run.
void InputField::Apply(std::string value, bool notify) {
    std::string v = Validate(value);
    if (v == text_) {
        UpdateLabel();
        return;
    }
    text_ = std::move(v);
    UpdateLabel();
    if (notify) {
        std::string copy = text_;  // a listener may change the text again
        onValueChanged.Invoke(copy);
    }
}

void InputField::SetText(const std::string& value) {
    Apply(value, true);
}
void InputField::SetTextWithoutNotify(const std::string& value) {
    Apply(value, false);
}

void InputField::SetTextAndEnd(const std::string& value) {
    Handle<InputField> self(this);
    SetText(value);
    // An onValueChanged listener may have destroyed this field.
    if (!self) return;
    focused_ = false;
    std::string copy = text_;
    onEndEdit.Invoke(copy);
}

void InputField::SetContentType(ContentType t) {
    contentType_ = t;
    // Filters the existing text by the new rules. Apply refreshes the label even when the text
    // stays the same, which is what masks it on a switch to Password.
    SetText(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    SetText(text_);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.Get()) {
        // One asterisk per character, not per byte, so a two-byte "é" shows a single one.
        if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
            t->SetText(std::string(CountCodePoints(text_), '*'));
        else
            t->SetText(text_);
    }
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    // A press can arrive here through OnSelect, OnPointerDown and OnPointerClick in turn.
    // Returning while focused keeps originalText_ as it was when the edit began.
    if (focused_ || readOnly_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    originalText_ = text_;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deselects the field cannot cause a second
    // onEndEdit.
    focused_ = false;
    std::string copy = text_;
    onEndEdit.Invoke(copy);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    // Selecting normally starts the edit through OnSelect; the call below covers a field that is
    // already selected but not being edited.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject(), e);
    ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    Handle<InputField> self(this);
    DeactivateInputField();
    if (self) Selectable::OnDeselect(e);
}

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!focused_) return;
    Handle<InputField> self(this);
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // The restored text is reported like any other change, and what was typed in this frame is
        // dropped.
        Apply(originalText_, true);
        if (!self) return;
        DeactivateInputField();
        if (self) {
            if (EventSystem* es = EventSystem::current();
                es && es->currentSelectedGameObject() == gameObject())
                es->SetSelectedGameObject(nullptr);
        }
        return;
    }
    // Keys are gathered in a copy, so one frame raises at most one onValueChanged from typing.
    std::string next = text_;
    bool submit = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
    if (Input::GetKeyDown(KeyCode::Backspace) && !next.empty()) {
        // Removes a whole code point; cutting a byte could leave broken UTF-8.
        auto cps = CodePoints(next);
        cps.pop_back();
        next = CodePointsToUtf8(cps);
    }
    for (char32_t c : CodePoints(Input::inputString())) {
        if (c == U'\b') {
            auto cps = CodePoints(next);
            if (!cps.empty()) cps.pop_back();
            next = CodePointsToUtf8(cps);
        } else if (c == U'\n' || c == U'\r') {
            submit = true;
        } else if (characterLimit_ <= 0 || CountCodePoints(next) < static_cast<size_t>(characterLimit_)) {
            // Checked against next, so each character sees those typed before it in the same
            // frame.
            if (Accepts(next, c)) AppendUtf8(next, c);
        }
    }
    // Applied before the submit, so onValueChanged comes before onEndEdit and the latter gets the
    // final text.
    if (next != text_) Apply(next, true);
    if (!self) return;
    if (submit) {
        DeactivateInputField();
        // The onEndEdit listener may have selected something else, which must stay selected.
        if (self)
            if (EventSystem* es = EventSystem::current();
                es && es->currentSelectedGameObject() == gameObject())
                es->SetSelectedGameObject(nullptr);
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // ReadFields stores the text unfiltered, so the rules are applied here, without raising
    // onValueChanged.
    text_ = Validate(text_);
    UpdateLabel();
}

void InputField::OnDisable() {
    // Disabling drops the edit without onEndEdit; with the flag already cleared, a deselection
    // during the base call stays silent too.
    focused_ = false;
    Selectable::OnDisable();
}

void InputField::ReadFields(FieldReader& reader) {
    Selectable::ReadFields(reader);
    reader.Read("text", text_);
    reader.ReadComponentRef("textComponent", textComponent_);
    reader.ReadComponentRef("placeholder", placeholder_);
    reader.Read("characterLimit", characterLimit_);
    // Negative limits become 0, meaning no limit, as in SetCharacterLimit.
    if (characterLimit_ < 0) characterLimit_ = 0;
    reader.ReadEnum("contentType", contentType_,
                    {"Standard", "Autocorrected", "IntegerNumber", "DecimalNumber", "Alphanumeric", "Name",
                     "EmailAddress", "Password", "Pin", "Custom"});
    reader.Read("readOnly", readOnly_);
}

// A new reference field has to be added here as well as in ReadFields, or it is left out of the
// remapping.
void InputField::RemapReferences(const Remap& map) {
    Selectable::RemapReferences(map);
    RemapHandle(textComponent_, map);
    RemapHandle(placeholder_, map);
}

}  // namespace engine
