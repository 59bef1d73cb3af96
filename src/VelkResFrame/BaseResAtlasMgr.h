#pragma once
// The keeper of packed atlases (ResAtlasData.h): each atlas is loaded and cut on the first
// request for one of its sprites and kept for the rest of the run, across scene loads; later
// look-ups are map look-ups. An atlas that fails to load is not kept, so a later request tries
// again. T is the subclass (class ResAtlasMgr : public BaseResAtlasMgr<ResAtlasMgr>), made on
// the first Instance() with its parameterless constructor; the singleton reset drops it.
//
//   auto icon = ResAtlasMgr::Instance().LoadSprite("BpImg", "Wood");
//
// Main thread only.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "src/Common/Singleton.h"
#include "src/VelkResFrame/ResAtlasData.h"

namespace VelkResFrame {

template <class T>
class BaseResAtlasMgr {
public:
    virtual ~BaseResAtlasMgr() = default;
    BaseResAtlasMgr(const BaseResAtlasMgr&) = delete;
    BaseResAtlasMgr& operator=(const BaseResAtlasMgr&) = delete;

    /// The manager of the subclass; on its making, Init runs with an empty list, so nothing loads
    /// before the first request.
    static T& Instance() {
        static_assert(std::is_base_of_v<BaseResAtlasMgr<T>, T>, "T derives from BaseResAtlasMgr<T>");
        return Common::detail::SingletonSlot<T>::Get(
            [] { return std::unique_ptr<T>(new T()); },
            [](T& mgr) { static_cast<BaseResAtlasMgr&>(mgr).Init({}); });
    }

    /// The sprite `resName` of atlas `atlasName`, loading the atlas first if needed; nullptr when
    /// the atlas can't be loaded or has no such sprite.
    [[nodiscard]] std::shared_ptr<engine::Sprite> LoadSprite(std::string_view atlasName,
                                                             std::string_view resName) {
        const ResAtlasData* atlas = GetAtlas(atlasName);
        return atlas ? atlas->GetSprite(resName) : nullptr;
    }
    /// One entry per name, in order; nullptr for each name the atlas lacks (all, when it fails).
    [[nodiscard]] std::vector<std::shared_ptr<engine::Sprite>> LoadSprites(
        std::string_view atlasName, std::span<const std::string> resNames) {
        std::vector<std::shared_ptr<engine::Sprite>> sprites;
        sprites.reserve(resNames.size());
        const ResAtlasData* atlas = GetAtlas(atlasName);
        for (const auto& name : resNames) sprites.push_back(atlas ? atlas->GetSprite(name) : nullptr);
        return sprites;
    }

    /// The loaded atlas, loading it on first use; nullptr when it fails (tried again next time).
    const ResAtlasData* GetAtlas(std::string_view atlasName) {
        if (auto it = allAtlasDic.find(atlasName); it != allAtlasDic.end()) return it->second.get();
        auto atlas = ResAtlasData::Load(atlasName);
        if (!atlas) return nullptr;
        return allAtlasDic.insert_or_assign(std::string(atlasName), std::move(atlas)).first->second.get();
    }

    /// Atlases loaded so far, by name.
    [[nodiscard]] const std::map<std::string, std::shared_ptr<ResAtlasData>, std::less<>>& LoadedAtlases()
        const {
        return allAtlasDic;
    }

protected:
    BaseResAtlasMgr() = default;

    /// Loads every atlas named in `atlasse` (failures are logged and left for a later request).
    virtual void Init(const std::vector<std::string>& atlasse) {
        for (const auto& name : atlasse) (void)GetAtlas(name);
    }

    std::map<std::string, std::shared_ptr<ResAtlasData>, std::less<>> allAtlasDic;
};

}  // namespace VelkResFrame
