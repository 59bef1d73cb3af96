#pragma once
// The rich UI text of the windows, with the text key the window base localises it by.
//
// Serialized fields: the toolkit text's, and "key".

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/ui/Text.h"

namespace Common {

class UITextPro final : public engine::ComponentT<UITextPro, engine::Text> {
public:
    static constexpr std::string_view kTypeName = "UITextPro";

    /// Text key for localisation.
    std::string key;

    void MySetSharedMaterial(std::shared_ptr<engine::Material> material) { SetMaterial(std::move(material)); }

    void ReadFields(engine::FieldReader& reader) override;
};

}  // namespace Common
