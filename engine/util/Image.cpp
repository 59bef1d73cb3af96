#include "engine/util/Image.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

// Decoding takes outside bytes, so it uses libpng and libjpeg-turbo, which are hardened against
// malformed files; stb_image is not (its own notes say so, and a corrupt JPEG Huffman table
// writes out of bounds in the version Debian ships). Encoding only ever sees our own pixels
// and uses stb_image_write.
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr long kJpegMemoryLimit = 160L * 1024 * 1024;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool SizeAcceptable(uint32_t width, uint32_t height) {
    return width > 0 && height > 0 && width <= static_cast<uint32_t>(kMaxImageSide) &&
           height <= static_cast<uint32_t>(kMaxImageSide);
}

std::optional<ImageData> DecodePng(std::span<const uint8_t> bytes) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        Log::Warning("Image decode: bad PNG (", png.message, ")");
        png_image_free(&png);
        return std::nullopt;
    }
    // Checked before the pixel buffer exists, so a forged header cannot make us allocate.
    if (!SizeAcceptable(png.width, png.height)) {
        Log::Warning("Image decode: unsupported size ", png.width, "x", png.height);
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    ImageData image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        Log::Warning("Image decode: bad PNG (", png.message, ")");
        png_image_free(&png);
        return std::nullopt;
    }
    png_image_free(&png);
    return image;
}

// libjpeg reports fatal errors by calling error_exit, which must not return; it jumps back
// to the setjmp in DecodeJpegInto. Everything that jump crosses is libjpeg's C code, and the
// objects it touches live in the caller's frame, so no C++ destructor is skipped.
struct JpegSession {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    std::jmp_buf jump;
    bool truncated = false;
    char message[JMSG_LENGTH_MAX] = {};
};

void OnJpegFatal(j_common_ptr cinfo) {
    auto* session = static_cast<JpegSession*>(cinfo->client_data);
    (*cinfo->err->format_message)(cinfo, session->message);
    std::longjmp(session->jump, 1);
}

void OnJpegMessage(j_common_ptr cinfo, int level) {
    // Warnings (level -1) about recoverable damage are accepted, except running out of data:
    // a cut-off download would otherwise decode to a half-grey picture.
    if (level < 0) {
        auto* session = static_cast<JpegSession*>(cinfo->client_data);
        if (cinfo->err->msg_code == JWRN_JPEG_EOF) session->truncated = true;
        cinfo->err->num_warnings++;
    }
}

bool DecodeJpegInto(JpegSession* s, std::span<const uint8_t> bytes, ImageData* out) {
    s->cinfo.err = jpeg_std_error(&s->errors);
    s->errors.error_exit = OnJpegFatal;
    s->errors.emit_message = OnJpegMessage;
    s->cinfo.client_data = s;
    if (setjmp(s->jump)) {
        jpeg_destroy_decompress(&s->cinfo);
        return false;
    }
    jpeg_create_decompress(&s->cinfo);
    // A progressive file buffers all its coefficients; a small forged file must not be able to
    // claim more than a large real picture needs.
    s->cinfo.mem->max_memory_to_use = kJpegMemoryLimit;
    jpeg_mem_src(&s->cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&s->cinfo, TRUE) != JPEG_HEADER_OK ||
        !SizeAcceptable(s->cinfo.image_width, s->cinfo.image_height)) {
        std::snprintf(s->message, sizeof s->message, "unsupported size %ux%u", s->cinfo.image_width,
                      s->cinfo.image_height);
        jpeg_destroy_decompress(&s->cinfo);
        return false;
    }
    s->cinfo.out_color_space = JCS_EXT_RGBA;  // libjpeg-turbo fills alpha with 255
    jpeg_start_decompress(&s->cinfo);
    if (s->cinfo.output_components != 4) {
        std::snprintf(s->message, sizeof s->message, "unexpected output layout");
        jpeg_destroy_decompress(&s->cinfo);
        return false;
    }
    out->width = static_cast<int>(s->cinfo.output_width);
    out->height = static_cast<int>(s->cinfo.output_height);
    out->rgba.resize(static_cast<size_t>(out->width) * out->height * 4);
    while (s->cinfo.output_scanline < s->cinfo.output_height) {
        JSAMPROW row = out->rgba.data() + static_cast<size_t>(s->cinfo.output_scanline) * out->width * 4;
        if (jpeg_read_scanlines(&s->cinfo, &row, 1) != 1) break;
    }
    bool complete = s->cinfo.output_scanline == s->cinfo.output_height;
    if (complete) jpeg_finish_decompress(&s->cinfo);
    jpeg_destroy_decompress(&s->cinfo);
    if (!complete || s->truncated) {
        std::snprintf(s->message, sizeof s->message, "file is cut short");
        return false;
    }
    return true;
}

std::optional<ImageData> DecodeJpeg(std::span<const uint8_t> bytes) {
    auto session = std::make_unique<JpegSession>();
    ImageData image;
    if (!DecodeJpegInto(session.get(), bytes, &image)) {
        Log::Warning("Image decode: bad JPG (", session->message, ")");
        return std::nullopt;
    }
    return image;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (size > 0) out->insert(out->end(), bytes, bytes + size);
}

bool CheckEncodable(const ImageData& image, const char* what) {
    if (image.empty()) {
        Log::Warning(what, ": image is empty or its pixel buffer does not match ", image.width, "x",
                     image.height);
        return false;
    }
    if (image.width > INT_MAX / 4 / image.height) {
        Log::Warning(what, ": image too large");
        return false;
    }
    return true;
}

}  // namespace

std::optional<ImageData> DecodeImage(std::span<const uint8_t> bytes) {
    if (bytes.size() >= sizeof kPngSignature &&
        std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin()))
        return DecodePng(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return DecodeJpeg(bytes);
    Log::Warning("Image decode: not a PNG or JPG (", bytes.size(), " bytes)");
    return std::nullopt;
}

std::vector<uint8_t> EncodePng(const ImageData& image) {
    std::vector<uint8_t> out;
    if (!CheckEncodable(image, "PNG encode")) return out;
    if (!stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        Log::Warning("PNG encode failed");
        out.clear();
    }
    return out;
}

std::vector<uint8_t> EncodeJpg(const ImageData& image, int quality) {
    std::vector<uint8_t> out;
    if (!CheckEncodable(image, "JPG encode")) return out;
    if (!stbi_write_jpg_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                                std::clamp(quality, 1, 100))) {
        Log::Warning("JPG encode failed");
        out.clear();
    }
    return out;
}

}  // namespace engine
