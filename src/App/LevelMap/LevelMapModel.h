#pragma once
// The level numbers the map works with and the names of its resources. Sends no events.

#include <memory>
#include <string>
#include <string_view>

#include "src/Common/BaseModel.h"

namespace engine {
class Sprite;
class Template;
}  // namespace engine

namespace LevelMap {

class LevelMapModel final : public Common::BaseModel<LevelMapModel> {
public:
    static constexpr std::string_view prefabsNameHorizontal = "LevelMapPrefabs/Horizontal";
    static constexpr std::string_view prefabsNameVertical = "LevelMapPrefabs/Vertical";
    static constexpr std::string_view levelItem = "LevelMapItem";
    static constexpr std::string_view atlasName = "LevelMapAtlas";
    static constexpr std::string_view atlasBt = "LevelMapBt";
    static constexpr std::string_view levelNumBt = "LevelNum_";

    /// GamePrefs::maxLevel.
    [[nodiscard]] int MaxLevel() const;
    [[nodiscard]] int CurLevel() const;
    /// Stored clamped to [1, MaxLevel].
    void SetCurLevel(int value);
    [[nodiscard]] int PassLevel() const;
    /// Stored clamped to [0, MaxLevel].
    void SetPassLevel(int value);

    /// "LevelBt_Cur" for 1, "LevelBt_Pass" for 2, "LevelBt_No" otherwise.
    [[nodiscard]] static std::string GetLevelBtName(int type);
    [[nodiscard]] static std::shared_ptr<engine::Sprite> LoadSpriteWithAtlas(std::string_view folder,
                                                                             std::string_view atlas,
                                                                             std::string_view sprite);
    [[nodiscard]] static std::shared_ptr<engine::Template> LoadAb(std::string_view folder,
                                                                  std::string_view name);
    /// The whole picture of a horizontal piece.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> GetMap(int mapNum);

private:
    friend class Common::BaseModel<LevelMapModel>;
    LevelMapModel() = default;
};

}  // namespace LevelMap
