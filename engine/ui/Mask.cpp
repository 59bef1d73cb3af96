/*
 * Loads whether the mask's own graphic is shown.
 */
#include "engine/ui/Mask.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

void Mask::ReadFields(FieldReader& reader) {
    reader.Read("showMaskGraphic", showMaskGraphic);
}

}  // namespace engine
