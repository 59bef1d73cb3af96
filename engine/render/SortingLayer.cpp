/*
 * Keeps one process-wide list of named layers whose position in the vector is the drawing order.
 * Lookups scan that list, and unknown names or IDs fall back to Default. Define and SetOrder
 * change the list and raise a generation counter, which lets callers notice that positions they
 * stored may be stale.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Layer {
    std::string name;
    int id;
};

struct Registry {
    std::vector<Layer> ordered{{"Default", 0}};
    int nextId = 1;
    uint64_t generation = 1;
    // Names already warned about, so a lookup repeated each frame logs once.
    std::set<std::string, std::less<>> warned;
};

Registry& Data() {
    static Registry r;
    return r;
}

}  // namespace

int SortingLayer::NameToID(std::string_view name) {
    auto& r = Data();
    for (const Layer& l : r.ordered)
        if (l.name == name) return l.id;
    // An empty name gives Default without a warning.
    if (!name.empty() && r.warned.insert(std::string(name)).second)
        Log::Warning("SortingLayer: no layer named '", name, "'; drawing it in Default");
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    for (const Layer& l : Data().ordered)
        if (l.id == id) return l.name;
    return {};
}

bool SortingLayer::IsValid(int id) {
    const auto& o = Data().ordered;
    return std::any_of(o.begin(), o.end(), [id](const Layer& l) { return l.id == id; });
}

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& o = Data().ordered;
    for (size_t i = 0; i < o.size(); ++i)
        if (o[i].id == id) return static_cast<int>(i);
    // The recursion ends because ID 0 is present in the list after every change made here.
    return GetLayerValueFromID(0);
}

int SortingLayer::Define(std::string name) {
    auto& r = Data();
    for (const Layer& l : r.ordered)
        if (l.name == name) return l.id;
    const int id = r.nextId++;
    // Must precede the move below, which empties name.
    r.warned.erase(name);
    r.ordered.push_back({std::move(name), id});
    ++r.generation;
    return id;
}

// With Default, A, B in place, the order {B, C} gives B, C, Default, A. A repeated name counts at
// its first position.
void SortingLayer::SetOrder(const std::vector<std::string>& namesInOrder) {
    auto& r = Data();
    std::vector<Layer> next;
    for (const std::string& n : namesInOrder) {
        if (std::any_of(next.begin(), next.end(), [&](const Layer& l) { return l.name == n; })) continue;
        auto it =
            std::find_if(r.ordered.begin(), r.ordered.end(), [&](const Layer& l) { return l.name == n; });
        if (it != r.ordered.end()) {
            next.push_back(*it);
        } else {
            next.push_back({n, r.nextId++});
            r.warned.erase(n);
        }
    }
    for (const Layer& l : r.ordered)
        if (std::none_of(next.begin(), next.end(), [&](const Layer& x) { return x.id == l.id; }))
            next.push_back(l);
    r.ordered = std::move(next);
    ++r.generation;
}

std::vector<std::string> SortingLayer::layers() {
    std::vector<std::string> out;
    for (const Layer& l : Data().ordered) out.push_back(l.name);
    return out;
}

uint64_t SortingLayer::generation() {
    return Data().generation;
}

void SortingLayer::Reset() {
    // The counter is carried over: restarting at 1 could match a value a caller had stored and
    // hide the reset.
    uint64_t gen = Data().generation;
    Data() = Registry();
    Data().generation = gen + 1;
}

}  // namespace engine
