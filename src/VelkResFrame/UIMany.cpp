/*
 * Hooks the close button to Close; a view without one wires nothing.
 */
#include "src/VelkResFrame/UIMany.h"

#include "engine/ui/Button.h"

namespace VelkResFrame {

void UIMany::OnInit() {
    if (auto* close = Find<engine::Button>("Root/CloseBt")) close->onClick.AddListener([this] { Close(); });
}

}  // namespace VelkResFrame
