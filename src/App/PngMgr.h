#pragma once
// Screen captures and picture files for developer tools: a camera drawn into a texture, PNG
// files in the persistent data folder, Base64 text of a picture, and captures cut or scaled to a
// rectangle.
//
// Coordinates are the engine's pixel frame: x from the left, y from the bottom row. Every render
// texture used for a capture is detached from the camera and from the active target and released
// before the call returns, so nothing keeps a screen-sized buffer alive between captures.
//
// File names come from code, never from outside; still, a name or folder that would leave the
// data folder (an absolute path, a ".." part) is refused with a log line. A missing camera, file
// or picture is logged and answers nullptr (or false); nothing throws. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/util/MathTypes.h"

namespace engine {
class Camera;
class RectTransform;
class Sprite;
class Texture2D;
}  // namespace engine

namespace App {

class PngMgr {
public:
    /// Side of the texture a file or Base64 text is loaded into before the picture sizes it.
    static constexpr int kLoadSide = 190;
    /// Folder of Tex_RoomFurniture.
    static constexpr std::string_view kTestFolder = "Test";

    static PngMgr& Instance();

    /// Draws `camera` into a screen-sized texture and returns a copy of the whole screen.
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> GetCameraCapture(engine::Camera* camera);
    /// Writes persistent data folder + "/" + path + "/" + pngName + ".png", making the folder.
    static bool SavePng(const engine::Texture2D* tex, std::string_view pngName, std::string_view path);
    /// Reads the file SavePng writes.
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> GetPng(std::string_view pngName,
                                                                   std::string_view path);
    /// The whole loaded picture as a sprite, pivot in the middle.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> GetPng_Sprite(std::string_view pngName,
                                                                       std::string_view path);
    /// With isSave: saves `value` in "Test" and answers nullptr; otherwise loads pngName from there.
    static std::shared_ptr<engine::Texture2D> Tex_RoomFurniture(std::string_view pngName, bool isSave,
                                                                const engine::Texture2D* value);
    /// JPG of the picture as Base64 text; empty for no picture.
    [[nodiscard]] static std::string Texture2DToBase64(const engine::Texture2D* t2d);
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> Base64ToTexture2D(std::string_view text);

    /// The screen scaled into a texture of rect's size: e = screen width / out width, source
    /// rows from (int)rect.y (pulled down so e × height rows fit, never below 0).
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> GetCameraTex(engine::Rect rect,
                                                                         engine::Camera* cam);
    /// The screen cropped to a UI rectangle, placed by its anchored position and size in a UI
    /// of reference size `uiSize` (anchors in the middle).
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> GetCameraTexRect(
        engine::Camera* cam, const engine::RectTransform* rectTr, engine::Vector2 uiSize);
    /// Reads `rect` of the camera's picture into a square of side (int)rect.height and writes it
    /// to persistent data folder + "/" + fileName + ".png".
    static std::shared_ptr<engine::Texture2D> CameraCapture(engine::Camera* camera, engine::Rect rect,
                                                            std::string_view fileName);

    /// The file path SavePng and GetPng use; empty when a part is refused.
    [[nodiscard]] static std::string PngPath(std::string_view pngName, std::string_view path);
};

}  // namespace App
