#pragma once
// Text assets (".txt", ".json", ".bytes": tables, level files, packed-atlas texts) and parsed
// JSON assets (animation clips and controllers until the animation code reads them itself).

#include <cstdint>
#include <span>
#include <string>

#include "engine/util/Json.h"

namespace engine {

class TextAsset {
public:
    TextAsset(std::string name, std::string bytes);

    std::string name;
    /// The content as UTF-8 text, without a leading byte-order mark.
    [[nodiscard]] const std::string& text() const { return hasBom_ ? text_ : bytes_; }
    /// The content exactly as stored.
    [[nodiscard]] std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size()};
    }
    [[nodiscard]] const std::string& rawBytes() const { return bytes_; }

private:
    std::string bytes_;
    std::string text_;  // only when bytes_ starts with a byte-order mark
    bool hasBom_ = false;
};

/// A JSON file parsed once and shared: Resources::LoadJson.
class JsonAsset {
public:
    JsonAsset(std::string name, Json json) : name(std::move(name)), json(std::move(json)) {}
    std::string name;
    Json json;
};

}  // namespace engine
