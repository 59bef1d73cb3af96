#pragma once
// Sample table of embedded images: each row holds a PNG or JPG as Base64. Sprites are decoded
// on first request and cached.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "src/Common/TBL_CfgMgr.h"

namespace engine {
class Sprite;
}

namespace Common {

struct TBL_ImgResData : TBL_DataKey {
    int key = 0;
    /// Base64 of a PNG or JPG image.
    std::string data;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(key); }
};
COVE_JSON_RECORD(TBL_ImgResData, key, data)

class TBL_ImgRes final : public TBL_CfgMgr<TBL_ImgRes, TBL_ImgResData> {
public:
    static constexpr std::string_view kTableName = "TBL_ImgRes";

    /// The sprite of row `key` (the whole image, pivot in the centre); nullptr, with an error
    /// log, when there is no such row or its data isn't an image. Failures aren't cached.
    std::shared_ptr<engine::Sprite> LoadSprite(int key);
    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& key);

protected:
    void Init() override;

private:
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> dic;
};

}  // namespace Common
