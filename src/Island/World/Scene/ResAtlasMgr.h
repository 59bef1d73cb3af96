#pragma once
// The island's packed-atlas keeper is the game's one (src/VelkResFrame/ResAtlasMgr.h), so the
// sheet of the item icons is decoded once per run whoever asks first:
//
//   auto icon = Island::ResAtlasMgr::Instance().LoadSprite(Island::kBpImgAtlas, "Crop_3");
//
// "BpImg" holds one sprite per item, named after the item's member name ("Wood", "Fish_12").

#include <string_view>

#include "src/VelkResFrame/ResAtlasMgr.h"

namespace Island {

using VelkResFrame::ResAtlasMgr;

/// The packed atlas of the item icons.
inline constexpr std::string_view kBpImgAtlas = "BpImg";

}  // namespace Island
