#pragma once
// What the island's two stores share on top of the encrypted store: JSON records, dictionaries
// and lists that read leniently, and the rule that nothing stored is lost.
//
// A stored text that doesn't read back exactly as stored (not JSON, the wrong shape, or a member
// of the wrong type) is logged and copied as it stands under the first free backup entry of its
// key, key + "_Backup" + n (n from 1), before anything can write the key again; a text equal to
// the newest backup is not copied twice. Writes check a key's current text first unless this
// process has already read or written it, so even a key that is written before it is ever read
// keeps its old text.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/util/Json.h"
#include "src/Common/BaseGamePrefsSecret.h"

namespace Island {

namespace store_detail {

template <class R>
struct Parsed {
    std::optional<R> value;
    /// The text reads back to itself: reading it lost nothing.
    bool exact = false;
};

template <class R>
Parsed<R> ParseStored(std::string_view text) {
    Parsed<R> out;
    auto json = engine::ParseJson(text);
    if (!json) return out;
    out.value = engine::FromJsonSafe<R>(*json);
    if (out.value) out.exact = (engine::Json(*out.value) == *json);
    return out;
}

}  // namespace store_detail

template <class T>
class IslandStoreBase : public Common::BaseGamePrefsSecret<T> {
public:
    /// The backup entry name (without the prefix) of `name` number n.
    [[nodiscard]] static std::string BackupName(std::string_view name, int n) {
        return std::string(name) + "_Backup" + std::to_string(n);
    }

protected:
    IslandStoreBase() = default;

    /// The record under `name`; none when nothing (or the empty text) is stored or it doesn't parse.
    template <class R>
    [[nodiscard]] std::optional<R> ReadRecord(std::string_view name) {
        const std::string text = this->GetObj(name);
        if (text.empty()) {
            Verified(name);
            return std::nullopt;
        }
        auto parsed = store_detail::ParseStored<R>(text);
        Keep(name, text, parsed.value.has_value(), parsed.exact);
        return std::move(parsed.value);
    }

    /// A dictionary or list under `name`; empty when nothing is stored or it doesn't parse.
    template <class C>
    [[nodiscard]] C ReadCollection(std::string_view name) {
        return ReadRecord<C>(name).value_or(C{});
    }

    /// Stores the record's JSON under `name`.
    template <class R>
    void WriteRecord(std::string_view name, const R& value) {
        GuardJson<R>(name);
        this->SetObj(name, value);
    }

    /// Before writing `name`, whose text is read by `read` (with the getter's own default), keeps
    /// a text that `parses` refuses.
    void GuardText(std::string_view name, const std::function<std::string()>& read,
                   const std::function<bool(const std::string&)>& parses) {
        if (verified_.count(name)) return;
        const std::string text = read();
        if (!text.empty() && !parses(text)) BackUp(name, text);
        Verified(name);
    }

    /// The current text of `name` is safe to overwrite: it was read (and kept if needed) or written.
    void Verified(std::string_view name) { verified_.emplace(name); }

    /// Logs the unreadable text and copies it under the first free backup entry, unless the newest
    /// backup already holds it.
    void BackUp(std::string_view name, const std::string& text) {
        int n = 1;
        while (this->HasKey(this->key + BackupName(name, n))) ++n;
        if (n > 1 && this->GetString(BackupName(name, n - 1), "") == text) return;
        const std::string backup = BackupName(name, n);
        engine::Log::Error(this->key, name, ": stored text does not read back; kept as ", this->key, backup,
                           ": ", text);
        this->SetString(backup, text);
    }

private:
    template <class R>
    void GuardJson(std::string_view name) {
        if (verified_.count(name)) return;
        const std::string text = this->GetObj(name);
        if (!text.empty()) {
            auto parsed = store_detail::ParseStored<R>(text);
            Keep(name, text, parsed.value.has_value(), parsed.exact);
        }
        Verified(name);
    }

    void Keep(std::string_view name, const std::string& text, bool parsed, bool exact) {
        if (!parsed) engine::Log::Error(this->key, name, ": stored JSON does not parse: ", text);
        if (!parsed || !exact) BackUp(name, text);
        Verified(name);
    }

    std::set<std::string, std::less<>> verified_;
};

}  // namespace Island
