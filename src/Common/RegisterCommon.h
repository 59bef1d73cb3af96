#pragma once
// Registers the foundation's components by type name (UIButton, UIText, LanguageItem,
// CameraMgr...) so templates and scene files can carry them, and points the app face's default
// click sound at AudioMgr. Call once at start-up and in tests that load templates; it is
// explicit because registrations in a static library's files would be dropped by the linker.
// Calling it again is harmless.

namespace Common {

void RegisterCommonComponents();

}  // namespace Common
