/*
 * Holds name and version pairs in first-added order in a vector, with a sorted map from each name
 * to its position there. The two change together, and as single entries are not removed, a stored
 * position stays right until clear().
 */
#include "src/VelkResFrame/VersionDic.h"

#include <algorithm>

namespace VelkResFrame::Mgr {

const std::string* VersionDic::Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

bool VersionDic::TryAdd(std::string name, std::string value) {
    if (Contains(name)) return false;
    // The size before the append is the new entry's position. The name is copied here because the
    // next line moves it away.
    index_.emplace(name, entries_.size());
    entries_.emplace_back(std::move(name), std::move(value));
    return true;
}

void VersionDic::Set(std::string name, std::string value) {
    if (auto it = index_.find(name); it != index_.end()) {
        entries_[it->second].second = std::move(value);
        return;
    }
    TryAdd(std::move(name), std::move(value));
}

void VersionDic::clear() {
    entries_.clear();
    index_.clear();
}

std::string VersionDic::ToText() const {
    std::string text;
    for (const auto& [name, value] : entries_) text.append(name).append(":").append(value).append("\n");
    text.append("\n");
    return text;
}

std::optional<VersionDic::Entry> ParseVersionLine(std::string_view line) {
    std::string_view pieces[2];
    size_t found = 0;
    size_t start = 0;
    // "a::1:x" gives "a", skips the empty piece, gives "1" and stops before "x". After the last
    // piece start is size() + 1, which ends the loop.
    while (found < 2 && start <= line.size()) {
        size_t end = line.find(':', start);
        if (end == std::string_view::npos) end = line.size();
        if (end > start) pieces[found++] = line.substr(start, end - start);
        start = end + 1;
    }
    if (found < 2) return std::nullopt;
    std::string value(pieces[1]);
    std::erase(value, '\r');
    // "name:" would not read back: an entry kept with it would be fetched again at every start.
    if (value.empty()) return std::nullopt;
    return VersionDic::Entry{std::string(pieces[0]), std::move(value)};
}

}  // namespace VelkResFrame::Mgr
