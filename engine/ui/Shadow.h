#pragma once
// Mesh effects: Shadow draws one copy of the graphic's mesh in effectColor, moved by
// effectDistance, under it; Outline draws four copies (±x, ±y) for an outline, as counters and
// button labels use. With useGraphicAlpha the copies fade with the graphic.
//
// Serialized fields: "effectColor", "effectDistance" [x, y], "useGraphicAlpha".

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {

class BaseMeshEffect : public Component, public IMeshModifier {
public:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }

protected:
    /// Tells the graphic on this object to rebuild its mesh.
    void Refresh();
};

class Shadow : public ComponentT<Shadow, BaseMeshEffect> {
public:
    static constexpr std::string_view kTypeName = "Shadow";

    [[nodiscard]] Color effectColor() const { return effectColor_; }
    void SetEffectColor(Color c);
    [[nodiscard]] Vector2 effectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 d);
    [[nodiscard]] bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool v);

    void ModifyMesh(VertexHelper& vh) override;
    void ReadFields(FieldReader& reader) override;

protected:
    void ApplyShadows(VertexHelper& vh, const Vector2* offsets, int count) const;
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

class Outline : public ComponentT<Outline, Shadow> {
public:
    static constexpr std::string_view kTypeName = "Outline";
    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine
