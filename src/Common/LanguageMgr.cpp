/*
 * Passes text look-ups on to the app face and keeps the list of items to re-text. The list holds
 * handles, not owners, so an item may die while listed; the walk and the count both test each
 * handle, and AddItem removes the dead ones.
 */
#include "src/Common/LanguageMgr.h"

#include <algorithm>

#include "src/Common/AppFace.h"
#include "src/Common/LanguageItem.h"
#include "src/Common/Singleton.h"

namespace Common {

LanguageMgr& LanguageMgr::Instance() {
    return detail::SingletonSlot<LanguageMgr>::Get([] { return std::make_unique<LanguageMgr>(); },
                                                   [](LanguageMgr&) {});
}

std::string LanguageMgr::GetLanguage(const std::string& key) const {
    return AppFace::Instance().GetLanguage(key);
}

void LanguageMgr::AddItem(LanguageItem* item) {
    if (!item) return;
    // Items of destroyed objects stay listed until here: drop them so the list doesn't grow
    // with every window ever opened.
    std::erase_if(languageItems, [](const engine::Handle<LanguageItem>& h) { return !h; });
    if (std::find(languageItems.begin(), languageItems.end(), item) != languageItems.end()) return;
    languageItems.emplace_back(item);
}

void LanguageMgr::RefreshLanguage() {
    const auto items = languageItems;
    for (const auto& item : items)
        if (item) item->RefreshLanguage();
}

size_t LanguageMgr::ItemCount() const {
    // The list can be longer than this count: with three items registered and one destroyed it
    // gives 2, though the dead handle stays until the next AddItem.
    return static_cast<size_t>(std::count_if(languageItems.begin(), languageItems.end(),
                                             [](const engine::Handle<LanguageItem>& h) { return bool(h); }));
}

}  // namespace Common
