#pragma once
// The sprite list of a packed atlas, as its "_Data" text holds it once unscrambled:
//   {"sprites":[{"name":"Wood","x":0,"y":0,"width":64,"height":64,"pivotX":0.5,"pivotY":0.5,
//                "borderLeft":0,"borderBottom":0,"borderRight":0,"borderTop":0}, ...]}
// Numbers are texture pixels; (x, y) is the lower-left corner of the rectangle measured from the
// sheet's lower-left corner. Fields are matched by name; an absent field keeps its default.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Json.h"

namespace VelkResFrame {

struct SpriteMetaData {
    std::string name;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    /// Kept for the file's sake: every packed sprite is pivoted on its centre.
    float pivotX = 0;
    float pivotY = 0;
    float borderLeft = 0;
    float borderBottom = 0;
    float borderRight = 0;
    float borderTop = 0;
};
COVE_JSON_RECORD(SpriteMetaData, name, x, y, width, height, pivotX, pivotY, borderLeft, borderBottom,
                 borderRight, borderTop)

struct AtlasMetaData {
    std::vector<SpriteMetaData> sprites;
};
COVE_JSON_RECORD(AtlasMetaData, sprites)

/// The record of the text; nullopt (logged) when it is no JSON object.
[[nodiscard]] std::optional<AtlasMetaData> ParseAtlasMetaData(std::string_view text);

}  // namespace VelkResFrame
