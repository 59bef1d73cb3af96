/*
 * Captures cameras into textures and moves pictures between memory, PNG files in the data folder
 * and Base64 text. Captures go through RenderCamera, which draws at screen size; GetCameraTex and
 * GetCameraTexRect then resample or cut the full capture pixel by pixel, while CameraCapture reads
 * its square directly. File names pass SafePart before a path is built, and saving ends in
 * WritePng. Failures come back as null, false or an empty string, some with a warning, so callers
 * must test the result.
 */
#include "src/App/PngMgr.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileUtil.h"
#include "engine/util/Crypto.h"
#include "engine/util/Mathf.h"
#include "src/Common/Singleton.h"

namespace App {
namespace {

using engine::Texture2D;

// A part of a file path given by code: no absolute path, no way out of the data folder.
bool SafePart(std::string_view part, bool mayBeEmpty) {
    if (part.empty()) return mayBeEmpty;
    // A backslash separates folders on some platforms, and a NUL would end the path early in C
    // file calls.
    if (part.front() == '/' || part.find('\\') != std::string_view::npos ||
        part.find('\0') != std::string_view::npos)
        return false;
    for (const auto& piece : std::filesystem::path(part))
        if (piece == "..") return false;
    return true;
}

std::string DataFolder() {
    return engine::Application::persistentDataPath();
}

// The sides of a texture asked for by a rectangle: whole pixels, at least one, at most the
// largest picture the engine makes.
bool OutSide(float side, int& out) {
    out = engine::FloatToInt(side);
    // A side that converts to 0 or less is refused, not raised to 1, so on success callers can
    // divide by out.
    if (out <= 0) return false;
    out = std::min(out, engine::kMaxImageSide);
    return true;
}

// Draws the camera into a fresh screen-sized target and copies it out. The target is detached
// and released before returning: the capture is the only thing that stays.
std::shared_ptr<Texture2D> RenderCamera(engine::Camera* camera, engine::Rect source, int outW, int outH) {
    if (!camera) {
        engine::Log::Warning("PngMgr: no camera to capture");
        return nullptr;
    }
    auto rt = engine::RenderTexture::GetTemporary(engine::Screen::width(), engine::Screen::height(), 24);
    // Both are put back below: the active target is global, and the camera may already have had a
    // target of its own.
    const auto previousTarget = camera->targetTexture();
    const auto previousActive = engine::RenderTexture::active();
    camera->SetTargetTexture(rt);
    camera->Render();
    // ReadPixels reads the active target, so rt must stay active until the copy is done.
    engine::RenderTexture::SetActive(rt);
    auto tex = Texture2D::Create("Capture", outW, outH);
    tex->ReadPixels(source, 0, 0);
    tex->Apply();
    // Restored before the release, so that neither the camera nor the active slot still refers to
    // a temporary target that may be handed out again.
    camera->SetTargetTexture(previousTarget);
    engine::RenderTexture::SetActive(previousActive);
    engine::RenderTexture::ReleaseTemporary(rt);
    return tex;
}

bool WritePng(const Texture2D& tex, const std::string& file) {
    const std::vector<uint8_t> bytes = tex.EncodeToPNG();
    // Encoding comes first, so a picture that can't be encoded creates no folder and leaves an
    // existing file as it was.
    if (bytes.empty()) {
        engine::Log::Warning("PngMgr: nothing to encode for ", file);
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty() && !engine::FileUtil::CreateDirectory(folder)) return false;
    return engine::FileUtil::WriteAllBytes(file, bytes);
}

}  // namespace

PngMgr& PngMgr::Instance() {
    return Common::detail::SingletonSlot<PngMgr>::Get([] { return std::make_unique<PngMgr>(); },
                                                      [](PngMgr&) {});
}

std::string PngMgr::PngPath(std::string_view pngName, std::string_view path) {
    // An empty result means refused; SavePng and GetPng stop on it. An empty path is allowed and
    // only doubles the slash, and a name such as "a/b" adds a folder.
    if (!SafePart(pngName, false) || !SafePart(path, true)) {
        engine::Log::Warning("PngMgr: refused picture path '", path, "' / '", pngName, "'");
        return {};
    }
    return DataFolder() + "/" + std::string(path) + "/" + std::string(pngName) + ".png";
}

std::shared_ptr<Texture2D> PngMgr::GetCameraCapture(engine::Camera* camera) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    return RenderCamera(camera, engine::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)), w, h);
}

bool PngMgr::SavePng(const Texture2D* tex, std::string_view pngName, std::string_view path) {
    if (!tex) {
        engine::Log::Warning("PngMgr: no picture to save as ", pngName);
        return false;
    }
    const std::string file = PngPath(pngName, path);
    if (file.empty()) return false;
    if (!WritePng(*tex, file)) return false;
    engine::Log::Info("保存了一张图片: ", file);
    return true;
}

std::shared_ptr<Texture2D> PngMgr::GetPng(std::string_view pngName, std::string_view path) {
    const std::string file = PngPath(pngName, path);
    if (file.empty()) return nullptr;
    auto bytes = engine::FileUtil::ReadAllBytes(file);
    if (!bytes) return nullptr;
    auto tex = Texture2D::Create(std::string(pngName), kLoadSide, kLoadSide);
    if (!tex->LoadImage(std::string(bytes->begin(), bytes->end()))) return nullptr;
    return tex;
}

std::shared_ptr<engine::Sprite> PngMgr::GetPng_Sprite(std::string_view pngName, std::string_view path) {
    auto tex = GetPng(pngName, path);
    if (!tex) return nullptr;
    const engine::Rect whole(0.0f, 0.0f, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
    return engine::Sprite::Create(std::move(tex), whole, {0.5f, 0.5f});
}

std::shared_ptr<Texture2D> PngMgr::Tex_RoomFurniture(std::string_view pngName, bool isSave,
                                                     const Texture2D* value) {
    if (isSave) {
        // Saving returns null whether or not it worked; only the load branch gives a picture.
        SavePng(value, pngName, kTestFolder);
        return nullptr;
    }
    return GetPng(pngName, kTestFolder);
}

std::string PngMgr::Texture2DToBase64(const Texture2D* t2d) {
    if (!t2d) return {};
    // JPG is lossy and has no alpha, so a picture brought back by Base64ToTexture2D is close to
    // the source but not equal, and opaque.
    const std::vector<uint8_t> jpg = t2d->EncodeToJPG();
    if (jpg.empty()) return {};
    return engine::Base64Encode(std::span<const uint8_t>(jpg));
}

std::shared_ptr<Texture2D> PngMgr::Base64ToTexture2D(std::string_view text) {
    auto bytes = engine::Base64Decode(text);
    if (!bytes) {
        engine::Log::Warning("PngMgr: the picture text is not Base64");
        return nullptr;
    }
    auto tex = Texture2D::Create("Base64", kLoadSide, kLoadSide);
    if (!tex->LoadImage(std::string(bytes->begin(), bytes->end()))) return nullptr;
    return tex;
}

std::shared_ptr<Texture2D> PngMgr::GetCameraTex(engine::Rect rect, engine::Camera* cam) {
    int outW = 0, outH = 0;
    if (!OutSide(rect.width, outW) || !OutSide(rect.height, outH)) {
        engine::Log::Warning("PngMgr: GetCameraTex needs a rectangle of some size");
        return nullptr;
    }
    auto capture = GetCameraCapture(cam);
    if (!capture) return nullptr;
    // One scale serves both axes: the full capture width is squeezed into outW, and rows is the
    // matching source height. A 1000 × 2000 capture and a 500 × 400 rectangle give e 2 and rows
    // 800, so with y0 300 output pixel (10, 20) reads (20, 340).
    const float e = static_cast<float>(capture->width()) / static_cast<float>(outW);
    const int rows = engine::FloatToInt(e * static_cast<float>(outH));
    int y0 = engine::FloatToInt(rect.yMin());
    // A window past the top slides down to fit: in that example yMin 1500 becomes 2000 − 800 =
    // 1200. If rows exceeds the height this goes negative, and the next line brings it back to 0.
    if (y0 > capture->height() - rows) y0 = capture->height() - rows;
    y0 = std::max(y0, 0);
    auto out = Texture2D::Create("CameraTex", outW, outH);
    // GetPixel answers clear outside the capture, so a rectangle taller than it reads no further.
    for (int j = 0; j < outH; ++j)
        for (int i = 0; i < outW; ++i)
            out->SetPixel(i, j,
                          capture->GetPixel(engine::FloatToInt(e * static_cast<float>(i)),
                                            y0 + engine::FloatToInt(e * static_cast<float>(j))));
    out->Apply();
    return out;
}

std::shared_ptr<Texture2D> PngMgr::GetCameraTexRect(engine::Camera* cam, const engine::RectTransform* rectTr,
                                                    engine::Vector2 uiSize) {
    // The form !(x > 0) refuses NaN too.
    if (!rectTr || !(uiSize.x > 0.0f) || !(uiSize.y > 0.0f)) {
        engine::Log::Warning("PngMgr: GetCameraTexRect needs a rectangle and a UI size");
        return nullptr;
    }
    auto capture = GetCameraCapture(cam);
    if (!capture) return nullptr;
    const float W = static_cast<float>(capture->width()), H = static_cast<float>(capture->height());
    const engine::Vector2 pos = rectTr->anchoredPosition(), size = rectTr->sizeDelta();
    // anchoredPosition is taken as the offset of the rectangle's centre from the centre of the UI.
    // With a UI of 1000 × 2000, a capture of 500 × 1000, pos (100, 0) and size (200, 400), left is
    // (500 + 100 − 100) / 1000 × 500 = 250, bottom is 400, width 100 and height 200.
    const float left = (uiSize.x / 2.0f + pos.x - size.x / 2.0f) / uiSize.x * W;
    const float bottom = (uiSize.y / 2.0f + pos.y - size.y / 2.0f) / uiSize.y * H;
    const float width = W / uiSize.x * size.x;
    const float height = H / uiSize.y * size.y;
    int outW = 0, outH = 0;
    if (!std::isfinite(left) || !std::isfinite(bottom) || !OutSide(width, outW) || !OutSide(height, outH)) {
        engine::Log::Warning("PngMgr: GetCameraTexRect got an empty rectangle");
        return nullptr;
    }
    auto out = Texture2D::Create("CameraTexRect", outW, outH);
    // Negative when the rectangle starts off screen: with dx −20, source column 0 lands in column
    // 20 of the texture.
    const int dx = engine::FloatToInt(left), dy = engine::FloatToInt(bottom);
    // A fractional left or bottom edge lets one more source column or row fall inside the
    // rectangle than the texture holds; only what lands inside the texture is copied.
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(capture->width(), dx + outW + 1), y1 = std::min(capture->height(), dy + outH + 1);
    for (int y = y0; y < y1; ++y) {
        const float fy = static_cast<float>(y);
        // The near edge is included and the far edge excluded, so rectangles that touch don't
        // share a row.
        if (fy < bottom || fy >= bottom + height) continue;
        for (int x = x0; x < x1; ++x) {
            const float fx = static_cast<float>(x);
            if (fx < left || fx >= left + width) continue;
            const int tx = x - dx, ty = y - dy;
            if (tx < 0 || tx >= outW || ty < 0 || ty >= outH) continue;
            out->SetPixel(tx, ty, capture->GetPixel(x, y));
        }
    }
    out->Apply();
    return out;
}

std::shared_ptr<Texture2D> PngMgr::CameraCapture(engine::Camera* camera, engine::Rect rect,
                                                 std::string_view fileName) {
    int side = 0;
    // Only the height sets the size: the picture is a square of that side, whatever rect.width is.
    if (!OutSide(rect.height, side)) {
        engine::Log::Warning("PngMgr: CameraCapture needs a rectangle of some height");
        return nullptr;
    }
    if (!SafePart(fileName, false)) {
        engine::Log::Warning("PngMgr: refused capture name '", fileName, "'");
        return nullptr;
    }
    // ReadPixels copies only what lies inside both the screen and the square.
    auto tex = RenderCamera(camera, rect, side, side);
    if (!tex) return nullptr;
    const std::string file = DataFolder() + "/" + std::string(fileName) + ".png";
    // A failed write only skips this log line; the caller still gets the picture.
    if (WritePng(*tex, file)) engine::Log::Info("截取了一张图片: ", file);
    return tex;
}

}  // namespace App
