/*
 * Reads the toolkit text's serialized fields first, then the localisation key.
 */
#include "src/Common/UITextPro.h"

#include "engine/core/ComponentRegistry.h"

namespace Common {

void UITextPro::ReadFields(engine::FieldReader& reader) {
    engine::Text::ReadFields(reader);
    reader.Read("key", key);
}

}  // namespace Common
