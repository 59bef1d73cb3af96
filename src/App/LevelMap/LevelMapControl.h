#pragma once
// The level map: keeps a window of `mapShowCount` pieces around the camera, creating and
// destroying pieces as the camera moves, numbers their buttons consecutively, joins the roads
// of neighbouring pieces, fits the camera and bounds its movement, and turns a tap on an open
// button into a request to play that level.
//
// The three notifications are single delegates assigned by the main-scene controller:
// initCallback when the map is ready, mapRefreshCallback(mapNum) for each piece created, and
// mapItemClickCallback(level) for a tap on an open button. They are statics and outlive the
// scene; the controller reassigns them on every visit.
//
// Scene values: isHorizontal, maxLevel, endless, loopMap with loopStart / loopMinMap /
// loopMaxMap / loopMapMaxNum, mapShowCount. A looping range that holds no row, or a window of
// no pieces, is rejected when the map sets up (logged).

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/util/MathTypes.h"

namespace engine {
class Sprite;
}

namespace LevelMap {

class LevelBt;
class LevelMapItem;

using MapCallback = std::function<void()>;
using MapRefreshCallback = std::function<void(int)>;
using MapItemClickCallback = std::function<void(int)>;

/// Pieces first … last of the window.
struct MapWindow {
    int first = 1;
    int last = 0;
};

class LevelMapControl final : public engine::ComponentT<LevelMapControl> {
public:
    static constexpr std::string_view kTypeName = "LevelMapControl";
    /// A press that moves further than this (world units, in x or y) is a drag, not a tap.
    static constexpr float kTapSlop = 0.03f;

    static LevelMapControl* Instance();
    static inline MapCallback initCallback;
    static inline MapRefreshCallback mapRefreshCallback;
    static inline MapItemClickCallback mapItemClickCallback;

    bool isHorizontal = false;
    int maxLevel = 300;
    bool endless = false;
    bool loopMap = false;
    int loopStart = 0;
    int loopMinMap = 1;
    int loopMaxMap = 1;
    int loopMapMaxNum = 0;
    int mapShowCount = 3;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ToLevel(int level, bool anim);
    [[nodiscard]] int GetMapNum(int level);
    /// The button of `level` among the loaded pieces, or null.
    [[nodiscard]] LevelBt* GetLevelBt(int level) const;
    void CamMove(engine::Vector3 camPos);
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetNumSprite(char digit) const;
    void RefreshMap();

    /// The press and release of the tap handling, at screen points (pixels, origin bottom left).
    void PointerDown(engine::Vector2 screen);
    void PointerUp(engine::Vector2 screen);

    /// The window of pieces around `curMapNum`, clamped to pieces 1 … `maxNum` (the last piece of
    /// the map, or of a bounded looping map).
    [[nodiscard]] static MapWindow GetWindow(int curMapNum, int showCount, int maxNum);

    [[nodiscard]] int CurMapNum() const { return curMapNum; }
    [[nodiscard]] int MapMaxNum() const { return mapMaxNum; }
    [[nodiscard]] const std::vector<LevelMapItem*>& LevelMapItems() const { return levelMapItems; }

private:
    void ValidateSceneValues();
    [[nodiscard]] int LoopRow(int mapNum) const;
    void CreatePiece(int n);
    [[nodiscard]] LevelMapItem* Loaded(int n) const;
    void SetCamSize(const LevelMapItem* item);
    void RefreshCamBounds();
    [[nodiscard]] LevelBt* ButtonAt(engine::Vector2 screen) const;
    [[nodiscard]] engine::Vector3 WorldPoint(engine::Vector2 screen) const;
    [[nodiscard]] engine::Vector2 CameraPos() const;

    std::map<char, std::shared_ptr<engine::Sprite>> numDic;
    int lastMapNum = 0;
    int curMapNum = 0;
    std::vector<LevelMapItem*> levelMapItems;
    engine::Handle<LevelBt> curClickBt;
    engine::Vector2 btDownPos;
    /// Where the camera stood at the press: a drag carries the camera along with the finger.
    engine::Vector2 btDownCamPos;
    bool isSetCamSize = false;
    int mapMaxNum = 0;
};

}  // namespace LevelMap
