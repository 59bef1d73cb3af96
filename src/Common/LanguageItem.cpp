/*
 * Keeps one text element showing the text looked up for its key. Start fills at most one of the
 * two handles, registers the item and sets the first text; later calls to RefreshLanguage come
 * from LanguageMgr's walk over its list.
 */
#include "src/Common/LanguageItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "src/Common/LanguageMgr.h"
#include "src/Common/UITextPro.h"

namespace Common {

void LanguageItem::Start() {
    // A copied item must not keep the original's element.
    uiText_.Reset();
    worldText_.Reset();
    if (auto* rich = GetComponent<UITextPro>())
        uiText_ = rich;
    else if (auto* plain = GetComponent<engine::Text>())
        uiText_ = plain;
    else if (auto* richWorld = GetComponent<engine::TextMeshPro>())
        worldText_ = richWorld;
    else if (auto* mesh = GetComponent<engine::TextMesh>())
        worldText_ = mesh;
    if (!HasElement()) return;
    // An item that found no element has returned above and never registers itself.
    LanguageMgr::Instance().AddItem(this);
    RefreshLanguage();
}

void LanguageItem::RefreshLanguage() {
    if (uiText_) {
        uiText_->SetText(LanguageMgr::Instance().GetLanguage(key));
    } else if (worldText_) {
        worldText_->SetText(LanguageMgr::Instance().GetLanguage(key));
    }
}

void LanguageItem::ReadFields(engine::FieldReader& reader) {
    reader.Read("key", key);
}

}  // namespace Common
