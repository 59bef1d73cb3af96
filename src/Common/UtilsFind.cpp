// Utils: look-up by path and UI hit tests.
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "src/Common/Utils.h"

namespace Common {
namespace {

// Shared by the three hit tests below. Without a current event system it returns an empty list, so
// they report no hit instead of failing. Results keep the order RaycastAll delivers.
std::vector<engine::RaycastResult> RaycastUI(engine::Vector2 screenPos) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return {};
    engine::PointerEventData data;
    data.position = screenPos;
    std::vector<engine::RaycastResult> results;
    events->RaycastAll(data, results);
    return results;
}

}  // namespace

// Checks for null before asking for the transform, then leaves the search and its error log to the
// transform overload.
engine::GameObject* Utils::Find(const engine::GameObject* object, std::string_view path) {
    if (!object) {
        engine::Log::Error("Utils.Find: no object to look in for \"", path, "\"");
        return nullptr;
    }
    return Find(object->transform(), path);
}

engine::GameObject* Utils::Find(const engine::Transform* transform, std::string_view path) {
    if (!transform) {
        engine::Log::Error("Utils.Find: no object to look in for \"", path, "\"");
        return nullptr;
    }
    engine::Transform* found = transform->Find(path);
    if (!found) {
        // Logs the starting transform's own path too, since the same relative path may be looked
        // up under many roots.
        engine::Log::Error("Utils.Find: nothing at \"", path, "\" below ", transform->GetPath());
        return nullptr;
    }
    return found->gameObject();
}

// Counts raw results without resolving their objects, so it can be true where UIHitsAt skips a hit
// whose handle gives null.
bool Utils::IsPointerOverUI(engine::Vector2 screenPos) {
    return !RaycastUI(screenPos).empty();
}

// Filtering keeps the raycast order, so the first element is the frontmost object with the tag,
// even when untagged objects lie over it.
std::vector<engine::GameObject*> Utils::UIHitsWithTag(engine::Vector2 screenPos, std::string_view tag) {
    std::vector<engine::GameObject*> out;
    for (const auto& hit : RaycastUI(screenPos))
        if (engine::GameObject* go = hit.gameObject.Get(); go && go->CompareTag(tag)) out.push_back(go);
    return out;
}

std::vector<engine::GameObject*> Utils::UIHitsAt(engine::Vector2 screenPos) {
    std::vector<engine::GameObject*> out;
    for (const auto& hit : RaycastUI(screenPos))
        if (engine::GameObject* go = hit.gameObject.Get()) out.push_back(go);
    return out;
}

}  // namespace Common
