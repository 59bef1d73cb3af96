#pragma once
// A created map piece: numbers its level buttons from its first level and draws the road from
// each button to the next. The piece's own sprite renderer gives the piece's size.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/util/MathTypes.h"

namespace engine {
class SpriteRenderer;
}

namespace LevelMap {

class LevelBt;

class LevelMapItem final : public engine::ComponentT<LevelMapItem> {
public:
    static constexpr std::string_view kTypeName = "LevelMapItem";

    void Init(int mapNum, int startLevel);
    [[nodiscard]] engine::Vector2 GetFirstBtPos() const;
    /// The last button's road runs on to (pos.x, pos.y, 0) on the next piece.
    void SetUpLastMapBt(engine::Vector2 pos);
    /// The piece's size in world units; zero without a sprite.
    [[nodiscard]] engine::Vector2 GetMapSrSize() const;
    /// Destroys the piece.
    void Close();

    [[nodiscard]] int MapNum() const { return mapNum; }
    [[nodiscard]] const std::vector<LevelBt*>& LevelBts() const { return levelBts; }
    [[nodiscard]] engine::SpriteRenderer* MapSr() const { return mapSr; }

private:
    std::vector<LevelBt*> levelBts;
    int mapNum = 0;
    engine::SpriteRenderer* mapSr = nullptr;
};

}  // namespace LevelMap
