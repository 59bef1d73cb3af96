#pragma once
// PNG and JPG coding of 8-bit RGBA pixel buffers: libpng and libjpeg-turbo decode, stb_image_write
// encodes. Decoding takes bytes from outside (downloads, files), so anything malformed is a
// logged nullopt, never a crash.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct ImageData {
    int width = 0, height = 0;
    /// Rows top to bottom, 4 bytes per pixel (R, G, B, A); width * height * 4 bytes.
    std::vector<uint8_t> rgba;

    [[nodiscard]] bool empty() const {
        return width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4;
    }
};

/// Largest side DecodeImage accepts (64 MB of RGBA at most); bigger images are refused before
/// any pixel memory is taken.
inline constexpr int kMaxImageSide = 4096;

/// PNG or JPG bytes to RGBA (grey, grey+alpha and RGB sources are expanded; JPG gets alpha 255).
[[nodiscard]] std::optional<ImageData> DecodeImage(std::span<const uint8_t> bytes);
/// Empty when the image is empty or inconsistent.
[[nodiscard]] std::vector<uint8_t> EncodePng(const ImageData& image);
/// quality 1..100 (clamped). Alpha is dropped. Empty when the image is empty or inconsistent.
[[nodiscard]] std::vector<uint8_t> EncodeJpg(const ImageData& image, int quality);

}  // namespace engine
