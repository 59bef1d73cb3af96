#pragma once
// Where views get their texts: the installed app face's look-up, and the list of LanguageItems
// that re-text themselves when the language changes. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Common {

class LanguageItem;

class LanguageMgr {
public:
    /// Made on first use with an empty list.
    static LanguageMgr& Instance();

    /// The app face's text of `key`.
    [[nodiscard]] std::string GetLanguage(const std::string& key) const;
    /// Registers an item once; a null or already registered item is ignored.
    void AddItem(LanguageItem* item);
    /// Re-texts every registered item still alive, in registration order. Items that go (or
    /// register) meanwhile are safe: the walk is over a copy, and gone items are skipped.
    void RefreshLanguage();

    /// Registered items still alive.
    [[nodiscard]] size_t ItemCount() const;

private:
    std::vector<engine::Handle<LanguageItem>> languageItems;
};

}  // namespace Common
