/*
 * Reads the one template field by name and discards its value.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

void CanvasRenderer::ReadFields(FieldReader& reader) {
    (void)reader.Raw("cullTransparentMesh");
}

}  // namespace engine
