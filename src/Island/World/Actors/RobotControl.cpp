#include "src/Island/World/Actors/RobotControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/Objects/WarehouseObj.h"
#include "src/Island/World/Scene/IslandControl.h"

namespace Island {

void RobotControl::Init() {
    ++initCount;
    groundGridSize = IslandControl::groundGridSize;
    groundLayoutCount = IslandControl::groundLayoutCount;
    // Warehouses of an earlier visit are gone with its scene.
    std::erase_if(warehouseObjs, [](const auto& h) { return !h; });
    RefreshWarehouse();
}

void RobotControl::AddWarehouseObj(WarehouseObj* obj) {
    if (!obj) return;
    if (std::find(warehouseObjs.begin(), warehouseObjs.end(), obj) == warehouseObjs.end())
        warehouseObjs.emplace_back(obj);
}

void RobotControl::RemoveWarehouseObj(WarehouseObj* obj) {
    std::erase_if(warehouseObjs, [obj](const auto& h) { return !h || h.Get() == obj; });
    RefreshWarehouse();
}

engine::Vector2 RobotControl::ZonePoint(engine::Vector3 worldPos) {
    const engine::Vector3 axis = UtilsIsland::WorldToAxis_Float(worldPos);
    const auto size = IslandControl::groundGridSize;
    // A block's cells run from −size/2 to size/2 − 1 around its zone point × size.
    return {(axis.x + 0.5f) / static_cast<float>(size.x), (axis.y + 0.5f) / static_cast<float>(size.y)};
}

engine::Vector3Int RobotControl::ZoneOf(engine::Vector3 worldPos) {
    const engine::Vector2 p = ZonePoint(worldPos);
    const auto count = IslandControl::groundLayoutCount;
    const int hx = count.x / 2, hy = count.y / 2;
    const int zx = std::clamp(static_cast<int>(std::floor(p.x + 0.5f)), -hx, count.x - 1 - hx);
    const int zy = std::clamp(static_cast<int>(std::floor(p.y + 0.5f)), -hy, count.y - 1 - hy);
    return {zx, zy, 0};
}

void RobotControl::RefreshWarehouse() {
    warehouseDic.clear();
    std::erase_if(warehouseObjs, [](const auto& h) { return !h; });
    if (warehouseObjs.empty()) return;
    std::vector<engine::Vector2> points;
    points.reserve(warehouseObjs.size());
    for (const auto& w : warehouseObjs) points.push_back(ZonePoint(w->transform()->position()));
    const int cx = groundLayoutCount.x, cy = groundLayoutCount.y;
    warehouseDic.resize(static_cast<size_t>(cx * cy));
    for (int i = 0; i < cx; ++i)
        for (int j = 0; j < cy; ++j) {
            const float zx = static_cast<float>(-(cx / 2) + i), zy = static_cast<float>(-(cy / 2) + j);
            size_t best = 0;
            float bestD = std::numeric_limits<float>::max();
            for (size_t k = 0; k < points.size(); ++k) {
                const float dx = points[k].x - zx, dy = points[k].y - zy;
                const float d = dx * dx + dy * dy;
                if (d < bestD) {
                    bestD = d;
                    best = k;
                }
            }
            warehouseDic[static_cast<size_t>(i * cy + j)] = warehouseObjs[best];
        }
}

WarehouseObj* RobotControl::GetWarehouseObj(engine::Vector3Int zone) const {
    const int cx = groundLayoutCount.x, cy = groundLayoutCount.y;
    const int i = zone.x + cx / 2, j = zone.y + cy / 2;
    if (warehouseDic.empty() || i < 0 || j < 0 || i >= cx || j >= cy) return nullptr;
    return warehouseDic[static_cast<size_t>(i * cy + j)].Get();
}

}  // namespace Island
