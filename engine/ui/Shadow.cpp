/*
 * Puts tinted, shifted copies of a graphic's mesh under the original: a setter stores its value
 * and has Refresh mark the vertices dirty, and ModifyMesh hands its offsets to ApplyShadows when
 * the mesh is rebuilt.
 */
#include "engine/ui/Shadow.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"

namespace engine {

void BaseMeshEffect::Refresh() {
    if (GameObject* go = gameObject())
        if (auto* g = go->GetComponent<Graphic>()) g->SetVerticesDirty();
}

void Shadow::SetEffectColor(Color c) {
    effectColor_ = c;
    Refresh();
}

void Shadow::SetEffectDistance(Vector2 d) {
    // As the original: distances are kept within ±600.
    effectDistance_ = {std::clamp(d.x, -600.0f, 600.0f), std::clamp(d.y, -600.0f, 600.0f)};
    Refresh();
}

void Shadow::SetUseGraphicAlpha(bool v) {
    useGraphicAlpha_ = v;
    Refresh();
}

void Shadow::ApplyShadows(VertexHelper& vh, const Vector2* offsets, int count) const {
    if (!isActiveAndEnabled() || vh.currentIndexCount() == 0) return;
    // The copies read from this snapshot because vh is emptied and refilled; the untinted mesh
    // goes in last so that it draws on top.
    VertexHelper original = vh;
    vh.Clear();
    for (int i = 0; i < count; ++i) vh.AppendCopy(original, offsets[i], &effectColor_, useGraphicAlpha_);
    vh.AppendCopy(original, {0, 0});
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    ApplyShadows(vh, &effectDistance_, 1);
}

void Outline::ModifyMesh(VertexHelper& vh) {
    Vector2 d = effectDistance_;
    // With the distance (1, -1) the offsets are (1, -1), (1, 1), (-1, -1) and (-1, 1), so the mesh
    // grows to five times its size.
    const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    ApplyShadows(vh, offsets, 4);
}

void Shadow::ReadFields(FieldReader& reader) {
    reader.Read("effectColor", effectColor_);
    reader.Read("effectDistance", effectDistance_);
    // Read writes straight into the field, past the setter, so the limit is applied again.
    effectDistance_ = {std::clamp(effectDistance_.x, -600.0f, 600.0f),
                       std::clamp(effectDistance_.y, -600.0f, 600.0f)};
    reader.Read("useGraphicAlpha", useGraphicAlpha_);
}

}  // namespace engine
