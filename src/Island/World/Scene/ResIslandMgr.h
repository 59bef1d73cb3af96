#pragma once
// The island's look-ups of templates and sprites by fixed folder, all through ResMgr:
//
//   ground blocks     "MapObj/TileBase/Ground"  ("Green_8_8")
//   tree and stone    "MapObj/TileBase/Region"  ("Region_Tree_" + n, "Region_Stone_" + n)
//   object templates  "MapObj/Obj/" + the ConstructType member name ("Building", "Crop",
//                     "Animal", "Other", "Res"), or + a construction row's folder
//   effects           "MapObj/Fx"               ("Fx_ObjReward")
//   robots            "MapObj/Obj/Robot"
//   crop sprites      atlas "Crop" of "AtlasIsland", each kept after its first request
//   menu icons        atlas "UIConstruct" of "AtlasIsland"
//   window sprites    any atlas of "AtlasIsland" ("Icon" holds "Coin")
//
// A missing asset yields nullptr (ResMgr logs it); callers decide. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "src/Island/World/Data/ConstructType.h"
#include "src/VelkResFrame/BaseControl.h"
#include "src/VelkResFrame/ResMgr.h"

namespace engine {
class Sprite;
class Template;
}  // namespace engine

namespace Island {

class ResIslandMgr final : public VelkResFrame::GameCore::BaseControl<ResIslandMgr> {
public:
    static constexpr std::string_view kGroundFolder = "MapObj/TileBase/Ground";
    static constexpr std::string_view kRegionFolder = "MapObj/TileBase/Region";
    static constexpr std::string_view kObjFolder = "MapObj/Obj/";
    static constexpr std::string_view kFxFolder = "MapObj/Fx";
    static constexpr std::string_view kRobotFolder = "MapObj/Obj/Robot";
    static constexpr std::string_view kAtlasFolder = "AtlasIsland";
    static constexpr std::string_view kCropAtlas = "Crop";
    static constexpr std::string_view kUIConstructAtlas = "UIConstruct";
    static constexpr std::string_view kIconAtlas = "Icon";

    /// The folder name of a construction category: its member name, "" for a value that is none.
    [[nodiscard]] static std::string_view ConstructFolder(ConstructType type);

    [[nodiscard]] static std::shared_ptr<engine::Template> GetGround(std::string_view name);
    [[nodiscard]] static std::shared_ptr<engine::Template> GetRegion(std::string_view name);
    /// The template `name` of "MapObj/Obj/" + the category's member name.
    [[nodiscard]] static std::shared_ptr<engine::Template> GetObj(ConstructType type, std::string_view name);
    /// The template `name` of "MapObj/Obj/" + `folder` (a construction row's tileBasePath).
    [[nodiscard]] static std::shared_ptr<engine::Template> GetTileGame(std::string_view folder,
                                                                       std::string_view name);
    [[nodiscard]] static std::shared_ptr<engine::Template> GetFxPrefab(std::string_view name);
    [[nodiscard]] static std::shared_ptr<engine::Template> GetRobot(std::string_view name);
    /// A sprite of the atlas "Crop"; the answer, nullptr included, is kept for the run.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> GetCrop(const std::string& name);
    [[nodiscard]] static std::shared_ptr<engine::Sprite> GetUIConstructIcon(std::string_view name);
    [[nodiscard]] static std::shared_ptr<engine::Sprite> LoadSpriteWithAtlas(std::string_view folder,
                                                                             std::string_view atlas,
                                                                             std::string_view sprite);
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> LoadAb(std::string_view folder, std::string_view name) {
        return VelkResFrame::Mgr::ResMgr::LoadAb<T>(folder, name);
    }

    /// Crop sprites asked for so far, a missing one as nullptr.
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> cropSpriteDic;

private:
    friend class VelkResFrame::GameCore::BaseControl<ResIslandMgr>;
    ResIslandMgr() = default;
};

}  // namespace Island
