/*
 * Fetches the last frame from the pipeline and writes pictures as PNG files. SavePng chains
 * Capture and WritePng, and each failure is logged by the step that meets it.
 */
#include "engine/render/Screenshot.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

std::optional<ImageData> Screenshot::Capture() {
    auto& pipeline = RenderPipeline::Instance();
    // This is tested first so that the log tells a backend without pictures from a missing frame.
    if (pipeline.backend().drawsNothing()) {
        Log::Warning("Screenshot: the null backend keeps no pictures");
        return std::nullopt;
    }
    auto frame = pipeline.CaptureLastFrame();
    if (!frame) Log::Warning("Screenshot: no frame has been drawn yet");
    return frame;
}

bool Screenshot::SavePng(const std::string& path) {
    auto frame = Capture();
    return frame && WritePng(*frame, path);
}

bool Screenshot::WritePng(const ImageData& image, const std::string& path) {
    const std::vector<uint8_t> png = EncodePng(image);
    // Encoding comes before the file is opened, so a picture that can't be encoded doesn't
    // truncate an existing file.
    if (png.empty()) {
        Log::Error("Screenshot: can't encode a ", image.width, "x", image.height, " picture");
        return false;
    }
    const std::filesystem::path file(path);
    std::error_code ec;
    // The error code keeps this from throwing. It isn't examined: if the folder is still missing,
    // opening the file fails and is logged below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error("Screenshot: can't write ", path);
        return false;
    }
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
        Log::Error("Screenshot: writing ", path, " failed");
        return false;
    }
    return true;
}

}  // namespace engine
