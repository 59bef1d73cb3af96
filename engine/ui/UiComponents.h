#pragma once
// Registers every UI component type by name (Canvas, Image, Text, Button, ScrollRect, the layout
// groups...) so templates and scene files can carry them. Call once at start-up (and in tests
// that load templates); it is explicit because registrations in a static library's files would
// be dropped by the linker. Calling it again is harmless.

namespace engine {

void RegisterUiComponents();
}  // namespace engine
