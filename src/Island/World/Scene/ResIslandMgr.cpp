#include "src/Island/World/Scene/ResIslandMgr.h"

#include "engine/assets/Template.h"
#include "engine/render/Texture.h"

namespace Island {

using VelkResFrame::Mgr::ResMgr;

std::string_view ResIslandMgr::ConstructFolder(ConstructType type) {
    switch (type) {
        case ConstructType::Building:
            return "Building";
        case ConstructType::Crop:
            return "Crop";
        case ConstructType::Animal:
            return "Animal";
        case ConstructType::Other:
            return "Other";
        case ConstructType::Res:
            return "Res";
    }
    return {};
}

std::shared_ptr<engine::Template> ResIslandMgr::GetGround(std::string_view name) {
    return ResMgr::LoadAb<engine::Template>(kGroundFolder, name);
}

std::shared_ptr<engine::Template> ResIslandMgr::GetRegion(std::string_view name) {
    return ResMgr::LoadAb<engine::Template>(kRegionFolder, name);
}

std::shared_ptr<engine::Template> ResIslandMgr::GetObj(ConstructType type, std::string_view name) {
    std::string_view folder = ConstructFolder(type);
    // A value that is no category would read the bare "MapObj/Obj/" folder; name it instead.
    std::string numberText;
    if (folder.empty()) {
        numberText = std::to_string(static_cast<int>(type));
        folder = numberText;
    }
    return GetTileGame(folder, name);
}

std::shared_ptr<engine::Template> ResIslandMgr::GetTileGame(std::string_view folder, std::string_view name) {
    std::string path(kObjFolder);
    path += folder;
    return ResMgr::LoadAb<engine::Template>(path, name);
}

std::shared_ptr<engine::Template> ResIslandMgr::GetFxPrefab(std::string_view name) {
    return ResMgr::LoadAb<engine::Template>(kFxFolder, name);
}

std::shared_ptr<engine::Template> ResIslandMgr::GetRobot(std::string_view name) {
    return ResMgr::LoadAb<engine::Template>(kRobotFolder, name);
}

std::shared_ptr<engine::Sprite> ResIslandMgr::GetCrop(const std::string& name) {
    auto& cache = Instance().cropSpriteDic;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto sprite = LoadSpriteWithAtlas(kAtlasFolder, kCropAtlas, name);
    cache.emplace(name, sprite);
    return sprite;
}

std::shared_ptr<engine::Sprite> ResIslandMgr::GetUIConstructIcon(std::string_view name) {
    return LoadSpriteWithAtlas(kAtlasFolder, kUIConstructAtlas, name);
}

std::shared_ptr<engine::Sprite> ResIslandMgr::LoadSpriteWithAtlas(std::string_view folder,
                                                                  std::string_view atlas,
                                                                  std::string_view sprite) {
    return ResMgr::LoadSpriteWithAtlas(folder, atlas, sprite);
}

}  // namespace Island
