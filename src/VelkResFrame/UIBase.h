#pragma once
// The base of every window on the screen canvas (UIMgr); WindowBase.h has the whole contract.
// The view is the template named by UiName; in portrait its direct child "Root" is fitted to the
// screen's safe area when the view is made; sequences run on UIMgr's object, and Close clears
// IsUpdate.

#include "src/VelkResFrame/WindowBase.h"

namespace VelkResFrame {

class UIBase : public WindowBase<UIMgrTraits> {};

}  // namespace VelkResFrame
