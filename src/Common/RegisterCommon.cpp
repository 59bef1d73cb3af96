/*
 * Enters the foundation's component types in the engine's registry and then installs the click
 * sound. Each type is named as a template argument, so its full definition must be included here,
 * and a new component needs its own line in the function.
 */
#include "src/Common/RegisterCommon.h"

#include "engine/core/ComponentRegistry.h"
#include "src/Common/AudioMgr.h"
#include "src/Common/Cam_BoundsAnchors.h"
#include "src/Common/CameraMgr.h"
#include "src/Common/LanguageItem.h"
#include "src/Common/UIBgAdapter.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIImage.h"
#include "src/Common/UIText.h"
#include "src/Common/UITextPro.h"

namespace Common {

void RegisterCommonComponents() {
    engine::ComponentRegistry::Register<UIButton>();
    engine::ComponentRegistry::Register<UIImage>();
    engine::ComponentRegistry::Register<UIText>();
    engine::ComponentRegistry::Register<UITextPro>();
    engine::ComponentRegistry::Register<UIBgAdapter>();
    engine::ComponentRegistry::Register<UIBgAdapter_Size>();
    engine::ComponentRegistry::Register<LanguageItem>();
    engine::ComponentRegistry::Register<CameraMgr>();
    engine::ComponentRegistry::Register<Cam_BoundsAnchors>();
    engine::ComponentRegistry::Register<AudioMgr>();
    engine::ComponentRegistry::Register<AudioManageObj>();
    // Called on the class itself, so start-up needs no AudioMgr object at hand here.
    AudioMgr::InstallClickSound();
}

}  // namespace Common
