#pragma once
// Registers the framework's components by type name (ResMgr, UIMgr, BtClickAnim) so templates
// and scene files can carry them. Call once at start-up, and in tests that load templates; it is
// explicit because registrations in a static library's files would be dropped by the linker.
// Calling it again is harmless.

namespace VelkResFrame {

void RegisterResFrameComponents();

}  // namespace VelkResFrame
