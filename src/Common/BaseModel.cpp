/*
 * Listeners sit in one vector of entries, each pairing a raw pointer with a weak reference to that
 * listener's life token. Both DataUpdate forms go through Broadcast, which counts how deeply
 * broadcasts are nested; while the count is above zero, entries may be blanked or appended but
 * never erased, because running walks rely on positions. The outermost broadcast compacts the list
 * at its end.
 */
#include "src/Common/BaseModel.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace Common {

void ModelCore::RegisterDataUpdate(BaseModelEvent* view) {
    if (!view || IsRegistered(view)) return;
    // The token guards against address reuse: a new listener at a destroyed one's address has
    // another token, so the old entry stays dead.
    m_DataUpdateViews.push_back(Entry{view, view->life_});
}

void ModelCore::UnRegisterDataUpdate(BaseModelEvent* view) {
    if (!view) return;
    auto it = std::find_if(m_DataUpdateViews.begin(), m_DataUpdateViews.end(),
                           [view](const Entry& e) { return e.Live() && e.view == view; });
    if (it == m_DataUpdateViews.end()) return;
    if (broadcasting_ > 0) {
        // Erasing now would shift the walk past the next listener; leave a gap instead.
        *it = Entry{};
        hasGaps_ = true;
    } else {
        m_DataUpdateViews.erase(it);
    }
}

bool ModelCore::IsRegistered(const BaseModelEvent* view) const {
    return view && std::any_of(m_DataUpdateViews.begin(), m_DataUpdateViews.end(),
                               [view](const Entry& e) { return e.Live() && e.view == view; });
}

size_t ModelCore::ListenerCount() const {
    return static_cast<size_t>(std::count_if(m_DataUpdateViews.begin(), m_DataUpdateViews.end(),
                                             [](const Entry& e) { return e.Live(); }));
}

template <class Call>
void ModelCore::Broadcast(int code, const Call& call) {
    // A count rather than a flag, since a listener may call DataUpdate itself; the inner walk
    // drops it from 2 to 1 and leaves the gaps to the outer one.
    ++broadcasting_;
    // By position, re-reading the length: listeners appended on the way are called too.
    for (size_t i = 0; i < m_DataUpdateViews.size(); ++i) {
        // A copy, because a listener that registers another can make the vector reallocate during
        // the call.
        const Entry entry = m_DataUpdateViews[i];
        if (!entry.Live()) {
            hasGaps_ = true;
            continue;
        }
        // Catching everything also guarantees that the decrement below is reached; otherwise the
        // count would stay above zero and gaps would never be removed.
        try {
            call(*entry.view);
        } catch (const std::exception& e) {
            engine::Log::Error("DataUpdate ", code, ": listener failed: ", e.what());
        } catch (...) {
            engine::Log::Error("DataUpdate ", code, ": listener failed");
        }
    }
    if (--broadcasting_ == 0 && hasGaps_) Compact();
}

void ModelCore::Compact() {
    std::erase_if(m_DataUpdateViews, [](const Entry& e) { return !e.Live(); });
    hasGaps_ = false;
}

void ModelCore::DataUpdate(int code) {
    Broadcast(code, [code](BaseModelEvent& view) { view.UpdateData(code); });
}

void ModelCore::DataUpdate(int code, const std::vector<std::string>& value) {
    Broadcast(code, [code, &value](BaseModelEvent& view) { view.UpdateData(code, value); });
}

}  // namespace Common
