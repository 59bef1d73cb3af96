/*
 * Keeps the current bonus of each tech line and passes it on to listeners. The stored level goes
 * through SetData into values, and Add and UpLevel hand that value to the callbacks in actions.
 * Listeners may register others or trigger upgrades while they run, so calling_ counts the nested
 * calls and holds back the removal of dead entries until the outermost one ends.
 */
#include "src/Island/World/Data/TBL_TechTree.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "src/Island/World/Data/IslandPrefs.h"

namespace Island {

// ownedByObject picks which owner to test, because the unused weak pointer is empty and would
// always read as expired. An engine object counts as alive only while its life record exists and
// still points to it.
bool TBL_TechTree::Action::Live() const {
    if (!call) return false;
    if (!ownedByObject) return !token.expired();
    auto life = object.lock();
    return life && life->object != nullptr;
}

void TBL_TechTree::BuildIndex() {
    dic.clear();
    for (const auto& row : dDataObj) dic[row->type].push_back(row);
    // Has to follow the grouping, since SetData looks its row up in dic.
    for (int t = 1; t <= typeCount; ++t) SetData(t);
}

void TBL_TechTree::SetData(int type) {
    const int level = IslandPrefs::Instance().UITechTreeItemLevel(type, false, 0);
    if (level == 0) return;
    auto it = dic.find(type);
    if (it == dic.end()) return;
    // Level 3 reads index 2; in a line with two rows that is out of range and the earlier bonus
    // stays.
    const int index = level - 1;
    if (index < 0 || index >= static_cast<int>(it->second.size())) return;
    values[type] = static_cast<float>(it->second[static_cast<size_t>(index)]->value);
}

void TBL_TechTree::SetAllData() {
    for (int t = 1; t <= typeCount; ++t) SetData(t);
}

const TBL_TechTree::RowList& TBL_TechTree::GetDatas(int type) const {
    // Static, so the returned reference stays valid for a line without rows.
    static const RowList kNone;
    auto it = dic.find(type);
    return it == dic.end() ? kNone : it->second;
}

float TBL_TechTree::GetValue(int type) const {
    auto it = values.find(type);
    return it == values.end() ? 0.0f : it->second;
}

void TBL_TechTree::AddAction(int type, const engine::Object& owner, Listener listener) {
    Action action;
    action.object = owner.life();
    action.ownedByObject = true;
    action.call = std::move(listener);
    Add(type, std::move(action));
}

void TBL_TechTree::AddAction(int type, std::weak_ptr<const void> owner, Listener listener) {
    Action action;
    action.token = std::move(owner);
    action.call = std::move(listener);
    Add(type, std::move(action));
}

void TBL_TechTree::Add(int type, Action action) {
    // An empty listener or one whose owner is already gone is neither stored nor called.
    if (!action.Live()) return;
    DropDead(type);
    // Copied out: the list may grow while the listener runs.
    Listener call = action.call;
    actions[type].push_back(std::move(action));
    ++calling_;
    call(GetValue(type));
    --calling_;
}

void TBL_TechTree::UpLevel(int type) {
    SetData(type);
    auto it = actions.find(type);
    if (it == actions.end()) return;
    const float value = GetValue(type);
    ++calling_;
    // By index over the live list: a listener registered meanwhile is called too.
    for (size_t i = 0; i < actions[type].size(); ++i) {
        const Action& action = actions[type][i];
        if (!action.Live()) continue;
        // Copied because a registration made by the listener can reallocate the list and leave
        // `action` dangling.
        Listener call = action.call;
        call(value);
    }
    --calling_;
    DropDead(type);
}

void TBL_TechTree::DropDead(int type) {
    // Erasing during a call would shift the entries under UpLevel's index and make it skip some.
    if (calling_ > 0) return;
    auto it = actions.find(type);
    if (it == actions.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Action& a) { return !a.Live(); }),
               list.end());
}

size_t TBL_TechTree::ListenerCount(int type) const {
    auto it = actions.find(type);
    if (it == actions.end()) return 0;
    return static_cast<size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const Action& a) { return a.Live(); }));
}

}  // namespace Island
