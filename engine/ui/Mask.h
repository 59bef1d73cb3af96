#pragma once
// Clips everything below it to its rect, like RectMask2D (the stencil shape of the graphic is not
// used: the clip is the rect). With showMaskGraphic false the object's own graphic is not drawn
// but still defines the hit area.
//
// Serialized fields: "showMaskGraphic".

#include "engine/core/Component.h"

namespace engine {

class Mask : public ComponentT<Mask> {
public:
    static constexpr std::string_view kTypeName = "Mask";
    bool showMaskGraphic = true;
    void ReadFields(FieldReader& reader) override;
};

}  // namespace engine
