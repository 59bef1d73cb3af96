#pragma once
// The base of windows on a scene's own canvas (UIGameMgr): the twin of UIBase, with these
// differences (WindowTraits.h). The view is the template named after the window's class; the
// direct child "Root" is fitted to the safe area on the first Open in any orientation; the list of
// timed sequences starts anew on the first Open; Close clears IsShow, hides the view and then
// stops the window's sequences, leaving IsUpdate as it was, so a window reopened later is updated
// again without asking; sequences run on UIGameMgr's object, and there is no end-of-frame wait.
//
// Windows die with their manager at the next scene load.

#include "src/VelkResFrame/WindowBase.h"

namespace VelkResFrame {

class UIGameBase : public WindowBase<UIGameMgrTraits> {};

}  // namespace VelkResFrame
