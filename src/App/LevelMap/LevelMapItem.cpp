/*
 * Numbers the buttons of a created map piece, joins them with roads and reports the piece's size.
 * Init must run first, because the position, road and size methods work on the buttons and
 * renderer it collects.
 */
#include "src/App/LevelMap/LevelMapItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "src/App/GamePrefs.h"
#include "src/App/LevelMap/LevelBt.h"

namespace LevelMap {

void LevelMapItem::Init(int mapNum_, int startLevel) {
    mapNum = mapNum_;
    mapSr = GetComponent<engine::SpriteRenderer>();
    levelBts = gameObject()->GetComponentsInChildren<LevelBt>(true);
    const int passLevel = App::GamePrefs::Instance().PassLevel();
    for (size_t i = 0; i < levelBts.size(); ++i)
        levelBts[i]->Init(startLevel + static_cast<int>(i), passLevel);
    // With five buttons i stops at 3, so the last one gets its road from SetUpLastMapBt. Testing i
    // + 1 avoids the unsigned wrap of size() - 1 on an empty list.
    for (size_t i = 0; i + 1 < levelBts.size(); ++i)
        levelBts[i]->SetNextBt(levelBts[i + 1]->transform()->position());
}

engine::Vector2 LevelMapItem::GetFirstBtPos() const {
    if (levelBts.empty()) return {};
    const engine::Vector3 p = levelBts.front()->transform()->position();
    return {p.x, p.y};
}

void LevelMapItem::SetUpLastMapBt(engine::Vector2 pos) {
    if (levelBts.empty()) return;
    levelBts.back()->SetNextBt({pos.x, pos.y, 0.0f});
}

engine::Vector2 LevelMapItem::GetMapSrSize() const {
    return mapSr ? mapSr->size() : engine::Vector2{};
}

void LevelMapItem::Close() {
    engine::Destroy(gameObject());
}

}  // namespace LevelMap
