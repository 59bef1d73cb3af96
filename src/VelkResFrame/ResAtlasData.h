#pragma once
// One loaded packed atlas: its sprites by name, cut once from the sheet and never changed.
//
// A packed atlas ships as two scrambled text assets of the folder "AtlasEncrypt" (read through
// ResMgr::LoadAb, unscrambled with the game's text key): <name> holds the Base64 text of the
// PNG or JPG sheet, <name>_Data the sprite list (AtlasMetaData.h). Each record becomes a sprite
// on the sheet with its rectangle and nine-slice border, pivot in the centre, 100 pixels per
// unit, named after the record; a later record of the same name replaces an earlier one.
// tools/atlas/pack_atlas.py --packed writes such pairs.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace VelkResFrame {

struct AtlasMetaData;

class ResAtlasData {
public:
    /// The folder of the packed-atlas texts.
    static constexpr std::string_view kFolder = "AtlasEncrypt";
    /// Appended to the atlas name for the sprite-list text.
    static constexpr std::string_view kDataSuffix = "_Data";

    ResAtlasData(std::shared_ptr<engine::Texture2D> sheet,
                 std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites);

    /// The sprite of that name; nullptr when the atlas has none (not logged).
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetSprite(std::string_view resName) const;

    [[nodiscard]] const std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>>& atlasDic()
        const {
        return atlasDic_;
    }
    /// The decoded sheet every sprite of the atlas draws from.
    [[nodiscard]] const std::shared_ptr<engine::Texture2D>& sheet() const { return sheet_; }

    /// Loads and cuts the atlas `name`. nullptr when either text is missing (ResMgr logs it) or
    /// can't be read as an image or a sprite list (logged with the atlas name). Records whose
    /// rectangle doesn't lie on the sheet are left out, logged.
    [[nodiscard]] static std::shared_ptr<ResAtlasData> Load(std::string_view name);
    /// The cutting step alone, for a sheet and list already read.
    [[nodiscard]] static std::shared_ptr<ResAtlasData> Cut(std::string_view name,
                                                           std::shared_ptr<engine::Texture2D> sheet,
                                                           const AtlasMetaData& meta);

private:
    std::shared_ptr<engine::Texture2D> sheet_;
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> atlasDic_;
};

}  // namespace VelkResFrame
