#pragma once
// A version list of the hot-update loader: bundle name → version text, in the order the names
// were first added (the server's order decides the download order).
//
// Text form (the local file and the server's alike), one entry a line: the line is split at
// every ":" with empty pieces dropped; fewer than two pieces is no entry; the first piece is the
// name, the second with every carriage return removed the value, further pieces are ignored.
// A value that is empty once its carriage returns are gone is no entry either: written back it
// would read as none. Among repeated names the first line wins. Versions are compared for
// equality only.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VelkResFrame::Mgr {

class VersionDic {
public:
    using Entry = std::pair<std::string, std::string>;

    [[nodiscard]] bool Contains(std::string_view name) const { return index_.find(name) != index_.end(); }
    /// The value of `name`; nullptr when absent.
    [[nodiscard]] const std::string* Find(std::string_view name) const;
    /// Adds the entry unless the name is there already (first wins); true when added.
    bool TryAdd(std::string name, std::string value);
    /// Adds the entry, or replaces the value in place.
    void Set(std::string name, std::string value);

    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
    [[nodiscard]] size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    void clear();

    /// The text of the local list: every entry as name + ":" + value + "\n", then one empty line.
    [[nodiscard]] std::string ToText() const;

private:
    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> index_;
};

/// One line as an entry; nullopt for a line of fewer than two pieces or an empty value.
[[nodiscard]] std::optional<VersionDic::Entry> ParseVersionLine(std::string_view line);

}  // namespace VelkResFrame::Mgr
