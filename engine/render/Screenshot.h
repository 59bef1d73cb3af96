#pragma once
// The last frame as a picture: from the software surface, or read back from the window.
// Nothing with the null backend (a log line says so).

#include <optional>
#include <string>

#include "engine/util/Image.h"

namespace engine {

class Screenshot {
public:
    /// The frame last presented; nullopt before the first frame or with the null backend.
    [[nodiscard]] static std::optional<ImageData> Capture();
    /// Writes the last frame as a PNG (making missing folders); false (logged) when there is
    /// no frame or the file can't be written.
    static bool SavePng(const std::string& path);
    /// Writes any picture as a PNG, making missing folders; false (logged) on failure.
    static bool WritePng(const ImageData& image, const std::string& path);
};

}  // namespace engine
