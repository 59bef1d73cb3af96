#pragma once
// Accepted in templates, where the original engine puts one beside every graphic. Drawing goes
// through the canvas (UiSystem), so this component does nothing.

#include "engine/core/Component.h"

namespace engine {

class CanvasRenderer : public ComponentT<CanvasRenderer> {
public:
    static constexpr std::string_view kTypeName = "CanvasRenderer";
    void ReadFields(FieldReader& reader) override;
};

}  // namespace engine
