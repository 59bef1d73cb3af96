#pragma once
// Gives a text element on its object the localised text of `key`. On its first frame it takes
// the first of these on its own object: a rich UI text (UITextPro), a plain UI text, a rich
// world text (TextMeshPro), a plain world text mesh; with none it does nothing more. Otherwise
// it registers with LanguageMgr (so a language change re-texts it) and sets the text.
//
// Serialized field: "key".

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Text;
class TextMesh;
}  // namespace engine

namespace Common {

class LanguageItem final : public engine::ComponentT<LanguageItem> {
public:
    static constexpr std::string_view kTypeName = "LanguageItem";

    /// The text key.
    std::string key;

    /// Sets the kept element's text to LanguageMgr's text of `key`; nothing once it is gone.
    void RefreshLanguage();
    /// An element was found on the first frame.
    [[nodiscard]] bool HasElement() const { return uiText_ || worldText_; }

    void Start() override;
    void ReadFields(engine::FieldReader& reader) override;

private:
    engine::Handle<engine::Text> uiText_;
    engine::Handle<engine::TextMesh> worldText_;
};

}  // namespace Common
